// The pages of the teacher's window, in their order.
#pragma once

namespace izpit {

class TeacherWindow;

// Adds every page to the window: „Тест“, „Въпроси“, „Преглед“, then the regime, the distribution to the
// pupils and the results.
void AddTeacherPages(TeacherWindow& window);

} // namespace izpit
