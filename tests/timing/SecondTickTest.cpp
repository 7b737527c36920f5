// The one-second clock of a run: the time label, the question-time prompt, the end of the test time and
// the penalty hold with its noise effect.
#include "timing/SecondTick.h"
#include "common/Cp1251.h"
#include "messages/MessageCatalogue.h"
#include "support/Builders.h"

#include <gtest/gtest.h>
#include <set>

namespace izpit {
namespace {

using test::Harness;
using test::ValidConfig;

void Tick(Harness& h, int seconds) {
    for (int i = 0; i < seconds; ++i)
        h.W().Timer1_Timer();
}

// Answers the question on display and moves on.
void AnswerAndMove(Harness& h) {
    h.AnswerCorrectly();
    h.W().cmdTest_Click(4);
}

int TimesShown(const Harness& h, int code) {
    const QString text = MessageFor(static_cast<uint8_t>(code), h.window->run)->text;
    int n = 0;
    for (const auto& box : h.platform.messages.shown)
        n += box.text == text ? 1 : 0;
    return n;
}

struct LabelCase {
    const char* name;
    const char* config;
    int firstVisit;  // seconds on question 1
    int secondVisit; // then seconds on question 2 and back on question 1 (0: no moves)
    int revisit;
    const char* caption; // nullptr: the label keeps the caption it had
    bool border;
};

class TimeLabelTest : public ::testing::TestWithParam<LabelCase> {};

TEST_P(TimeLabelTest, CaptionAfterSomeSeconds) {
    const LabelCase& c = GetParam();
    Harness h;
    h.Load(ValidConfig(QStringLiteral("setting.3 = 1\n") + QString::fromLatin1(c.config)));
    h.Register();
    WindowEvents& w = h.W();
    const QString before = w.Label1(0).caption;
    Tick(h, c.firstVisit);
    if (c.secondVisit > 0) {
        AnswerAndMove(h);
        Tick(h, c.secondVisit);
        w.cmdTest_Click(3);
        ASSERT_EQ(w.run.Counter(Current), 1);
        Tick(h, c.revisit);
    }
    EXPECT_EQ(w.Label1(0).caption, c.caption ? QString::fromUtf8(c.caption) : before);
    EXPECT_EQ(w.Label1(0).border, c.border);
    if (c.border) {
        EXPECT_TRUE(w.Label1(0).autoSize);
    }
    // The seconds of the question are counted whatever the label shows.
    EXPECT_EQ(w.run.QuestionSeconds[1], c.firstVisit + c.revisit);
    EXPECT_EQ(w.run.QuestionSeconds[2], c.secondVisit);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, TimeLabelTest,
    ::testing::Values(
        LabelCase{"no_limits", "setting.10 = 1\n", 7, 0, 0, " t: 7/0 s ", false},
        LabelCase{"test_limit", "setting.10 = 1\nsetting.35 = 10\n", 7, 0, 0, " t: 7/600 s ", false},
        LabelCase{"test_limit_count_down", "setting.10 = 1\nsetting.15 = 1\nsetting.35 = 10\n", 7, 0, 0,
                  " T: 593 s ", true},
        LabelCase{"question_limit_count_down", "setting.10 = 1\nsetting.15 = 1\nsetting.34 = 2\n", 7, 0, 0,
                  " T: 113 s ", true},
        // Per question the count-up shows the seconds over all visits, the count-down this visit.
        LabelCase{"question_limit_over_visits", "setting.10 = 1\nsetting.34 = 2\n", 5, 3, 2, " t: 7/120 s ",
                  false},
        LabelCase{"question_limit_count_down_this_visit", "setting.10 = 1\nsetting.15 = 1\nsetting.34 = 2\n",
                  5, 3, 2, " T: 118 s ", true},
        LabelCase{"not_updated", "setting.10 = 0\nsetting.35 = 10\n", 7, 0, 0, nullptr, false}),
    test::CaseName);

struct PromptCase {
    const char* name;
    int skip; // setting 7
    bool lastQuestion;
    int prompts; // message 8 shown by second 240
};

class QuestionPromptTest : public ::testing::TestWithParam<PromptCase> {};

TEST_P(QuestionPromptTest, EveryTwoMinutesOnAQuestion) {
    const PromptCase& c = GetParam();
    Harness h;
    h.Load(ValidConfig(QStringLiteral("setting.34 = 2\nsetting.7 = %1\n").arg(c.skip)));
    h.Register();
    WindowEvents& w = h.W();
    if (c.lastQuestion)
        while (w.run.Counter(MaxReached) < w.run.QuestionCount)
            AnswerAndMove(h);
    const int position = w.run.Counter(Position);
    h.platform.messages.shown.clear();

    Tick(h, 119);
    EXPECT_EQ(TimesShown(h, 8), 0);
    Tick(h, 1);
    EXPECT_EQ(TimesShown(h, 8), c.prompts > 0 ? 1 : 0);
    Tick(h, 120);
    EXPECT_EQ(TimesShown(h, 8), c.prompts);
    EXPECT_EQ(h.platform.messages.shown.size(), static_cast<std::size_t>(c.prompts));
    EXPECT_EQ(w.run.Counter(Position), position); // "No" keeps the pupil on the question
    EXPECT_FALSE(w.Ended());
}

INSTANTIATE_TEST_SUITE_P(Settings, QuestionPromptTest,
                         ::testing::Values(PromptCase{"skip_allowed", 1, false, 2},
                                           PromptCase{"skip_not_allowed", 0, false, 0},
                                           PromptCase{"on_the_last_question", 1, true, 0}),
                         test::CaseName);

TEST(QuestionPrompt, YesMovesToTheNextQuestion) {
    Harness h;
    h.Load(ValidConfig(QStringLiteral("setting.34 = 2\nsetting.7 = 1\n")));
    h.Register();
    WindowEvents& w = h.W();
    h.AnswerCorrectly();
    h.platform.messages.replies.push_back(Reply::Yes);
    Tick(h, 120);
    EXPECT_EQ(TimesShown(h, 8), 1);
    EXPECT_EQ(h.platform.messages.shown[0].flags, MessageFor(8, w.run)->flags);
    EXPECT_EQ(w.run.Counter(Position), 2);
    EXPECT_EQ(w.run.QuestionTicks, 0);
    // The next prompt is two minutes on the new question away.
    Tick(h, 119);
    EXPECT_EQ(TimesShown(h, 8), 1);
    Tick(h, 1);
    EXPECT_EQ(TimesShown(h, 8), 2);
}

struct EndCase {
    const char* name;
    const char* config;
    int moveAt; // second after which the pupil moves on (0: never)
    int endAt;
    bool results;
};

class TestTimeEndTest : public ::testing::TestWithParam<EndCase> {};

TEST_P(TestTimeEndTest, EndsWhenTheTicksExceedTheLimit) {
    const EndCase& c = GetParam();
    Harness h;
    h.Load(ValidConfig(QString::fromLatin1(c.config)));
    h.Register();
    WindowEvents& w = h.W();
    const QString results = QStringLiteral("QV_TAKE300.CSV");
    const qint64 startRecord = h.platform.TestFileSize(results);
    for (int t = 1; t < c.endAt; ++t) {
        w.Timer1_Timer();
        if (t == c.moveAt) AnswerAndMove(h);
    }
    ASSERT_FALSE(w.Ended());
    w.Timer1_Timer();
    ASSERT_TRUE(w.Ended());
    EXPECT_TRUE(h.platform.messages.shown.empty()); // the end asks nothing
    EXPECT_EQ(h.platform.TestFileSize(QStringLiteral("QV_TAKE3.0AS")), 3);
    if (c.results) {
        EXPECT_GT(h.platform.TestFileSize(results), startRecord);
        EXPECT_TRUE(h.ResultsBytes(results).contains(EncodeCp1251(QStringLiteral("% успеваемост: "))));
    } else {
        EXPECT_FALSE(h.platform.TestFileExists(results));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Settings, TestTimeEndTest,
    ::testing::Values(EndCase{"ten_minutes_with_results", "setting.35 = 10\nsetting.37 = 1\n", 0, 601, true},
                      EndCase{"ten_minutes_without_results", "setting.35 = 10\n", 0, 601, false},
                      // Both limits: one minute for the test, restarted by every move.
                      EndCase{"both_limits_restart_on_a_move", "setting.34 = 2\nsetting.35 = 1\n", 50,
                              50 + 61, false}),
    test::CaseName);

// Records what is drawn on the background, call by call, and keeps it when the background is cleared.
class RecordingCanvas : public BackgroundCanvas {
  public:
    void DrawPoints(const std::vector<BackgroundPoint>& p, int widthPixels) override {
        draws.push_back(p);
        widths.push_back(widthPixels);
        calls.push_back('d');
    }
    void Clear() override { calls.push_back('c'); }
    std::vector<std::vector<BackgroundPoint>> draws;
    std::vector<int> widths;
    std::string calls;
};

// Penalty hold on, 30 seconds a question at least; the time bar on with two minutes a question.
class PenaltyHoldTest : public ::testing::Test {
  protected:
    PenaltyHoldTest() { h.Replace(canvas); }

    void Start(int countDown) {
        h.Load(ValidConfig(
            QStringLiteral("setting.3 = 1\nsetting.8 = 1\nsetting.36 = 30\nsetting.14 = 1\nsetting.34 = 2\n"
                           "setting.15 = %1\n")
                .arg(countDown)));
        h.Register();
    }
    // Spends the seconds on each of questions 1..4 and moves on: question 5 is reached after 4 × seconds.
    void ReachQuestionFive(int seconds) {
        for (int q = 1; q <= 4; ++q) {
            Tick(h, seconds);
            ASSERT_TRUE(W().cmdTest(4).enabled) << q;
            AnswerAndMove(h);
        }
        ASSERT_EQ(W().run.Counter(MaxReached), 5);
    }
    WindowEvents& W() { return h.W(); }

    RecordingCanvas canvas;
    Harness h;
};

struct HoldCase {
    const char* name;
    int countDown; // setting 15
    const char* first;
    const char* last;
};

class HoldTextTest : public PenaltyHoldTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(HoldTextTest, HoldsFromSecond101To149) {
    const HoldCase& c = GetParam();
    Start(c.countDown);
    ReachQuestionFive(25);
    ASSERT_EQ(W().run.TotalTicks, 100);
    ASSERT_TRUE(canvas.draws.empty());
    const int current = W().run.Counter(Current);

    for (int t = 101; t <= 149; ++t) {
        W().Timer1_Timer();
        ASSERT_FALSE(W().cmdTest(4).enabled) << t;
        ASSERT_TRUE(W().Text_Dru(4).visible) << t;
        EXPECT_EQ(W().run.Counter(HoldStart), 101) << t;
        EXPECT_EQ(W().run.QuestionTicks, 0) << t;
        EXPECT_EQ(W().run.QuestionSeconds[current], 0) << t;
        // The time bar is restarted every second: it never gets past its first step.
        EXPECT_EQ(W().Shape_Lenta(0).height, 4100 - 34) << t;
        if (t == 101) {
            EXPECT_EQ(W().Text_Dru(4).text, QString::fromUtf8(c.first));
        }
    }
    EXPECT_EQ(W().Text_Dru(4).text, QString::fromUtf8(c.last));

    W().Timer1_Timer();
    EXPECT_EQ(W().run.TotalTicks, 150);
    EXPECT_TRUE(W().cmdTest(4).enabled);
    EXPECT_FALSE(W().Text_Dru(4).visible);
    EXPECT_EQ(W().run.Counter(HoldStart), 0);
    EXPECT_EQ(W().run.QuestionTicks, 1);
    Tick(h, 10);
    EXPECT_TRUE(W().cmdTest(4).enabled);
    EXPECT_EQ(W().Shape_Lenta(0).height, 4100 - 11 * 34);

    // One noise effect for the whole hold, cleared at once.
    ASSERT_EQ(canvas.draws.size(), 1u);
    EXPECT_EQ(canvas.draws[0].size(), static_cast<std::size_t>(30000));
    EXPECT_EQ(canvas.widths[0], 15);
    EXPECT_EQ(canvas.calls, "dc");
    EXPECT_TRUE(h.platform.messages.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Display, HoldTextTest,
                         ::testing::Values(HoldCase{"counting_up", 0, "Наказателно задържане от: 0/49 [s]",
                                                    "Наказателно задържане от: 48/49 [s]"},
                                           HoldCase{"counting_down", 1, "Наказателно задържане от: 49 [s]",
                                                    "Наказателно задържане от: 1 [s]"}),
                         test::CaseName);

TEST_F(PenaltyHoldTest, GoingBackDuringTheHoldDoesNotEndIt) {
    Start(0);
    ReachQuestionFive(25);
    Tick(h, 10);
    W().cmdTest_Click(3);
    ASSERT_EQ(W().run.Counter(Position), 4);
    Tick(h, 39); // seconds 111..149
    EXPECT_FALSE(W().cmdTest(4).enabled);
    EXPECT_EQ(W().Text_Dru(4).text, QStringLiteral("Наказателно задържане от: 48/49 [s]"));
    Tick(h, 1);
    EXPECT_TRUE(W().cmdTest(4).enabled);
    EXPECT_EQ(canvas.draws.size(), 1u);
}

TEST_F(PenaltyHoldTest, NoHoldWhenQuestionFiveIsReachedLate) {
    Start(0);
    ReachQuestionFive(40); // after 160 seconds; 5 × 30 = 150
    Tick(h, 5);
    EXPECT_TRUE(W().cmdTest(4).enabled);
    EXPECT_FALSE(W().Text_Dru(4).visible);
    EXPECT_EQ(W().run.Counter(HoldStart), 0);
    EXPECT_TRUE(canvas.draws.empty());
}

TEST_F(PenaltyHoldTest, NoisePointsFollowTheRandomSourceAndThePalette) {
    Start(0);
    ReachQuestionFive(25);
    // r1, r2, r3 for the first three points; the source goes on with its own sequence afterwards.
    h.platform.random.values = {0.5f, 0.25f, 0.5f, 0.125f, 0.75f, 0.9375f, 0.75f, 0.5f, 0.999f};
    W().Timer1_Timer();
    ASSERT_EQ(canvas.draws.size(), 1u);
    const std::vector<BackgroundPoint>& p = canvas.draws[0];
    ASSERT_EQ(p.size(), static_cast<std::size_t>(30000));
    const float cw = W().clientWidth, ch = W().clientHeight;
    EXPECT_FLOAT_EQ(p[0].x, 0.5f * cw);
    EXPECT_FLOAT_EQ(p[0].y, 0.25f * ch);
    EXPECT_EQ(p[0].color, Rgb(128, 128, 128)); // 7.5 rounds to 8
    EXPECT_FLOAT_EQ(p[1].x, 0.125f * cw);
    EXPECT_FLOAT_EQ(p[1].y, 0.75f * ch);
    EXPECT_EQ(p[1].color, Rgb(255, 255, 0));       // 14.0625 rounds to 14
    EXPECT_EQ(p[2].color, Rgb(255, 255, 255));     // 14.985 rounds to 15
    EXPECT_TRUE(h.platform.random.values.empty()); // three fresh numbers a point
    // Every other point lies in the client area and takes one of the 16 text-mode colours.
    const std::set<Color> palette = {
        Rgb(0, 0, 0),       Rgb(0, 0, 128),   Rgb(0, 128, 0),   Rgb(0, 128, 128),
        Rgb(128, 0, 0),     Rgb(128, 0, 128), Rgb(128, 128, 0), Rgb(192, 192, 192),
        Rgb(128, 128, 128), Rgb(0, 0, 255),   Rgb(0, 255, 0),   Rgb(0, 255, 255),
        Rgb(255, 0, 0),     Rgb(255, 0, 255), Rgb(255, 255, 0), Rgb(255, 255, 255)};
    std::set<Color> used;
    for (std::size_t i = 3; i < p.size(); ++i) {
        ASSERT_TRUE(p[i].x >= 0 && p[i].x < cw && p[i].y >= 0 && p[i].y < ch) << i;
        ASSERT_TRUE(palette.count(p[i].color)) << i << ' ' << p[i].color;
        used.insert(p[i].color);
    }
    EXPECT_EQ(used, palette);
}

} // namespace
} // namespace izpit
