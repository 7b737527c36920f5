// Every way a text enters or leaves a box of the real windows: the keys, the context menu, a middle
// click, a drop and a drag, with the text guards on (setting 13 = 0) and off. The clipboard is emptied
// as the X11 platform empties it: nobody owns it, and the toolkit's data for it holds no format at all.
#include "ui/ColourDialog.h"
#include "ui/widgets/ColourDialogView.h"
#include "ui/widgets/WidgetServices.h"
#include "widgets/ViewFixture.h"

#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextDocumentFragment>
#include <QUrl>

namespace izpit {
namespace {

// The offscreen platform's emptied clipboard gives no data at all; the X11 one gives data without a
// format, and a paste then reads that.
class OwnerlessClipboardModes : public ClipboardModes {
  public:
    bool HasSelection() const override { return false; }
    bool OwnsSelection() const override { return false; }
    void Clear(QClipboard::Mode mode) override {
        QApplication::clipboard()->setMimeData(new QMimeData, mode);
    }
};

const QString kOthers = QStringLiteral("чужд текст");
const QString kFile = QStringLiteral("/home/pupil/answers.txt");

enum class Box { Name, Question, Answer, Argument, DialogSample };
enum class Way {
    CtrlV,
    ShiftInsert,
    MenuPaste,
    MiddleClick,
    DropTextAndFile,
    DropFile,
    CtrlC,
    CtrlInsert,
    CtrlX,
    MenuCopy,
    DragOut
};
enum class Held {
    OthersText,
    NoFormat
}; // what the clipboard holds before: another program's text, or
   // nothing its owner can still give (it has gone)

struct TransferCase {
    const char* name;
    const char* settings;
    bool registered;
    Box box;
    Way way;
    Held held;
    // Afterwards: whether the text pasted or dropped is in the box, and what the clipboard holds: the
    // first `copied` characters of the box's selection (-1: another program's text, -2: nothing). A drag
    // out of the box carries the first `copied` characters, and the clipboard keeps what it held.
    bool entered;
    int copied;
};

void PrintTo(const TransferCase& c, std::ostream* os) {
    *os << c.name;
}

constexpr int kOthersKept = -1;
constexpr int kEmpty = -2;
constexpr const char* kGuards = "";
constexpr const char* kCopying = "setting.13 = 1\n";
constexpr const char* kArguments = "setting.21 = 1\n"; // every question asks for a written argument

class TextTransfer : public test::ViewTest, public ::testing::WithParamInterface<TransferCase> {
  protected:
    void SetUp() override {
        h.Replace(m_clipboard);
        const TransferCase& c = GetParam();
        Start(QString::fromLatin1(c.settings));
        if (c.registered) {
            h.Register();
            view->PushState();
        }
        if (c.box == Box::DialogSample) {
            Cwiat_Load(h.W());
            h.W().cwiat.open = true;
            m_dialog = std::make_unique<ColourDialogView>(h.W(), nullptr);
            m_dialog->show();
            QApplication::setActiveWindow(m_dialog.get());
            ASSERT_TRUE(QTest::qWaitForWindowExposed(m_dialog.get()));
        }
        m_target = Target(c.box);
        ASSERT_NE(m_target, nullptr);
        if (auto* line = qobject_cast<QLineEdit*>(m_target); line && line->text().isEmpty())
            line->setText(QStringLiteral("Иван Петров Иванов"));
        m_target->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        ASSERT_TRUE(m_target->hasFocus());
        Select(10);
        if (c.held == Held::OthersText)
            QApplication::clipboard()->setText(kOthers);
        else
            QApplication::clipboard()->setMimeData(new QMimeData);
    }
    void TearDown() override { QApplication::clipboard()->clear(); }

    QWidget* Target(Box box) const {
        switch (box) {
        case Box::Name:
            return W("Text_Dru_0");
        case Box::Question:
            return W("Text_otg_0");
        case Box::Answer:
            return W("Text_otg_1");
        case Box::Argument:
            return W("Text_otg_7");
        case Box::DialogSample:
            return m_dialog->findChild<QLineEdit*>(QStringLiteral("Text_Cv"));
        }
        return nullptr;
    }
    // The widget that takes the mouse: a multi-line box's viewport.
    QWidget* Surface() const {
        auto* edit = qobject_cast<QPlainTextEdit*>(m_target);
        return edit ? edit->viewport() : m_target;
    }
    bool Locked() const {
        auto* edit = qobject_cast<QPlainTextEdit*>(m_target);
        return edit ? edit->isReadOnly() : qobject_cast<QLineEdit*>(m_target)->isReadOnly();
    }
    QString Text() const {
        auto* edit = qobject_cast<QPlainTextEdit*>(m_target);
        return edit ? edit->toPlainText() : qobject_cast<QLineEdit*>(m_target)->text();
    }
    QString Selected() const {
        auto* edit = qobject_cast<QPlainTextEdit*>(m_target);
        return edit ? edit->textCursor().selection().toPlainText()
                    : qobject_cast<QLineEdit*>(m_target)->selectedText();
    }
    void Select(int length) {
        if (auto* edit = qobject_cast<QPlainTextEdit*>(m_target)) {
            QTextCursor cursor = edit->textCursor();
            cursor.setPosition(0);
            cursor.setPosition(std::min(length, static_cast<int>(edit->toPlainText().size())),
                               QTextCursor::KeepAnchor);
            edit->setTextCursor(cursor);
        } else {
            auto* line = qobject_cast<QLineEdit*>(m_target);
            line->setSelection(0, std::min(length, static_cast<int>(line->text().size())));
        }
    }
    // A right click, as the toolkit turns one into the box's context menu, and the menu's item
    // `action` chosen.
    void ChooseFromMenu(const char* action) {
        const QPoint at(10, 10);
        QTest::mousePress(Surface(), Qt::RightButton, {}, at);
        QTest::mouseRelease(Surface(), Qt::RightButton, {}, at);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, Surface()->mapToGlobal(at));
        QApplication::sendEvent(Surface(), &event);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr) << "no context menu";
        QAction* chosen = menu->findChild<QAction*>(QString::fromLatin1(action));
        if (chosen && chosen->isEnabled()) chosen->trigger();
        EXPECT_TRUE(chosen || Locked()) << action; // a locked box's menu has no item to paste
        menu->close();
        QApplication::processEvents();
    }
    // A press on the first character of the selection, where a drag of the selection begins: what the
    // drag would carry is the selection the box holds then.
    void PressToDrag() {
        auto* edit = qobject_cast<QPlainTextEdit*>(m_target);
        ASSERT_NE(edit, nullptr);
        QTextCursor first = edit->textCursor();
        first.setPosition(std::min(first.position(), first.anchor()));
        const QPoint at = edit->cursorRect(first).center() + QPoint(3, 0);
        QTest::mousePress(Surface(), Qt::LeftButton, {}, at);
        m_carried = Selected();
        QTest::mouseRelease(Surface(), Qt::LeftButton, {}, at);
    }
    // A drag from another program that ends on the box, as the toolkit delivers it: the drop only when
    // the box took the drag.
    void Drop(const QMimeData& data) {
        const QPoint at(10, 10);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Surface(), &enter);
        if (!enter.isAccepted()) return;
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Surface(), &move);
        if (!move.isAccepted()) return;
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Surface(), &drop);
    }
    void Transfer(Way way) {
        switch (way) {
        case Way::CtrlV:
            return QTest::keyClick(m_target, Qt::Key_V, Qt::ControlModifier);
        case Way::ShiftInsert:
            return QTest::keyClick(m_target, Qt::Key_Insert, Qt::ShiftModifier);
        case Way::MenuPaste:
            return ChooseFromMenu("edit-paste");
        case Way::MiddleClick:
            return QTest::mouseClick(Surface(), Qt::MiddleButton, {}, QPoint(10, 10));
        case Way::DropTextAndFile: {
            QMimeData data;
            data.setText(kOthers);
            data.setUrls({QUrl::fromLocalFile(kFile)});
            return Drop(data);
        }
        case Way::DropFile: {
            QMimeData data;
            data.setUrls({QUrl::fromLocalFile(kFile)});
            return Drop(data);
        }
        case Way::CtrlC:
            return QTest::keyClick(m_target, Qt::Key_C, Qt::ControlModifier);
        case Way::CtrlInsert:
            return QTest::keyClick(m_target, Qt::Key_Insert, Qt::ControlModifier);
        case Way::CtrlX:
            return QTest::keyClick(m_target, Qt::Key_X, Qt::ControlModifier);
        case Way::MenuCopy:
            return ChooseFromMenu("edit-copy");
        case Way::DragOut:
            return PressToDrag();
        }
    }

    OwnerlessClipboardModes m_modes;
    WidgetClipboard m_clipboard{m_modes};
    std::unique_ptr<ColourDialogView> m_dialog;
    QWidget* m_target = nullptr;
    QString m_carried;
};

TEST_P(TextTransfer, NothingGuardedLeavesAndNothingEntersALockedBox) {
    const TransferCase& c = GetParam();
    const QString before = Text();
    const QString selected = Selected();
    ASSERT_FALSE(selected.isEmpty());
    Transfer(c.way);
    QApplication::processEvents();
    ASSERT_FALSE(h.W().Ended());
    const QString after = Text();
    const QString given = c.way == Way::DropFile ? kFile : kOthers;
    if (c.entered) {
        EXPECT_TRUE(after.contains(given)) << after.toStdString();
    } else if (c.way != Way::CtrlX) {
        EXPECT_FALSE(after.contains(given)) << after.toStdString();
        // A one-line field's paste of nothing takes its selection away, as the toolkit has it; the
        // boxes of the window and of the dialog stay as they were.
        if (c.box != Box::Name) {
            EXPECT_EQ(after.toStdString(), before.toStdString());
        }
    }
    const QString held = c.way == Way::DragOut ? m_carried : QApplication::clipboard()->text();
    if (c.way == Way::DragOut) {
        EXPECT_EQ(QApplication::clipboard()->text().toStdString(), kOthers.toStdString());
    }
    const QString expected = c.copied == kOthersKept ? kOthers
                             : c.copied == kEmpty    ? QString()
                                                     : selected.left(c.copied);
    EXPECT_EQ(held.toStdString(), expected.toStdString());
    if (c.way == Way::CtrlX && c.copied >= 0) { // what was cut is gone from the box
        EXPECT_EQ(after.toStdString(),
                  QString(before).remove(0, static_cast<int>(held.size())).toStdString());
    }
    if (c.way == Way::MiddleClick) {
        EXPECT_EQ(Selected().toStdString(), selected.toStdString());
    }
}

using enum Box;
using enum Way;
constexpr Held kText = Held::OthersText;
constexpr Held kNone = Held::NoFormat;

INSTANTIATE_TEST_SUITE_P(
    Cases, TextTransfer,
    ::testing::Values(
        // Pasting: Ctrl empties the clipboard first, so Ctrl+V finds nothing; what enters an open box
        // by another way is the plain text; a locked box takes nothing.
        TransferCase{"ctrl_v_argument_guarded", kGuards, false, Argument, CtrlV, kText, false, kEmpty},
        TransferCase{"ctrl_v_argument_copying", kCopying, false, Argument, CtrlV, kText, true, kOthersKept},
        TransferCase{"ctrl_v_argument_registered", kArguments, true, Argument, CtrlV, kText, false, kEmpty},
        TransferCase{"shift_insert_argument_registered", kArguments, true, Argument, ShiftInsert, kText, true,
                     kOthersKept},
        TransferCase{"ctrl_v_name_guarded", kGuards, false, Name, CtrlV, kText, false, kEmpty},
        TransferCase{"ctrl_v_name_copying", kCopying, false, Name, CtrlV, kText, true, kOthersKept},
        TransferCase{"ctrl_v_question_copying", kCopying, true, Question, CtrlV, kText, false, kOthersKept},
        TransferCase{"ctrl_v_answer_guarded", kGuards, true, Answer, CtrlV, kText, false, kEmpty},
        TransferCase{"shift_insert_argument_guarded", kGuards, false, Argument, ShiftInsert, kText, true,
                     kOthersKept},
        TransferCase{"shift_insert_argument_no_format", kCopying, false, Argument, ShiftInsert, kNone, false,
                     kEmpty},
        TransferCase{"shift_insert_name_no_format", kGuards, false, Name, ShiftInsert, kNone, false, kEmpty},
        TransferCase{"shift_insert_question_guarded", kGuards, true, Question, ShiftInsert, kText, false,
                     kOthersKept},
        // The right click empties the clipboard before the menu opens.
        TransferCase{"menu_paste_argument_guarded", kGuards, false, Argument, MenuPaste, kText, false,
                     kEmpty},
        TransferCase{"menu_paste_argument_copying", kCopying, false, Argument, MenuPaste, kText, true,
                     kOthersKept},
        TransferCase{"menu_paste_argument_no_format", kCopying, false, Argument, MenuPaste, kNone, false,
                     kEmpty},
        TransferCase{"menu_paste_answer_copying", kCopying, true, Answer, MenuPaste, kText, false,
                     kOthersKept},
        // A middle click changes neither the selection nor the clipboard (this platform keeps no mouse
        // selection to paste: the check on the X11 screen pastes one).
        TransferCase{"middle_click_question_guarded", kGuards, true, Question, MiddleClick, kText, false,
                     kOthersKept},
        TransferCase{"middle_click_argument_guarded", kGuards, false, Argument, MiddleClick, kNone, false,
                     kEmpty},
        // A drop is the dragged text (of a file alone, its address, never its content); a locked box
        // takes none.
        TransferCase{"drop_argument_guarded", kGuards, false, Argument, DropTextAndFile, kText, true,
                     kOthersKept},
        TransferCase{"drop_name_guarded", kGuards, false, Name, DropTextAndFile, kNone, true, kEmpty},
        TransferCase{"drop_question_copying", kCopying, true, Question, DropTextAndFile, kText, false,
                     kOthersKept},
        TransferCase{"drop_file_alone_argument", kGuards, false, Argument, DropFile, kText, true,
                     kOthersKept},
        TransferCase{"drop_sample_of_the_dialog", kGuards, false, DialogSample, DropTextAndFile, kText, false,
                     kOthersKept},
        TransferCase{"ctrl_v_sample_of_the_dialog", kCopying, false, DialogSample, CtrlV, kNone, false,
                     kEmpty},
        // Copying: with the guards on, one character of the selection leaves; without them, all of it.
        TransferCase{"ctrl_c_question_guarded", kGuards, true, Question, CtrlC, kText, false, 1},
        TransferCase{"ctrl_c_question_copying", kCopying, true, Question, CtrlC, kText, false, 10},
        TransferCase{"ctrl_c_answer_guarded", kGuards, true, Answer, CtrlC, kNone, false, 1},
        TransferCase{"ctrl_c_name_guarded", kGuards, false, Name, CtrlC, kText, false, 1},
        TransferCase{"ctrl_insert_question_guarded", kGuards, true, Question, CtrlInsert, kText, false, 1},
        TransferCase{"ctrl_insert_argument_copying", kCopying, false, Argument, CtrlInsert, kText, false, 10},
        TransferCase{"ctrl_x_argument_guarded", kGuards, false, Argument, CtrlX, kText, false, 1},
        TransferCase{"ctrl_x_argument_copying", kCopying, false, Argument, CtrlX, kText, false, 10},
        TransferCase{"ctrl_x_question_guarded", kGuards, true, Question, CtrlX, kText, false, kEmpty},
        TransferCase{"drag_question_guarded", kGuards, true, Question, DragOut, kText, false, 1},
        TransferCase{"drag_question_copying", kCopying, true, Question, DragOut, kText, false, 10},
        TransferCase{"drag_argument_guarded", kGuards, false, Argument, DragOut, kText, false, 1},
        TransferCase{"menu_copy_question_guarded", kGuards, true, Question, MenuCopy, kText, false, 1},
        TransferCase{"menu_copy_question_copying", kCopying, true, Question, MenuCopy, kText, false, 10},
        TransferCase{"ctrl_c_sample_of_the_dialog", kCopying, false, DialogSample, CtrlC, kText, false, 10}),
    test::CaseName);

} // namespace
} // namespace izpit
