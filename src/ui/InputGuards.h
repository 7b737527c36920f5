// Guards against carrying texts out of the window: selections cut to one character, the clipboard emptied.
#pragma once

namespace izpit {

class Test_Nach;

inline constexpr int kKeyCtrl = 17;
inline constexpr int kButtonLeft = 1;
inline constexpr int kButtonRight = 2;

void GuardKeyDown(Test_Nach& w, int keyCode);
void GuardTextMouseDown(Test_Nach& w, int index, int button);
void BackgroundMouseDown(Test_Nach& w, int button, float x, float y);

// Cuts the selection of the focused control to the one character at its start (none at the end of the
// text); a caret without a selection and controls without a text selection are left alone.
void CutFocusedSelection(Test_Nach& w);

} // namespace izpit
