// Ending the test: the pupil's exit through "Изход" and the final step every end goes through.
#pragma once

namespace izpit {

class Test_Nach;

void mnuKrajtest(Test_Nach& w);
// Asks for confirmation (message 2); on "Yes" removes the marker and finishes the run.
void ExitRun(Test_Nach& w);
[[noreturn]] void FinishRun(Test_Nach& w);

} // namespace izpit
