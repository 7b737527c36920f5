// The three pages in the teacher's window: after the window's own three, named, following the open
// test, and usable on a 1024x768 screen.
#include "teacher-pages/widgets/PageTesting.h"
#include "teacher/widgets/DistributionPage.h"
#include "teacher/widgets/RegimePage.h"
#include "teacher/widgets/ResultsPage.h"
#include "teacher/widgets/TeacherPages.h"
#include "teacher/widgets/TeacherWindow.h"
#include "testsource/SourceKeys.h"

#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

namespace izpit {
namespace {

TEST(WindowPages, FollowTheWindowsOwnPagesAndTheOpenTest) {
    TeacherWindow window;
    AddTeacherPages(window);
    window.resize(1024, 768);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QStringList names;
    for (int i = 0; i < window.Pages().count(); ++i)
        names << window.Pages().tabText(i);
    EXPECT_EQ(names.mid(3), (QStringList{QStringLiteral("Режим"), QStringLiteral("Към учениците"),
                                         QStringLiteral("Резултати")}));
    EXPECT_EQ(window.Page(QStringLiteral("Режим"))->accessibleName(), QStringLiteral("Режим"));
    auto* regime = window.PageOf<RegimePage>(QStringLiteral("Режим"));
    ASSERT_NE(regime, nullptr);
    ASSERT_NE(window.PageOf<DistributionPage>(QStringLiteral("Към учениците")), nullptr);
    ASSERT_NE(window.PageOf<ResultsPage>(QStringLiteral("Резултати")), nullptr);

    window.Document().SetTestField(keys::TestId, QStringLiteral("MOY_TEST"));
    EXPECT_EQ(regime->regime().TestId(), QStringLiteral("MOY_TEST"));
    EXPECT_EQ(test::Find<QLineEdit>(*regime, QStringLiteral("regimeTestId"))->text(),
              QStringLiteral("MOY_TEST"));

    // On a 1024x768 screen the page needs no more room than the window has.
    ASSERT_TRUE(window.ShowPage(QStringLiteral("Режим")));
    const QSize room = window.Page(QStringLiteral("Режим"))->size(); // what every page is given
    for (const QString& page :
         {QStringLiteral("Режим"), QStringLiteral("Към учениците"), QStringLiteral("Резултати")}) {
        QWidget* p = window.Page(page);
        EXPECT_LE(p->minimumSizeHint().width(), room.width()) << page.toStdString();
        EXPECT_LE(p->minimumSizeHint().height(), room.height()) << page.toStdString();
    }
    test::Shot(window, QStringLiteral("teacher-window-regime"));
}

} // namespace
} // namespace izpit
