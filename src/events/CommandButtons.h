// The six command buttons cmdTest(0)..cmdTest(5): one Click handler for the array.
#pragma once

namespace izpit {

class Test_Nach;

// index is a CommandButtonIndex (model/Test_Nach.h): "Въведи" (then the Help menu), "Оцени", "Обясни",
// previous, next, "?".
void DispatchCommand(Test_Nach& w, int index);

} // namespace izpit
