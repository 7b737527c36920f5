// What a screen-reader user is told as the run moves on: the focus goes to each new question, which
// carries its number; an evaluation and the last minute are read out wherever the focus is; Ctrl+Right
// and Ctrl+Left do what the next and previous buttons do. The markers are read as what they are drawn
// as, a chosen or struck-out answer says so, read-only fields are not editable, and neither the copy
// guard nor a control that is switched off leaves a selection that is read out.
#include "run/Elimination.h"
#include "ui/widgets/Accessibility.h"
#include "widgets/ViewFixture.h"

#include <QAccessible>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest/qtestspontaneevent.h>

namespace izpit {
namespace {

class ScreenReader : public test::ViewTest {
  protected:
    QString FocusedControl() const {
        for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
            if (view->WidgetOf(w->objectName()) == w) return w->objectName();
        return QString();
    }
    // Presses a button by the keyboard, where the pupil's focus is put on it.
    void PressByKey(const char* button) {
        QWidget* b = W(button);
        b->setFocus();
        QTest::keyClick(b, Qt::Key_Return);
    }
    void Register() {
        Test_Nach& w = h.W();
        w.Text_Dru(0).text = QStringLiteral("Petar Petrov Ivanov");
        w.klas(0).text = QStringLiteral(" 3");
        w.klas(1).text = QStringLiteral("10а");
        view->PushState();
        PressByKey("cmdTest_0");
        ASSERT_EQ(w.run.Counter(Position), 1);
    }
    // What the announcer was last told, and whether it is shown (which is what a reader hears).
    QString Announced() const {
        QWidget* a = view->findChild<QWidget*>(QStringLiteral("Announcer"));
        EXPECT_NE(a, nullptr);
        return a && a->isVisible() ? QAccessible::queryAccessibleInterface(a)->text(QAccessible::Name)
                                   : QString();
    }
    QAccessibleInterface* InterfaceOf(const QString& name) const {
        QWidget* w = view->WidgetOf(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w ? QAccessible::queryAccessibleInterface(w) : nullptr;
    }
    QString DescriptionOf(const char* name) const {
        return InterfaceOf(QString::fromLatin1(name))->text(QAccessible::Description);
    }
    QString NameOf(const QString& name) const { return InterfaceOf(name)->text(QAccessible::Name); }
    static QString Answer(int d) { return QStringLiteral("Text_otg_%1").arg(d); }
    static QString Marker(int d) { return QStringLiteral("Otgowor_E_%1").arg(d); }
    void Click(const char* button) {
        W<QPushButton>(button)->click();
        QApplication::processEvents();
    }
};

TEST_F(ScreenReader, EachNewQuestionTakesTheFocusWithItsNumber) {
    Start();
    Register();
    EXPECT_EQ(FocusedControl(), u"Text_otg_0");
    EXPECT_EQ(DescriptionOf("Text_otg_0"), u"Въпрос 1 от 22");

    h.Choose(1);
    view->PushState();
    PressByKey("cmdTest_4");
    ASSERT_EQ(h.W().run.Counter(Position), 2);
    EXPECT_EQ(FocusedControl(), u"Text_otg_0") << "the focus stays on the button, far from the question";
    EXPECT_EQ(DescriptionOf("Text_otg_0"), u"Въпрос 2 от 22");
    EXPECT_EQ(W<QPlainTextEdit>("Text_otg_0")->toPlainText(),
              QString(h.W().Text_otg(0).text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

TEST_F(ScreenReader, CtrlArrowsDoWhatTheMoveButtonsDo) {
    Start(QStringLiteral("setting.3 = 1\n")); // going back allowed
    Test_Nach& w = h.W();
    // Before registration the next button cannot be pressed, and neither can its key.
    ASSERT_FALSE(w.cmdTest(4).enabled);
    W("Text_Dru_0")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(w.run.Counter(Position), 0);
    Register();
    h.Choose(1);
    view->PushState();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(w.run.Counter(Position), 2);
    EXPECT_EQ(FocusedControl(), u"Text_otg_0");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(w.run.Counter(Position), 1);
    EXPECT_TRUE(DescriptionOf("cmdTest_4").contains(u"Ctrl+стрелка надясно"));
    EXPECT_TRUE(DescriptionOf("cmdTest_3").contains(u"Ctrl+стрелка наляво"));
}

TEST_F(ScreenReader, TheEvaluationIsReadOut) {
    Start(QStringLiteral("setting.4 = 1\n")); // "Оцени" from the fifth question on
    Register();
    for (int q = 1; q < 5; ++q) {
        h.AnswerCorrectly();
        view->PushState();
        PressByKey("cmdTest_4");
    }
    h.AnswerCorrectly();
    view->PushState();
    PressByKey("cmdTest_1");
    const Test_Nach& w = h.W();
    ASSERT_FALSE(w.Text_Dru(3).text.isEmpty()) << h.ShownTexts().join(" | ").toStdString();
    EXPECT_EQ(Announced(), QStringLiteral("Успеваемост %1, оценка %2")
                               .arg(w.Text_Dru(2).text.trimmed(), w.Text_Dru(3).text.trimmed()));
}

TEST_F(ScreenReader, TheLastMinuteIsReadOutOnce) {
    Start(QStringLiteral("setting.35 = 2\n"));
    Register();
    Test_Nach& w = h.W();
    auto* timer = view->findChild<QTimer*>(w.Timer1.name);
    ASSERT_NE(timer, nullptr);
    timer->stop();
    for (int s = 0; s < 59; ++s)
        QMetaObject::invokeMethod(timer, "timeout");
    EXPECT_TRUE(Announced().isEmpty()) << Announced().toStdString();
    QMetaObject::invokeMethod(timer, "timeout"); // 60 of 120 seconds left
    EXPECT_EQ(Announced(), u"Остава една минута");
    view->findChild<QWidget*>(QStringLiteral("Announcer"))->hide();
    QMetaObject::invokeMethod(timer, "timeout");
    EXPECT_TRUE(Announced().isEmpty());
}

TEST_F(ScreenReader, MarkersAreReadAsWhatTheyAreDrawnAs) {
    Start(QStringLiteral("setting.22 = 1\n")); // option buttons
    Register();
    QAccessibleInterface* option = InterfaceOf(Marker(2));
    EXPECT_EQ(option->role(), QAccessible::RadioButton);
    EXPECT_TRUE(option->state().checkable);
    EXPECT_FALSE(option->state().checked);
    // The reader's own "press" chooses the answer as a click does.
    ASSERT_NE(option->actionInterface(), nullptr);
    option->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QApplication::processEvents();
    EXPECT_TRUE(h.W().Otgowor_E(2).value);
    EXPECT_TRUE(option->state().checked);
    EXPECT_EQ(InterfaceOf(QStringLiteral("Otgowor_M_2"))->role(), QAccessible::CheckBox);
}

// After an evaluation and on a revisit the markers are disabled and out of the Tab order; the answer
// boxes, which stay in it, say which answer was chosen.
TEST_F(ScreenReader, TheChosenAnswerIsFoundWhenTheMarkersAreLocked) {
    Start(QStringLiteral("setting.3 = 1\nsetting.4 = 1\nsetting.22 = 1\n"));
    Register();
    h.Choose(2);
    view->PushState();
    EXPECT_EQ(NameOf(Answer(2)), u"Отговор 2, избран");
    EXPECT_EQ(NameOf(Answer(1)), u"Отговор 1");
    Click("cmdTest_4");
    EXPECT_EQ(NameOf(Answer(2)), u"Отговор 2") << "the next question has nothing chosen";
    Click("cmdTest_3");
    ASSERT_FALSE(W(Marker(2).toLatin1().constData())->isEnabled()) << "a revisit is read-only here";
    EXPECT_EQ(NameOf(Answer(2)), u"Отговор 2, избран");
    for (int d : {1, 3, 4})
        EXPECT_EQ(NameOf(Answer(d)), QStringLiteral("Отговор %1").arg(d));
    // Tab from the first answer reaches the second answer's box, the locked marker between is skipped.
    W(Answer(1).toLatin1().constData())->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(FocusedControl(), Answer(2));
}

TEST_F(ScreenReader, AStruckOutAnswerIsNamedRemovedUntilItIsShownAgain) {
    Start(QStringLiteral("setting.3 = 1\nsetting.20 = 1\nsetting.22 = 1\n"));
    Register();
    h.platform.messages.replies = {Reply::Yes};
    Click("cmdTest_5");
    const int k = EliminatedPosition(h.W());
    ASSERT_GT(k, 0);
    ASSERT_TRUE(h.W().Text_otg(k).font.underline);
    EXPECT_EQ(NameOf(Answer(k)), QStringLiteral("Отговор %1, махнат").arg(k));
    EXPECT_EQ(NameOf(Marker(k)), QStringLiteral("Избор на отговор %1, махнат").arg(k));
    for (int d = 1; d <= h.W().run.AnswerCount; ++d)
        EXPECT_EQ(NameOf(Answer(d)).contains(u"махнат"), d == k) << d;
    // Chosen and struck out at once: both are said.
    h.W().Otgowor_E_Click(k);
    view->PushState();
    EXPECT_EQ(NameOf(Answer(k)), QStringLiteral("Отговор %1, избран, махнат").arg(k));
    // Shown again, the question has no marks: nothing is struck out, though the penalty stays.
    Click("cmdTest_4");
    Click("cmdTest_3");
    ASSERT_FALSE(h.W().Text_otg(k).font.underline);
    EXPECT_FALSE(NameOf(Answer(k)).contains(u"махнат"));
    EXPECT_FALSE(NameOf(Marker(k)).contains(u"махнат"));
}

// A text that a Help item puts in the help box is read out whole, and the focus goes to the box (it is
// read so also where the box has the focus already). What the pupil types there is not.
TEST_F(ScreenReader, AHelpTextIsReadWhereItIsPut) {
    Start();
    Register();
    view->findChild<QTimer*>(h.W().Timer1.name)->stop(); // no announcement of the clock in between
    view->findChild<QWidget*>(QStringLiteral("Announcer"))->hide();
    W("Text_otg_2")->setFocus();
    const auto chooseHelp = [&](int downs) {
        ASSERT_NO_FATAL_FAILURE(MenuBarAt(QStringLiteral("Помощ")));
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : view->Menus(),
                        Qt::Key_Down);
        QWidget* menu = QApplication::activePopupWidget();
        ASSERT_NE(menu, nullptr);
        for (int i = 0; i < downs; ++i)
            QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
        QApplication::processEvents();
        QApplication::setActiveWindow(
            view.get()); // the offscreen platform gives the window back no activation
    };
    chooseHelp(1); // "Описание режима на теста"
    ASSERT_TRUE(h.W().Text_otg(7).text.contains(u"Режимът на теста")) << h.W().Text_otg(7).text.toStdString();
    EXPECT_EQ(view->focusWidget(), W("Text_otg_7"));
    EXPECT_TRUE(Announced().startsWith(u"Режимът на теста в момента е")) << Announced().toStdString();
    chooseHelp(0); // "Общи положения", with the focus on the box
    const QString general = h.content.Row(tables::List_awtori, 1, 0).trimmed();
    ASSERT_TRUE(h.W().Text_otg(7).text.contains(general));
    EXPECT_EQ(view->focusWidget(), W("Text_otg_7"));
    EXPECT_TRUE(Announced().contains(general)) << Announced().toStdString();
    // Typed into the box (an argument), the text is the pupil's own: nothing is read out.
    view->findChild<QWidget*>(QStringLiteral("Announcer"))->hide();
    h.W().Text_otg(7).locked = false;
    view->PushState();
    QTest::keyClicks(W("Text_otg_7"), QStringLiteral("abc"));
    QTest::keyClick(W("Text_otg_7"), Qt::Key_Shift);
    EXPECT_TRUE(h.W().Text_otg(7).text.contains(u"abc"));
    EXPECT_TRUE(Announced().isEmpty()) << Announced().toStdString();
}

// A read-only one-line field is not editable for assistive technology, and its text is read through
// the text interface; the name field, which the pupil types in, is editable.
TEST_F(ScreenReader, ReadOnlyFieldsAreNotEditable) {
    Start();
    for (const char* name : {"Text_Dru_1", "Text_Dru_2", "Text_Dru_3", "Text_Dru_4"}) {
        auto* line = W<QLineEdit>(name);
        ASSERT_TRUE(line->isReadOnly()) << name;
        QAccessibleInterface* i = InterfaceOf(QString::fromLatin1(name));
        EXPECT_FALSE(i->state().editable) << name;
        EXPECT_TRUE(i->state().readOnly) << name;
        EXPECT_EQ(i->editableTextInterface(), nullptr) << name;
        EXPECT_EQ(i->text(QAccessible::Value), line->text()) << name;
        QAccessibleTextInterface* text = i->textInterface();
        ASSERT_NE(text, nullptr) << name;
        EXPECT_EQ(text->text(0, text->characterCount()), line->text()) << name;
        text->setSelection(0, 0, 1);
        int start = 0, end = 0;
        text->selection(0, &start, &end);
        EXPECT_EQ(std::pair(start, end), std::pair(0, 1)) << name;
        text->removeSelection(0);
        EXPECT_EQ(text->selectionCount(), 0) << name;
    }
    QAccessibleInterface* pupilName = InterfaceOf(QStringLiteral("Text_Dru_0"));
    EXPECT_TRUE(pupilName->state().editable);
    ASSERT_NE(pupilName->editableTextInterface(), nullptr);
    pupilName->editableTextInterface()->insertText(0, QStringLiteral("Иван"));
    EXPECT_EQ(W<QLineEdit>("Text_Dru_0")->text(), u"Иван");
}

// Ctrl, which a screen-reader user presses to silence speech, cuts a selection but makes none of a
// caret: a one-character selection on each Ctrl would be read out as "selected".
TEST_F(ScreenReader, CtrlMakesNoSelectionOfACaret) {
    Start();
    Register();
    auto* question = W<QPlainTextEdit>("Text_otg_0");
    question->setFocus();
    QTextCursor cursor = question->textCursor();
    cursor.setPosition(3);
    question->setTextCursor(cursor);
    QTest::keyClick(question, Qt::Key_Control, Qt::ControlModifier);
    EXPECT_FALSE(question->textCursor().hasSelection());
    EXPECT_EQ(question->textCursor().position(), 3);
    cursor.setPosition(2);
    cursor.setPosition(9, QTextCursor::KeepAnchor);
    question->setTextCursor(cursor);
    QTest::keyClick(question, Qt::Key_Control, Qt::ControlModifier);
    EXPECT_EQ(question->textCursor().selectedText().size(), 1) << "the guard still cuts a selection";
    EXPECT_EQ(question->textCursor().selectionStart(), 2);
}

// A penalty hold disables "next" under the pupil's focus; the focus goes on to the question number,
// which shows no selected text (a Tab into it would select it all).
TEST_F(ScreenReader, AHoldThatDisablesTheFocusedButtonLeavesNoSelectedField) {
    Start(QStringLiteral("setting.8 = 1\nsetting.36 = 60\n"));
    Register();
    for (int q = 1; q < 5; ++q) {
        h.AnswerCorrectly();
        view->PushState();
        Click("cmdTest_4");
    }
    ASSERT_EQ(h.W().run.Counter(MaxReached), 5);
    auto* timer = view->findChild<QTimer*>(h.W().Timer1.name);
    ASSERT_NE(timer, nullptr);
    timer->stop();
    W("cmdTest_4")->setFocus();
    QMetaObject::invokeMethod(timer, "timeout");
    ASSERT_TRUE(h.W().Text_Dru(4).visible) << "no hold";
    ASSERT_FALSE(W("cmdTest_4")->isEnabled());
    ASSERT_EQ(FocusedControl(), u"Text_Dru_1");
    auto* position = W<QLineEdit>("Text_Dru_1");
    EXPECT_FALSE(position->hasSelectedText()) << position->selectedText().toStdString();
    EXPECT_EQ(h.W().Text_Dru(1).selLength, 0);
    // In pixels: no pixel of the field has the selection's colour.
    const QImage shown = position->grab().toImage();
    const QColor highlight = position->palette().color(QPalette::Active, QPalette::Highlight);
    int highlighted = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            highlighted += shown.pixelColor(x, y) == highlight;
    EXPECT_EQ(highlighted, 0);
}

// With a screen reader, every key reaches the window twice: from the keyboard, and as the copy the
// toolkit delivers once the reader has seen it. A reader that answers late sends the copy of an Alt
// tap after the tap is over; the copy leaves the menu bar open, as the tap left it.
TEST_F(ScreenReader, AnAltTapThatTheReaderHeldOpensTheMenuBar) {
    Start();
    Register();
    view->findChild<QTimer*>(h.W().Timer1.name)->stop();
    W("Text_otg_0")->setFocus();
    const auto key = [](QEvent::Type type, Qt::KeyboardModifiers held, bool fromKeyboard) {
        QKeyEvent event(type, Qt::Key_Alt, held);
        if (fromKeyboard) {
            event.setTimestamp(4000); // the keyboard's events carry their time; the copies none
            QSpontaneKeyEvent::setSpontaneous(&event);
            qApp->notify(QApplication::focusWidget(), &event);
        } else {
            QCoreApplication::sendEvent(QApplication::focusWidget(), &event);
        }
    };
    // The tap itself: the keyboard asks whether a lone Alt is a shortcut, then presses and lets go.
    key(QEvent::ShortcutOverride, Qt::NoModifier, true);
    key(QEvent::KeyPress, Qt::NoModifier, true);
    key(QEvent::KeyRelease, Qt::AltModifier, true);
    QMenuBar* bar = view->Menus();
    ASSERT_TRUE(bar->activeAction()) << "the tap opens the menu bar";
    // The reader's copies, after the tap. A copy is made of what the key event reports, in which a
    // modifier key's own modifier is flipped (pressed, Alt reports Alt), so it carries that flipped.
    key(QEvent::KeyPress, Qt::AltModifier, false);
    key(QEvent::KeyRelease, Qt::NoModifier, false);
    QApplication::processEvents();
    ASSERT_TRUE(bar->activeAction()) << "the copies closed the menu bar";
    EXPECT_EQ(bar->activeAction()->text(), u"Изход");
    EXPECT_TRUE(bar->hasFocus());
    // A tap made by the program itself, with no copy to come, still closes the bar.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Alt);
    EXPECT_FALSE(bar->activeAction());
}

} // namespace
} // namespace izpit
