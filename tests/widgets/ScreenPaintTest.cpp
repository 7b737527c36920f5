// What reaches the screen: the bars as the model holds them, and the window as it stands when an
// operation is still running (a message box over it, the closing bar while the results are written).
// The pictures are taken from the screen (the window's backing store), not rendered anew.
#include "widgets/ViewFixture.h"

#include <QScreen>

namespace izpit {
namespace {

class ScreenPaint : public test::ViewTest {
  protected:
    // The window as it is on the screen now, in the client area's coordinates.
    QImage OnScreen() const {
        const QPoint origin = view->Client()->mapTo(view.get(), QPoint(0, 0));
        return view->screen()
            ->grabWindow(view->winId(), origin.x(), origin.y(), view->Client()->width(),
                         view->Client()->height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
    // The window after the event loop has painted everything pending.
    QImage Settled() {
        view->PushState();
        QApplication::processEvents();
        return OnScreen();
    }
    QRect Place(const char* name) const { return W(name)->geometry(); }
    static int Differing(const QImage& a, const QImage& b, const QRect& r) {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (a.pixel(x, y) != b.pixel(x, y)) ++n;
        return n;
    }
    static int CountOf(const QImage& image, const QRect& r, QRgb colour) {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if ((image.pixel(x, y) & 0xffffff) == (colour & 0xffffff)) ++n;
        return n;
    }
    void Save(const QImage& image, const char* name) const {
        if (const char* folder = std::getenv("IZPIT_SCREEN_PAINT"))
            image.save(QString::fromLocal8Bit(folder) + u'/' + QString::fromLatin1(name) +
                       QStringLiteral(".png"));
    }
};

// The answers bar in the window's pixels, one column down its middle from the top of the white block
// to the bar's bottom: white for the questions to come, then green, then red, nothing else, over the
// whole extent the bar has in this window.
struct BarColumn {
    int white = 0, green = 0, red = 0, other = 0;
    int top = -1, bottom = -1; // the first and last pixel of the bar
    bool ordered = true;       // white above green above red
};

BarColumn ReadColumn(const QImage& image, int x, int from, int to) {
    BarColumn c;
    int phase = 0;
    for (int y = from; y <= to; ++y) {
        const QRgb p = image.pixel(x, y) & 0xffffff;
        int kind = -1;
        if (p == 0xffffff) kind = 0;
        if (p == 0x00c000) kind = 1;
        if (p == 0xc00000) kind = 2;
        if (kind < 0) {
            ++c.other;
            continue;
        }
        if (c.top < 0) c.top = y;
        c.bottom = y;
        (kind == 0 ? c.white : kind == 1 ? c.green : c.red) += 1;
        if (kind < phase) c.ordered = false;
        phase = kind;
    }
    return c;
}

TEST_F(ScreenPaint, TheAnswersBarFillsItsWholeExtentWithWhatTheModelHolds) {
    Start(QStringLiteral("setting.16 = 1\nsetting.32 = 1\n"));
    h.Register();
    Settled();
    const int steps = 4;
    for (int q = 1; q <= steps; ++q) {
        if (q == 3)
            h.AnswerWrongly();
        else
            h.AnswerCorrectly();
        h.W().cmdTest_Click(4);
    }
    const QImage shown = Settled();
    Save(shown, "answers-bar");
    const Test_Nach& w = h.W();
    ASSERT_TRUE(W("Shape_Lenta_4")->isVisible());
    // The bar's extent in this window: the design's 400..6400 twips of 8310, at the client's height.
    const double height = view->Client()->height();
    const int top = static_cast<int>(std::lround(400 * height / 8310));
    const int bottom = static_cast<int>(std::lround(6400 * height / 8310)) - 1;
    const QRect white = Place("Shape_Lenta_4");
    const int x = white.center().x();
    const BarColumn c = ReadColumn(shown, x, 0, view->Client()->height() - 1);
    EXPECT_TRUE(c.ordered);
    EXPECT_NEAR(c.top, top, 2);
    EXPECT_NEAR(c.bottom, bottom, 3);
    EXPECT_EQ(c.other, view->Client()->height() - (c.bottom - c.top + 1)) << "a gap inside the bar";
    // Three green steps and one red one, each a step of this window.
    const double step = Scale().Pixels(w.run.bars.AnswerStep);
    EXPECT_NEAR(c.red, step, 3);
    EXPECT_NEAR(c.green, 3 * step, 4);
    EXPECT_NEAR(c.white, (bottom - top + 1) - 4 * step, 4);
}

TEST_F(ScreenPaint, NoRedLineBeforeTheFirstWrongAnswer) {
    Start(QStringLiteral("setting.16 = 1\nsetting.32 = 1\n"));
    h.Register();
    for (int q = 1; q <= 4; ++q) {
        h.AnswerCorrectly();
        h.W().cmdTest_Click(4);
    }
    const QImage shown = Settled();
    ASSERT_TRUE(W("Shape_Lenta_4")->isVisible());
    // Anywhere about the bar, not only down its middle.
    const QRect around = Place("Shape_Lenta_4").united(Place("Shape_Lenta_3")).adjusted(-4, -4, 4, 8);
    EXPECT_EQ(CountOf(shown, around.intersected(shown.rect()), qRgb(192, 0, 0)), 0);
    EXPECT_GT(CountOf(shown, around.intersected(shown.rect()), qRgb(0, 192, 0)), 0);
}

// The closing bar is on the screen, filled as far as its steps take it, before the results are written.
TEST_F(ScreenPaint, TheClosingBarReachesTheScreenBeforeTheResultsAreWritten) {
    Start(QStringLiteral("setting.35 = 1\nsetting.37 = 1\n"));
    h.Register();
    h.AnswerCorrectly();
    h.W().cmdTest_Click(4);
    Settled();
    const QString results = QStringLiteral("QV_TAKE300.CSV");
    const QByteArray before = h.ResultsBytes(results);
    std::vector<int> done, rest;
    std::vector<bool> written;
    QImage shown;
    h.platform.display.onShow = [&] {
        view->ShowNow();
        if (!h.W().Shape_Lenta(5).visible) return; // a box before the end
        shown = OnScreen();
        const QRect bar = Place("Shape_Lenta_5").united(Place("Shape_Lenta_6"));
        const QRect row(bar.left(), bar.center().y(), bar.width(), 1);
        done.push_back(CountOf(shown, row, qRgb(0, 192, 0)));
        rest.push_back(CountOf(shown, row, qRgb(192, 0, 0)));
        written.push_back(h.ResultsBytes(results) != before);
    };
    h.platform.messages.replies = {Reply::Yes};
    h.W().mnuKrajtest_Click();
    ASSERT_TRUE(h.W().Ended());
    ASSERT_NE(h.ResultsBytes(results), before) << "the results were written";
    Save(shown, "closing-bar");
    ASSERT_EQ(done.size(), 1u);
    EXPECT_FALSE(written[0]);
    // 22 steps of a sixtieth of the bar each: about a third of it green, the rest red.
    const double whole =
        Place("Shape_Lenta_5").width() + Place("Shape_Lenta_5").left() - Place("Shape_Lenta_6").left();
    EXPECT_NEAR(done[0], whole * 22 / 60, whole / 20);
    EXPECT_NEAR(rest[0], whole * 38 / 60, whole / 20);
}

// A message box comes over the window as the operation that raises it has left the model, not as the
// previous event left the widgets: the question is already on the screen when message 27 asks for
// an argument to it, and the clock shows the second that raised message 8.
TEST_F(ScreenPaint, AMessageBoxComesOverTheQuestionItAsksAbout) {
    Start(QStringLiteral("setting.21 = 1\n"));
    const QImage waiting = Settled();
    QImage atBox;
    h.platform.messages.onShow = [&](const test::ShownBox&) { atBox = OnScreen(); };
    h.Register();
    ASSERT_FALSE(atBox.isNull());
    ASSERT_EQ(h.platform.messages.shown.size(), 1u);
    ASSERT_TRUE(h.platform.messages.shown[0].text.startsWith(QStringLiteral("Нужно е да аргументирате")));
    const QImage after = Settled();
    Save(atBox, "message-27");
    const QRect question = Place("Text_otg_0");
    ASSERT_GT(Differing(waiting, after, question), 500) << "the question replaced the placeholder";
    // The caret may blink between the two pictures; the text is the same.
    EXPECT_LT(Differing(atBox, after, question), 60);
    for (const char* answer : {"Text_otg_1", "Text_otg_2"})
        EXPECT_LT(Differing(atBox, after, Place(answer)), 60) << answer;
}

TEST_F(ScreenPaint, AMessageBoxComesOverTheSecondThatRaisedIt) {
    Start(QStringLiteral("setting.10 = 1\nsetting.34 = 2\nsetting.7 = 1\n"));
    h.Register();
    h.AnswerCorrectly();
    for (int s = 0; s < 119; ++s)
        h.W().Timer1_Timer();
    const QImage previous = Settled();
    QImage atBox;
    h.platform.messages.onShow = [&](const test::ShownBox&) { atBox = OnScreen(); };
    h.W().Timer1_Timer();
    ASSERT_EQ(h.platform.messages.shown.size(), 1u);
    ASSERT_EQ(h.platform.messages.shown[0].text, QStringLiteral("Да премина ли към следващия въпрос?"));
    const QImage after = Settled();
    Save(atBox, "message-8");
    const QRect clock = Place("Label1_0");
    ASSERT_GT(Differing(previous, after, clock), 10) << "the clock moved on a second";
    EXPECT_EQ(Differing(atBox, after, clock), 0);
}

} // namespace
} // namespace izpit
