// The pages of the teacher's window: one line each.
#include "teacher/widgets/TeacherPages.h"

#include "teacher/widgets/DistributionPage.h"
#include "teacher/widgets/PreviewPage.h"
#include "teacher/widgets/QuestionsPage.h"
#include "teacher/widgets/RegimePage.h"
#include "teacher/widgets/ResultsPage.h"
#include "teacher/widgets/TeacherWindow.h"
#include "teacher/widgets/TestPage.h"
#include "testsource/SourceKeys.h"

#include <QTabWidget>

namespace izpit {
namespace {

// The window's own file boxes, so that what a test puts in for the window holds on these pages too.
PageDialogs WindowDialogs(TeacherWindow& window) {
    PageDialogs d = DesktopDialogs();
    d.chooseSaveFile = [&window](QWidget* parent, const QString& title, const QString& start,
                                 const QString& filter) {
        return window.Dialogs().saveFile(parent, title, start, filter);
    };
    d.chooseOpenFile = [&window](QWidget* parent, const QString& title, const QString&,
                                 const QString& filter) {
        return window.Dialogs().openFile(parent, title, filter);
    };
    return d;
}

// The regime and the stick follow the test the window has open: its code and its saved file.
void FollowTheTest(TeacherWindow& window, RegimePage* regime, DistributionPage* distribution) {
    const auto follow = [&window, regime, distribution] {
        regime->setTestId(window.Document().TestField(keys::TestId));
        regime->setTestVersion(window.Document().Source().configurationVersion);
        distribution->setTest(window.Document().Path());
    };
    follow();
    window.Document().OnChange([follow](const SourceField&) { follow(); });
    QObject::connect(&window.Pages(), &QTabWidget::currentChanged, regime, follow);
}

} // namespace

void AddTeacherPages(TeacherWindow& window) {
    window.AddPage(new TestPage(window), QStringLiteral("Тест"));
    window.AddPage(new QuestionsPage(window), QStringLiteral("Въпроси"));
    window.AddPage(new PreviewPage(window), QStringLiteral("Преглед"));
    auto* regime = new RegimePage(&window);
    window.AddPage(regime, QStringLiteral("Режим"));
    auto* distribution =
        new DistributionPage([regime] { return regime->regime(); }, &window, WindowDialogs(window));
    window.AddPage(distribution, QStringLiteral("Към учениците"));
    window.AddPage(new ResultsPage(&window, WindowDialogs(window)), QStringLiteral("Резултати"));
    FollowTheTest(window, regime, distribution);
}

} // namespace izpit
