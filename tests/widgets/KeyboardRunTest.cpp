// A whole run played with the keyboard alone: keys go to whichever widget has the focus, as a pupil's
// keys do; no mouse event is sent. Then the results file.
#include "common/Cp1251.h"
#include "widgets/ViewFixture.h"

#include <QAbstractSlider>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>

namespace izpit {
namespace {

class KeyboardRun : public test::ViewTest {
  protected:
    QWidget* Focus() const { return QApplication::focusWidget(); }
    // The control that has the focus (a combo box for its line edit).
    QString FocusedControl() const {
        for (QWidget* w = Focus(); w; w = w->parentWidget())
            if (view->WidgetOf(w->objectName()) == w) return w->objectName();
        return QString();
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        ASSERT_NE(Focus(), nullptr);
        QTest::keyClick(Focus(), key, modifiers);
    }
    // Tab until the control has the focus; fails when a round through the window does not reach it.
    void TabTo(const char* name) {
        for (int i = 0; i < 60 && FocusedControl() != QLatin1String(name); ++i)
            Key(Qt::Key_Tab);
        ASSERT_EQ(FocusedControl(), QLatin1String(name));
    }
    void Press(const char* button) {
        TabTo(button);
        Key(Qt::Key_Return);
    }
    // The display position of a correct answer and of a wrong one of the question on display.
    int Correct() const {
        return static_cast<int>(h.window->run.AnswerKey[h.window->run.Counter(Current)].indexOf(u'1')) + 1;
    }
    int Wrong() const {
        return static_cast<int>(h.window->run.AnswerKey[h.window->run.Counter(Current)].indexOf(u'0')) + 1;
    }
    static const char* Marker(int d) {
        static std::string name;
        name = "Otgowor_E_" + std::to_string(d);
        return name.c_str();
    }
};

TEST_F(KeyboardRun, RegisterAnswerUseEveryButtonAndTheMenusThenExit) {
    Start(QStringLiteral("setting.3 = 1\nsetting.4 = 1\nsetting.5 = 1\nsetting.6 = 1\nsetting.12 = 1\n"
                         "setting.11 = 1\nsetting.19 = 1\nsetting.20 = 1\nsetting.22 = 1\nsetting.37 = 1\n"),
          QSize(800, 640)); // about the design size: the first question's picture is larger than the viewer
    Test_Nach& w = h.W();
    ASSERT_FALSE(FocusedControl().isEmpty()) << "nothing has the focus at start";

    // Registration: the name, the number and the class from their lists, "Въведи".
    TabTo("Text_Dru_0");
    QTest::keyClicks(Focus(), QStringLiteral("Petar Petrov Ivanov"));
    TabTo("klas_0");
    for (int i = 0; i < 3; ++i)
        Key(Qt::Key_Down); // " 3"
    TabTo("klas_1");
    for (int i = 0; i < 13; ++i)
        Key(Qt::Key_Down); // "11а"
    Press("cmdTest_0");
    ASSERT_EQ(w.run.Counter(Position), 1) << h.ShownTexts().join(" | ").toStdString();
    w.Timer1.interval = 3600 * 1000; // the clock must not tick into the seconds checked below
    view->PushState();

    // The picture: scroll it, open the whole picture and close it again.
    ASSERT_TRUE(W("Picture_T")->isVisible());
    TabTo("HScroll_T");
    Key(Qt::Key_Right);
    EXPECT_EQ(w.HScroll_T.value, w.HScroll_T.smallChange); // the picture moves left: its right part shows
    TabTo("VScroll_T");
    Key(Qt::Key_Down);
    EXPECT_EQ(w.VScroll_T.value, w.VScroll_T.smallChange);
    Press("Picture_T");
    ASSERT_TRUE(w.Test_GraO.visible);
    QTest::keyClick(view->FullSizeWindow(), Qt::Key_Escape);
    EXPECT_FALSE(w.Test_GraO.visible);

    // "?" strikes out a wrong answer; then the correct answer, its explanation and the evaluation.
    h.platform.messages.replies = {Reply::Yes};
    Press("cmdTest_5");
    EXPECT_EQ(w.run.HelpUsed[1][0], u'2'); // a wrong answer struck out
    TabTo(Marker(Correct()));
    Key(Qt::Key_Space);
    EXPECT_EQ(w.run.Answers[1], w.run.AnswerKey[1]);
    Press("cmdTest_2");
    EXPECT_EQ(w.run.HelpUsed[1][4], u'2'); // the explanation was read
    h.platform.messages.replies = {Reply::No, Reply::Yes};
    Press("cmdTest_1");

    // The Help menu from the menu bar (Alt, then Right to "Помощ", Down opens it): its first item
    // writes the general text.
    w.Text_otg(7).text.clear();
    Key(Qt::Key_Alt);
    QMenuBar* bar = view->Menus();
    for (int i = 0; i < 4 && bar->activeAction() && bar->activeAction()->text() != u"Помощ"; ++i)
        Key(Qt::Key_Right);
    ASSERT_NE(bar->activeAction(), nullptr);
    ASSERT_EQ(bar->activeAction()->text(), QStringLiteral("Помощ"));
    Key(Qt::Key_Down);
    QWidget* help = QApplication::activePopupWidget();
    ASSERT_NE(help, nullptr);
    QTest::keyClick(help, Qt::Key_Return); // opened from the bar, the menu has its first item active
    EXPECT_TRUE(w.Text_otg(7).text.contains(h.content.Row(tables::List_awtori, 1, 0).trimmed()));

    // On to question 2, a wrong answer, back to question 1 and forward again.
    Press("cmdTest_4");
    ASSERT_EQ(w.run.Counter(Position), 2);
    TabTo(Marker(Wrong()));
    Key(Qt::Key_Space);
    Press("cmdTest_3");
    ASSERT_EQ(w.run.Counter(Position), 1);
    Press("cmdTest_4");
    ASSERT_EQ(w.run.Counter(Position), 2);

    // "Изход" from the menu bar by its keyboard access (Alt), then "Да".
    h.platform.messages.replies = {Reply::Yes};
    Key(Qt::Key_Alt);
    ASSERT_EQ(FocusedControl(), QString()); // the menu bar has the keys
    Key(Qt::Key_Return);
    ASSERT_TRUE(w.Ended()) << h.ShownTexts().join(" | ").toStdString();

    const QStringList rows = DecodeCp1251(h.ResultsBytes(QStringLiteral("QV_TAKE300.CSV")))
                                 .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(rows.size(), 23);
    const QStringList first = rows[1].split(u','), second = rows[2].split(u',');
    EXPECT_EQ(first.mid(1, 3), (QStringList{QStringLiteral("11а"), QStringLiteral(" 3"),
                                            QStringLiteral("Petar Petrov Ivanov")}));
    EXPECT_EQ(first[4], QStringLiteral(" 1"));
    EXPECT_TRUE(first[6].startsWith(QStringLiteral(" 1_"))) << rows[1].toStdString();  // correct
    EXPECT_TRUE(second[6].startsWith(QStringLiteral("-1_"))) << rows[2].toStdString(); // wrong
    EXPECT_TRUE(rows[1].endsWith(u'_' + w.run.HelpUsed[1])) << rows[1].toStdString();
}

// Where the keys go can be seen: a frame in the window's text colour around the focused control.
TEST_F(KeyboardRun, AFrameShowsWhichControlHasTheFocus) {
    Start(QStringLiteral("setting.22 = 1\n"));
    const QColor frame = ToQColor(h.W().foreColor);
    const auto framed = [&](const char* name) {
        QWidget* control = W(name);
        const QRect r(control->mapTo(view->Client(), QPoint()), control->size());
        const QImage shown = view->Client()->grab().toImage();
        // Two pixels outside the control on each side, in the middle of the edge.
        return shown.pixelColor(r.left() - 2, r.center().y()) == frame &&
               shown.pixelColor(r.right() + 2, r.center().y()) == frame &&
               shown.pixelColor(r.center().x(), r.top() - 2) == frame &&
               shown.pixelColor(r.center().x(), r.bottom() + 2) == frame;
    };
    ASSERT_NE(ToQColor(h.W().backColor), frame);
    for (const char* name : {"Text_Dru_0", "klas_0", "cmdTest_0"}) {
        TabTo(name);
        EXPECT_TRUE(framed(name)) << name;
    }
    EXPECT_FALSE(framed("Text_Dru_0")); // the frame went on with the focus
}

} // namespace
} // namespace izpit
