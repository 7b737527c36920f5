// A window that goes while the focus moves: a menu left open when the program ends closes with the
// window and hands the focus on, and nothing of the window that is already gone may follow it (the
// sanitizers' builds see such a call into a gone window).
#include "widgets/ViewFixture.h"

#include <QLineEdit>

namespace izpit::test {
namespace {

// Moves the application's focus from inside the window's own teardown, as an open menu's closing does.
class FocusMoveAtTeardown : public QObject {
  public:
    using QObject::QObject;
    ~FocusMoveAtTeardown() override { emit qApp->focusChanged(nullptr, QApplication::focusWidget()); }
};

class ViewLifetime : public ViewTest {};

TEST_F(ViewLifetime, AWindowThatGoesWhileTheFocusMovesLeavesNothingFollowingIt) {
    Start();
    QLineEdit elsewhere;
    elsewhere.show();
    QApplication::setActiveWindow(&elsewhere);
    elsewhere.setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), &elsewhere);
    new FocusMoveAtTeardown(view->Menus()); // the menu bar goes before the controls
    view.reset();
    EXPECT_EQ(QApplication::focusWidget(), &elsewhere);
}

} // namespace
} // namespace izpit::test
