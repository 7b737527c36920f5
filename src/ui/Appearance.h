// Applying the appearance table: the window's colours and the text boxes' font.
#pragma once

namespace izpit {

class Test_Nach;

// Records the window's design colours in the appearance table, then applies it.
void CaptureAppearance(Test_Nach& w);
void ApplyAppearance(Test_Nach& w);

} // namespace izpit
