// Ending the test: the pupil's exit through "Изход" and the final step every end goes through.
#pragma once

namespace izpit {

class Test_Nach;

void mnuKrajtest(Test_Nach& w);
// Asks for confirmation (message 2); on "Yes" removes the marker and finishes the run.
void ExitRun(Test_Nach& w);
// Writes the results of a registered pupil (setting 37 > 0) and ends the program; a confirmed exit
// also removes the marker, tried again with the results when it cannot be deleted.
[[noreturn]] void FinishRun(Test_Nach& w, bool removeMarker = false);

} // namespace izpit
