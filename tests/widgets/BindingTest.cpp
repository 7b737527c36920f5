// The real widgets driven through QTest: they must follow the model and feed the pupil's input back.
#include "widgets/ViewFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace izpit {
namespace {

// Checks both directions between the real widgets and the model. Start opens the window; a test
// then either changes the model and calls PushState to look at the widgets, or sends events to the
// widgets and reads the model and the counters of the harness's platform. The model measures in
// twips and the widgets in pixels, so positions pass through Scale before they are compared.
// Layout and painting wait for the event loop, which is why some tests call processEvents first. A
// second fixture at the end checks the mouse pointers.
class BindingTest : public test::ViewTest {};

TEST_F(BindingTest, WidgetsShowTheModelAfterStartUp) {
    Start();
    Test_Nach& w = h.W();
    EXPECT_EQ(view->windowTitle(), w.caption);
    // The client area reached the model in twips, and the controls stand at their scaled places.
    EXPECT_NEAR(w.clientWidth, Scale().Twips(view->Client()->width()), 1);
    EXPECT_EQ(W<QPlainTextEdit>("Text_otg_0")->geometry(), Expected(w.Text_otg(0)));
    EXPECT_EQ(W<QPlainTextEdit>("Text_otg_7")->geometry(), Expected(w.Text_otg(7)));
    // toPlainText gives "\n" between lines where the model keeps "\r\n", so the model's text is
    // converted before comparing.
    EXPECT_EQ(W<QPlainTextEdit>("Text_otg_7")->toPlainText(),
              QString(w.Text_otg(7).text).replace("\r\n", "\n"));
    EXPECT_TRUE(W<QPlainTextEdit>("Text_otg_4")->isVisible());
    EXPECT_FALSE(W<QPlainTextEdit>("Text_otg_5")->isVisible());
    EXPECT_FALSE(W<QWidget>("Otgowor_E_6")->isVisible());
    EXPECT_FALSE(W<QWidget>("Picture_T")->isVisible());
    EXPECT_FALSE(W<QPushButton>("cmdTest_5")->isVisible());
    EXPECT_EQ(W<QPushButton>("cmdTest_0")->text(), QStringLiteral("Въведи"));
    EXPECT_FALSE(W<QPushButton>("cmdTest_1")->isEnabled());
    EXPECT_EQ(W<QLineEdit>("Text_Dru_4")->text(), w.Text_Dru(4).text);
    EXPECT_EQ(W<QComboBox>("klas_1")->count(), 24);
    EXPECT_EQ(W<QPlainTextEdit>("Text_otg_0")->palette().color(QPalette::Base), QColor(18, 70, 30));
    EXPECT_TRUE(W<QPlainTextEdit>("Text_otg_0")->isReadOnly());
    EXPECT_FALSE(W<QPlainTextEdit>("Text_otg_7")->isReadOnly());
}

TEST_F(BindingTest, NameBoxRefusesThe41stCharacter) {
    Start();
    QLineEdit* name = W<QLineEdit>("Text_Dru_0");
    name->setFocus();
    // 45 key presses, of which the box keeps the first 40; the last five must have no effect.
    QTest::keyClicks(name, QString(45, u'x'));
    EXPECT_EQ(name->text().size(), 40);
    // The typed text is read from the widget into the model here, so the limit is checked on both
    // sides.
    view->PullInput();
    EXPECT_EQ(h.W().Text_Dru(0).text, QString(40, u'x'));
}

TEST_F(BindingTest, ResizeToTwiceTheSizeMovesEveryControl) {
    Start();
    const QSize client = view->Client()->size();
    const QRect before = W<QPlainTextEdit>("Text_otg_3")->geometry();
    const QRect comboBefore = W<QComboBox>("klas_0")->geometry();
    // Only the client area scales; the menu bar keeps its height. Adding the client's size to the
    // window, instead of doubling the window, makes the client exactly twice as large: a client of
    // 800 × 600 in a window 620 high needs 1220, not 1240.
    view->resize(view->width() + client.width(), view->height() + client.height());
    QApplication::processEvents();
    ASSERT_EQ(view->Client()->size(), client * 2);
    const QRect after = W<QPlainTextEdit>("Text_otg_3")->geometry();
    // Each edge is rounded to whole pixels on its own, so the doubled old value may be one off:
    // 10.4 becomes 10 and doubles to 20, while 20.8 becomes 21.
    EXPECT_NEAR(after.left(), 2 * before.left(), 1);
    EXPECT_NEAR(after.top(), 2 * before.top(), 1);
    EXPECT_NEAR(after.width(), 2 * before.width(), 1);
    EXPECT_NEAR(after.height(), 2 * before.height(), 1);
    const QRect comboAfter = W<QComboBox>("klas_0")->geometry();
    EXPECT_NEAR(comboAfter.left(), 2 * comboBefore.left(), 1);
    // A combo box moves with the window but keeps its height.
    EXPECT_EQ(comboAfter.height(), comboBefore.height());
}

TEST_F(BindingTest, CtrlCutsTheSelectionAndEmptiesTheClipboard) {
    Start();
    QPlainTextEdit* question = W<QPlainTextEdit>("Text_otg_0");
    question->setFocus();
    QTextCursor cursor = question->textCursor();
    // Selects the ten characters from position 4 up to 14; the first call sets the anchor, the
    // second moves only the cursor.
    cursor.setPosition(4);
    cursor.setPosition(14, QTextCursor::KeepAnchor);
    question->setTextCursor(cursor);
    QTest::keyPress(question, Qt::Key_Control);
    // Of the ten characters only the first stays selected, so a copy could take no more than that.
    EXPECT_EQ(question->textCursor().selectedText().size(), 1);
    EXPECT_EQ(question->textCursor().selectionStart(), 4);
    EXPECT_EQ(h.platform.clipboard.clears, 1);
    // Holding Ctrl repeats the guard.
    QTest::keyPress(question, Qt::Key_Control);
    EXPECT_EQ(h.platform.clipboard.clears, 2);
    // A key without Ctrl does not trigger the guard, so the count stays at 2.
    QTest::keyPress(question, Qt::Key_A);
    EXPECT_EQ(h.platform.clipboard.clears, 2);
}

TEST_F(BindingTest, CopyAllowedLeavesSelectionAndClipboard) {
    // This setting switches the guard off for the text boxes; Ctrl and the right button are both
    // tried, since each triggers it otherwise.
    Start(QStringLiteral("setting.13 = 1\n"));
    QPlainTextEdit* question = W<QPlainTextEdit>("Text_otg_0");
    question->setFocus();
    question->selectAll();
    const int selected = static_cast<int>(question->textCursor().selectedText().size());
    QTest::keyPress(question, Qt::Key_Control);
    // In a scroll area such as QPlainTextEdit the viewport receives the mouse events, so the click
    // goes there and not to the edit itself.
    QTest::mouseClick(question->viewport(), Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(question->textCursor().selectedText().size(), selected);
    EXPECT_EQ(h.platform.clipboard.clears, 0);
}

TEST_F(BindingTest, RightPressOnATextBoxEmptiesTheClipboardMiddleDoesNothing) {
    Start();
    QPlainTextEdit* answer = W<QPlainTextEdit>("Text_otg_2");
    answer->setFocus();
    answer->selectAll();
    QTest::mousePress(answer->viewport(), Qt::MiddleButton, {}, QPoint(5, 5));
    QTest::mouseRelease(answer->viewport(), Qt::MiddleButton, {}, QPoint(5, 5));
    EXPECT_EQ(h.platform.clipboard.clears, 0);
    // Selected again, so that the check does not depend on what the middle button left of the
    // selection.
    answer->selectAll();
    QTest::mousePress(answer->viewport(), Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(h.platform.clipboard.clears, 1);
    EXPECT_LE(answer->textCursor().selectedText().size(), 1);
    QTest::mouseRelease(answer->viewport(), Qt::RightButton, {}, QPoint(5, 5));
    // A popup left open would take the input of whatever follows.
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
}

TEST_F(BindingTest, RightClickOnTheBackgroundPopsUpTheHelpMenu) {
    Start(QStringLiteral("setting.13 = 1\n"));
    const QPoint background(Scale().Pixels(600),
                            Scale().Pixels(7900)); // left of the help area, below the answers
    // A control at this point would receive the click itself, and the test would no longer be
    // about the background.
    ASSERT_EQ(view->Client()->childAt(background), nullptr);
    QTest::mouseClick(view->Client(), Qt::RightButton, {}, background);
    ASSERT_NE(view->OpenPopup(), nullptr);
    EXPECT_EQ(view->OpenPopup(), view->MenuOf(h.W().mnu_help));
    EXPECT_TRUE(view->OpenPopup()->isVisible());
    // The clipboard is emptied although setting.13 is 1: on the background the setting does not
    // hold the guard back as it does on a text box.
    EXPECT_EQ(h.platform.clipboard.clears, 1);
    view->OpenPopup()->close();
    QTest::mouseClick(view->Client(), Qt::LeftButton, {}, background);
    EXPECT_EQ(h.platform.clipboard.clears, 1);
}

TEST_F(BindingTest, RightClickOnAControlIsNotOnTheBackground) {
    Start(QStringLiteral("setting.22 = 1\n"));
    QWidget* frame = W<QWidget>("Frame_1");
    ASSERT_TRUE(frame->isVisible());
    // Qt passes a mouse event that a widget ignores on to its parent. A click on the frame or a
    // button must not arrive at the client area that way and count as one on the background.
    QTest::mouseClick(frame, Qt::RightButton, {}, QPoint(2, 5));
    QTest::mouseClick(W<QPushButton>("cmdTest_1"), Qt::RightButton);
    EXPECT_EQ(view->OpenPopup(), nullptr);
    EXPECT_EQ(h.platform.clipboard.clears, 0);
}

TEST_F(BindingTest, HelpMenuItemWritesTheHelpArea) {
    Start();
    // Menu actions are found by object name, so renaming one in the view breaks this lookup.
    // Triggering the action takes the same path as choosing it with the mouse.
    QAction* literature =
        view->MenuOf(h.W().mnu_help)->findChild<QAction*>(QStringLiteral("mnu_Test_Dis_Otgowori0"));
    ASSERT_NE(literature, nullptr);
    literature->trigger();
    EXPECT_TRUE(
        h.W().Text_otg(7).text.startsWith(QStringLiteral(" ") + h.content.Row(tables::Distrak, 0, 0)));
    EXPECT_EQ(W<QPlainTextEdit>("Text_otg_7")->toPlainText(),
              QString(h.W().Text_otg(7).text).replace("\r\n", "\n"));
}

TEST_F(BindingTest, ExitNeedsConfirmationAndCloseRequestsAreRefused) {
    Start();
    // The window refuses to close by itself; the model's end is reached only through the confirmed
    // menu item below.
    view->close();
    EXPECT_TRUE(view->isVisible());
    QAction* exit = view->Menus()->findChild<QAction*>(QStringLiteral("mnuKrajtest"));
    ASSERT_NE(exit, nullptr);
    // The reply has to be in place before the trigger, because the question is asked and answered
    // within that call.
    h.platform.messages.replies = {Reply::No};
    exit->trigger();
    EXPECT_FALSE(h.W().Ended());
    h.platform.messages.replies = {Reply::Yes};
    exit->trigger();
    EXPECT_TRUE(h.W().Ended());
    EXPECT_FALSE(h.platform.TestFileExists(QStringLiteral("QV_TAKE3.0AS")));
}

TEST_F(BindingTest, ScrollingAndClickingThePicture) {
    Start();
    // Must come before the registration and the push, so that the ranges read below belong to this
    // size.
    view->resize(800, 640); // about the design size: the picture is larger than the viewer
    QApplication::processEvents();
    h.Register();
    view->PushState();
    QScrollBar* bar = W<QScrollBar>("HScroll_T");
    ASSERT_TRUE(W<QWidget>("Picture_T")->isVisible());
    // A range of 10 is what a very small difference gives, so a larger one shows that there is a
    // real distance to scroll.
    ASSERT_GT(bar->maximum(), 10);
    // One page step from the start: the bar's new value goes to HScroll_T, and its change handler
    // moves the source of the painted copy by the same amount.
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(h.W().HScroll_T.value, bar->pageStep());
    EXPECT_EQ(h.W().Picture_T.sourceX, bar->pageStep());
    // A press alone, or one released outside the viewer, opens nothing; a click does.
    QWidget* viewer = W<QWidget>("Picture_T");
    QTest::mousePress(viewer, Qt::LeftButton, {}, QPoint(40, 40));
    EXPECT_FALSE(h.W().Test_GraO.visible);
    // Five pixels beyond the right edge, so press and release do not make a click.
    QTest::mouseRelease(viewer, Qt::LeftButton, {}, QPoint(viewer->width() + 5, 40));
    EXPECT_FALSE(h.W().Test_GraO.visible);
    QTest::mouseClick(viewer, Qt::LeftButton, {}, QPoint(40, 40));
    ASSERT_TRUE(h.W().Test_GraO.visible);
    QWidget* full = view->FullSizeWindow();
    EXPECT_TRUE(full->isVisible());
    EXPECT_EQ(full->windowTitle(), QStringLiteral("Максимален размер на графиката"));
    // The client area is the picture: no band of the window's background on any side.
    const ContentPicture& shown = h.W().content.ViewerCanvas();
    EXPECT_EQ(full->size(), QSize(Scale().Pixels(shown.width), Scale().Pixels(shown.height)));
    // Compared with the known width as well, since the check above would also pass if the canvas
    // itself had the wrong size.
    EXPECT_EQ(full->width(), Scale().Pixels(5400));
    // Both images are brought to one format, so that the comparison is about the pixels and not
    // about how they are stored.
    const QImage window = full->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(window, shown.Decode().convertToFormat(QImage::Format_RGB32));
    // Closing the real window must be reported back, or the model would go on taking it as open.
    full->close();
    EXPECT_FALSE(h.W().Test_GraO.visible);
}

TEST_F(BindingTest, BackgroundPointsAreDrawnAndCleared) {
    Start();
    ClientArea* client = view->Client();
    BackgroundPoint point;
    // In twips, like the model's positions; the pixel read back below is found by converting the
    // same two numbers.
    point.x = 600;
    point.y = 7900;
    point.color = Rgb(255, 255, 0);
    client->DrawPoints({point}, 15);
    ASSERT_EQ(client->Points().size(), 1u);
    const QImage drawn = client->grab().toImage();
    const QPoint at(Scale().Pixels(600), Scale().Pixels(7900));
    ASSERT_EQ(client->childAt(at), nullptr); // on the background, not on a control
    EXPECT_EQ(drawn.pixelColor(at), QColor(255, 255, 0));
    client->Clear();
    EXPECT_EQ(client->grab().toImage().pixelColor(at), QColor(65, 0, 0));
}

// The viewer shows the question's picture, decoded from the bundle's bytes when it is first painted.
TEST_F(BindingTest, TheViewerPaintsTheQuestionPicture) {
    Start();
    h.Register();
    view->PushState();
    QApplication::processEvents();
    QWidget* viewer = W<QWidget>("Picture_T");
    ASSERT_TRUE(viewer->isVisible());
    const ContentPicture* picture = h.W().Picture_T.picture;
    ASSERT_NE(picture, nullptr);
    const QImage pixels = picture->Decode();
    ASSERT_FALSE(pixels.isNull());
    const QImage shown = viewer->grab().toImage();
    const QPoint dest(Scale().Pixels(h.W().Picture_T.destX), Scale().Pixels(h.W().Picture_T.destY));
    // A block of the picture, allowing the copy a pixel of rounding either way.
    bool found = false;
    // Tries the nine shifts from -1 to 1 in both directions and stops at the first that fits.
    for (int dx = -1; dx <= 1 && !found; ++dx)
        for (int dy = -1; dy <= 1 && !found; ++dy) {
            // Assumed true for each shift until a sample differs. The samples run from 10 to 55 in
            // steps of 5, ten by ten, so a shift has to match at 100 points.
            found = true;
            for (int x = 10; x < 60 && found; x += 5)
                for (int y = 10; y < 60 && found; y += 5)
                    found = shown.pixel(dest + QPoint(x + dx, y + dy)) == pixels.pixel(x, y);
        }
    EXPECT_TRUE(found);
}

// Only what changed is repainted after an event: what is on screen must still be what a whole
// repaint of the window draws.
TEST_F(BindingTest, TheScreenAfterEventsIsAWholeRepaint) {
    Start(QStringLiteral("setting.3 = 1\nsetting.4 = 1\nsetting.7 = 1\nsetting.14 = 1\nsetting.16 = 1\n"
                         "setting.10 = 1\nsetting.32 = 1\n"));
    // Reads what is really on the screen. Pending events are handled first, or the capture could
    // come before the partial repaint that is being tested.
    const auto onScreen = [&] {
        QApplication::processEvents();
        return view->screen()->grabWindow(view->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    };
    // grab() has the whole window paint itself anew, whatever was repainted before, and so gives
    // the image to compare with.
    const auto whole = [&] { return view->grab().toImage().convertToFormat(QImage::Format_RGB32); };
    // The pupil's data goes into the model and is pushed, so that the registration can run through
    // the real button like the later steps.
    h.W().Text_Dru(0).text = QStringLiteral("Иван Петров Иванов");
    h.W().klas(0).text = QStringLiteral(" 7");
    h.W().klas(1).text = QStringLiteral("10б");
    view->PushState();
    const auto click = [&](const char* name) {
        qobject_cast<QAbstractButton*>(view->WidgetOf(name))->click();
    };
    click("cmdTest_0");
    ASSERT_EQ(h.W().run.Counter(Position), 1);
    // An hour in milliseconds. A tick between the two captures could change the time shown and
    // make them differ without any repaint error.
    h.W().Timer1.interval = 3600 * 1000;
    for (const char* step :
         {"cmdTest_4", "Otgowor_E_1", "cmdTest_1", "cmdTest_4", "cmdTest_4", "cmdTest_3"}) {
        SCOPED_TRACE(step);
        click(step);
        const QImage screen = onScreen();
        ASSERT_FALSE(screen.isNull());
        EXPECT_EQ(screen, whole());
    }
    // Shows that the clicks took effect: a window that ignored them would match its own repaint at
    // each step too.
    EXPECT_EQ(h.W().run.Counter(Position), 3);
}

} // namespace
} // namespace izpit

namespace izpit {
namespace {

// Checks the pointer over each text box and in both class boxes. Boxes 0 to 6 show the arrow with
// a question mark; box 7, the help area, shows the plain arrow.
class PointerTest : public test::ViewTest {
  protected:
    void ExpectPointers() {
        for (int i = 0; i <= 7; ++i) {
            const std::string name = "Text_otg_" + std::to_string(i);
            auto* edit = W<QPlainTextEdit>(name.c_str());
            QTest::mouseMove(edit->viewport(), QPoint(20, 10));
            // Where the pupil points: the text area, not the frame around it.
            EXPECT_EQ(edit->viewport()->cursor().shape(), i <= 6 ? Qt::WhatsThisCursor : Qt::ArrowCursor)
                << name;
        }
        // An editable combo box holds a line edit with a cursor of its own, so the pointer is read
        // there and not from the combo box.
        for (const char* combo : {"klas_0", "klas_1"})
            EXPECT_EQ(W<QComboBox>(combo)->lineEdit()->cursor().shape(), Qt::ArrowCursor) << combo;
    }
};

TEST_F(PointerTest, TextBoxesShowTheArrowWithAQuestionMarkOverTheirText) {
    Start();
    ExpectPointers();
    h.Register(); // locks and unlocks boxes: the pointers stay
    view->PushState();
    ExpectPointers();
}

} // namespace
} // namespace izpit
