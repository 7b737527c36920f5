// What a screen-reader user is told as the run moves on: the focus goes to each new question, which
// carries its number; an evaluation and the last minute are read out wherever the focus is; Ctrl+Right
// and Ctrl+Left do what the next and previous buttons do.
#include "ui/widgets/Accessibility.h"
#include "widgets/ViewFixture.h"

#include <QAccessible>
#include <QPlainTextEdit>
#include <QPushButton>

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
        return a && a->isVisible() ? QAccessible::queryAccessibleInterface(a)->text(QAccessible::Name) : QString();
    }
    QString DescriptionOf(const char* name) const {
        return QAccessible::queryAccessibleInterface(view->WidgetOf(QString::fromLatin1(name)))
            ->text(QAccessible::Description);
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
    EXPECT_EQ(Announced(), QStringLiteral("Успеваемост %1, оценка %2").arg(w.Text_Dru(2).text.trimmed(),
                                                                           w.Text_Dru(3).text.trimmed()));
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

} // namespace
} // namespace izpit
