// The pages of the teacher's window: one line each.
#include "teacher/widgets/TeacherPages.h"

#include "teacher/widgets/PreviewPage.h"
#include "teacher/widgets/QuestionsPage.h"
#include "teacher/widgets/TeacherWindow.h"
#include "teacher/widgets/TestPage.h"

namespace izpit {

void AddTeacherPages(TeacherWindow& window) {
    window.AddPage(new TestPage(window), QStringLiteral("Тест"));
    window.AddPage(new QuestionsPage(window), QStringLiteral("Въпроси"));
    window.AddPage(new PreviewPage(window), QStringLiteral("Преглед"));
}

} // namespace izpit
