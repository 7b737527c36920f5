// The look of the program's windows: the toolkit's Fusion style, whose buttons and boxes take the
// colours the window model sets, with each scroll bar drawn once per look.
#pragma once

namespace izpit {

// Sets the application's style. Called once, after the application object exists.
void UseWindowStyle();

} // namespace izpit
