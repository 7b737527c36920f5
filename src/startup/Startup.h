// The load handler of the main window: start-up from the content to the waiting state before registration.
#pragma once

namespace izpit {

class Test_Nach;

// Runs the start-up steps in order; a refusal shows its message and ends the program.
void LoadMainWindow(Test_Nach& w);

// Appends the installed fonts to the appearance table after its fixed rows.
void AppendInstalledFonts(Test_Nach& w);

} // namespace izpit
