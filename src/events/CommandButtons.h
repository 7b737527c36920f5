// The six command buttons cmdTest(0)..cmdTest(5): one Click handler for the array.
#pragma once

namespace izpit {

class Test_Nach;

// 0 "Въведи" (then the Help menu), 1 "Оцени", 2 "Обясни", 3 previous, 4 next, 5 "?".
void DispatchCommand(Test_Nach& w, int index);

} // namespace izpit
