// The answers bar, the time bar and the closing bar, at the design size of the window.
#include "scoring/ProgressBars.h"
#include "support/Builders.h"

#include <gtest/gtest.h>

namespace izpit {
namespace {

using test::Harness;
using test::ValidConfig;

// Design geometry of the bars (twips).
constexpr float kWhiteHeight = 6000;    // Shape_Lenta(4)
constexpr float kBlockBottom = 6400;    // tops of Shape_Lenta(2) and (3)
constexpr float kBlockHeight = 20;      // heights of Shape_Lenta(2) and (3)
constexpr float kAnswerStep = 272;      // 6000 \ 22
constexpr float kTimeLeftHeight = 4100; // Shape_Lenta(0)
constexpr float kTimeUsedTop = 4580;    // Shape_Lenta(1)
constexpr float kTimeUsedHeight = 20;
constexpr float kCloseLeft = 3720; // Shape_Lenta(5) and (6)
constexpr float kCloseWidth = 6600;
constexpr float kCloseDoneWidth = 20;

// Actions, one character each: r answer right, w answer wrong, n next, b previous, e "Оцени".
void Act(Harness& h, const std::string& actions) {
    for (char a : actions) {
        switch (a) {
        case 'r':
            h.AnswerCorrectly();
            break;
        case 'w':
            h.AnswerWrongly();
            break;
        case 'n':
            h.W().cmdTest_Click(4);
            break;
        case 'b':
            h.W().cmdTest_Click(3);
            break;
        case 'e':
            h.W().cmdTest_Click(1);
            break;
        default:
            FAIL() << "unknown action " << a;
        }
    }
}

// Evaluation on, going back and leaving unanswered questions allowed: no message on the way.
QString AnswerBarRegime(int bar = 1) {
    return QStringLiteral("setting.3 = 1\nsetting.4 = 1\nsetting.7 = 1\nsetting.16 = %1\n").arg(bar);
}

int StepsMade(Test_Nach& w) {
    return static_cast<int>((kWhiteHeight - w.Shape_Lenta(4).height) / kAnswerStep);
}

TEST(AnswerBar, TwentyTwoStepsLeaveSixteenTwipsOfWhite) {
    Harness h;
    h.Load(ValidConfig(AnswerBarRegime()));
    h.Register();
    WindowEvents& w = h.W();
    ASSERT_EQ(w.run.QuestionCount, 22);
    EXPECT_EQ(w.run.bars.AnswerStep, kAnswerStep);
    for (int p = 1; p < 22; ++p) {
        Act(h, "rn");
        ASSERT_EQ(w.Shape_Lenta(4).height, kWhiteHeight - p * kAnswerStep) << p;
    }
    Act(h, "re"); // the last question's step comes from its evaluation
    EXPECT_EQ(w.Shape_Lenta(4).height, 16);
    EXPECT_EQ(w.Shape_Lenta(3).height, kBlockHeight + 22 * kAnswerStep);
    EXPECT_EQ(w.Shape_Lenta(3).top, kBlockBottom - 22 * kAnswerStep);
    EXPECT_EQ(w.Shape_Lenta(2).height, kBlockHeight); // no red step
    EXPECT_EQ(w.run.bars.CorrectDrawn, 22);

    // Evaluating again and pressing on at the last position make no further step.
    Act(h, "eeen");
    EXPECT_EQ(w.Shape_Lenta(4).height, 16);

    // The program's own calls cannot make a 23rd step with 22 questions; the step is made here directly:
    // the white height goes negative in the record but the shape keeps its last height.
    w.run.Counters[BarCalls] = static_cast<int16_t>(w.run.Counter(Position) - 1);
    AdvanceAnswerBar(w);
    EXPECT_EQ(w.run.bars.WhiteHeight, 16 - kAnswerStep);
    EXPECT_EQ(w.Shape_Lenta(4).height, 16);
}

struct HandshakeCase {
    const char* name;
    int bar; // setting 16
    const char* actions;
    int steps;
    int barCalls;
    int position;
};

class HandshakeTest : public ::testing::TestWithParam<HandshakeCase> {};

TEST_P(HandshakeTest, OneStepPerQuestion) {
    const HandshakeCase& c = GetParam();
    Harness h;
    h.Load(ValidConfig(AnswerBarRegime(c.bar)));
    h.Register();
    Act(h, c.actions);
    WindowEvents& w = h.W();
    EXPECT_EQ(w.run.Counter(Position), c.position);
    EXPECT_EQ(StepsMade(w), c.steps);
    EXPECT_EQ(w.Shape_Lenta(4).height, kWhiteHeight - c.steps * kAnswerStep);
    EXPECT_EQ(w.run.Counter(BarCalls), c.barCalls);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, HandshakeTest,
    ::testing::Values(HandshakeCase{"moves", 1, "rnrn", 2, 2, 3},
                      HandshakeCase{"evaluated_twice", 1, "rnree", 2, 2, 2},
                      HandshakeCase{"evaluated_three_times", 1, "rnreee", 2, 3, 2},
                      HandshakeCase{"evaluated_then_moved", 1, "rnrenrn", 3, 3, 4},
                      HandshakeCase{"back_once_and_forward", 1, "rnrnbn", 3, 3, 3},
                      // After two moves back the calls stay one ahead of the position: no more steps.
                      HandshakeCase{"back_twice_then_forward", 1, "rnrnrnbbnnn", 3, 6, 5},
                      HandshakeCase{"bar_off", 0, "rnrnre", 0, 0, 3}),
    test::CaseName);

TEST(AnswerBar, RightGivesAGreenStepAndASkippedQuestionARedOne) {
    Harness h;
    h.Load(ValidConfig(AnswerBarRegime()));
    h.Register();
    WindowEvents& w = h.W();

    Act(h, "rn"); // green
    EXPECT_EQ(w.Shape_Lenta(3).top, kBlockBottom - kAnswerStep);
    EXPECT_EQ(w.Shape_Lenta(3).height, kBlockHeight + kAnswerStep);
    EXPECT_EQ(w.Shape_Lenta(2).top, kBlockBottom);
    EXPECT_EQ(w.Shape_Lenta(2).height, kBlockHeight);

    Act(h, "n"); // question 2 skipped: red; the green block moves up without growing
    ASSERT_EQ(w.run.Counter(Position), 3);
    EXPECT_EQ(w.Shape_Lenta(2).top, kBlockBottom - kAnswerStep);
    EXPECT_EQ(w.Shape_Lenta(2).height, kBlockHeight + kAnswerStep);
    EXPECT_EQ(w.Shape_Lenta(3).top, kBlockBottom - 2 * kAnswerStep);
    EXPECT_EQ(w.Shape_Lenta(3).height, kBlockHeight + kAnswerStep);
    EXPECT_EQ(w.Shape_Lenta(4).height, kWhiteHeight - 2 * kAnswerStep);

    Act(h, "wn"); // a wrong answer is red as well
    EXPECT_EQ(w.Shape_Lenta(2).top, kBlockBottom - 2 * kAnswerStep);
    EXPECT_EQ(w.Shape_Lenta(2).height, kBlockHeight + 2 * kAnswerStep);
    EXPECT_EQ(w.Shape_Lenta(3).height, kBlockHeight + kAnswerStep);
    EXPECT_EQ(w.run.bars.CorrectDrawn, 1);
}

TEST(AnswerBar, HiddenBelowTheMandatoryCountThenShownWhole) {
    Harness h;
    h.Load(ValidConfig(AnswerBarRegime()));
    h.Register();
    WindowEvents& w = h.W();
    ASSERT_EQ(w.run.MandatoryCount, 5);
    for (int p = 2; p <= 4; ++p) {
        Act(h, "rn");
        ASSERT_EQ(w.run.Counter(Position), p);
        for (int i = 2; i <= 4; ++i)
            EXPECT_FALSE(w.Shape_Lenta(i).visible) << p << ' ' << i;
        EXPECT_FALSE(w.Label1(2).visible) << p;
    }
    EXPECT_EQ(w.Shape_Lenta(4).height, kWhiteHeight - 3 * kAnswerStep); // moved while hidden

    Act(h, "rn");
    ASSERT_EQ(w.run.Counter(Position), 5);
    for (int i = 2; i <= 4; ++i)
        EXPECT_TRUE(w.Shape_Lenta(i).visible) << i;
    EXPECT_TRUE(w.Label1(2).visible);
    EXPECT_EQ(w.Shape_Lenta(4).height, kWhiteHeight - 4 * kAnswerStep);
    EXPECT_EQ(w.Shape_Lenta(3).height, kBlockHeight + 4 * kAnswerStep);
}

TEST(TimeBar, TwoMinutesStepThirtyFourTwipsAndStopWhenFull) {
    Harness h;
    h.Load(ValidConfig(QStringLiteral("setting.14 = 1\nsetting.34 = 2\n")));
    h.Register();
    WindowEvents& w = h.W();
    ASSERT_EQ(w.run.TimeLimitSeconds, 120);
    EXPECT_EQ(w.run.bars.TimeStep, 34);
    for (int t = 1; t <= 120; ++t) {
        w.Timer1_Timer();
        ASSERT_EQ(w.Shape_Lenta(0).height, kTimeLeftHeight - 34 * t) << t;
        ASSERT_EQ(w.Shape_Lenta(1).top, kTimeUsedTop - 34 * t) << t;
        ASSERT_EQ(w.Shape_Lenta(1).height, kTimeUsedHeight + 34 * t) << t;
    }
    EXPECT_TRUE(w.Shape_Lenta(0).visible);
    EXPECT_TRUE(w.Shape_Lenta(1).visible);
    for (int t = 121; t <= 125; ++t)
        w.Timer1_Timer();
    EXPECT_EQ(w.Shape_Lenta(0).height, 20);
    EXPECT_EQ(w.Shape_Lenta(1).height, kTimeUsedHeight + 34 * 120);
    EXPECT_EQ(w.run.bars.TimeBarTicks, 120);
}

struct VisibilityCase {
    const char* name;
    const char* config;
    int limit; // 0: the limit the configuration gives
    bool shown;
};

class TimeBarVisibilityTest : public ::testing::TestWithParam<VisibilityCase> {};

TEST_P(TimeBarVisibilityTest, ShownFromThreeSecondsWhenSwitchedOn) {
    const VisibilityCase& c = GetParam();
    Harness h;
    h.Load(ValidConfig(QString::fromLatin1(c.config)));
    h.Register();
    WindowEvents& w = h.W();
    if (c.limit > 0) w.run.TimeLimitSeconds = static_cast<int16_t>(c.limit);
    w.Timer1_Timer();
    EXPECT_EQ(w.Shape_Lenta(0).visible, c.shown);
    EXPECT_EQ(w.Shape_Lenta(1).visible, c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Limits, TimeBarVisibilityTest,
    ::testing::Values(VisibilityCase{"no_limit_is_one_second", "setting.14 = 1\n", 0, false},
                      VisibilityCase{"two_seconds", "setting.14 = 1\n", 2, false},
                      VisibilityCase{"three_seconds", "setting.14 = 1\n", 3, true},
                      VisibilityCase{"two_minutes", "setting.14 = 1\nsetting.34 = 2\n", 0, true},
                      VisibilityCase{"switched_off", "setting.34 = 2\n", 0, false}),
    test::CaseName);

struct RestartCase {
    const char* name;
    const char* config;
    float step;
    float heightAfterMove; // after five seconds, a move and one second
};

class TimeBarRestartTest : public ::testing::TestWithParam<RestartCase> {};

TEST_P(TimeBarRestartTest, RestartedPerQuestionOnlyWithoutATestLimit) {
    const RestartCase& c = GetParam();
    Harness h;
    h.Load(ValidConfig(QString::fromLatin1(c.config)));
    h.Register();
    WindowEvents& w = h.W();
    ASSERT_EQ(w.run.bars.TimeStep, c.step);
    for (int t = 0; t < 5; ++t)
        w.Timer1_Timer();
    ASSERT_EQ(w.Shape_Lenta(0).height, kTimeLeftHeight - 5 * c.step);
    Act(h, "rn");
    ASSERT_EQ(w.run.Counter(Position), 2);
    w.Timer1_Timer();
    EXPECT_EQ(w.Shape_Lenta(0).height, c.heightAfterMove);
}

INSTANTIATE_TEST_SUITE_P(
    Limits, TimeBarRestartTest,
    ::testing::Values(RestartCase{"per_question", "setting.14 = 1\nsetting.34 = 2\n", 34, 4100 - 34},
                      // 4100 \ 600 = 6, and the bar goes on over the whole test.
                      RestartCase{"whole_test", "setting.14 = 1\nsetting.35 = 10\n", 6, 4100 - 6 * 6}),
    test::CaseName);

struct CloseCase {
    const char* name;
    const char* config;
    int steps;
    float step;
};

class CloseBarTest : public ::testing::TestWithParam<CloseCase> {};

TEST_P(CloseBarTest, AdvancedWhileTheResultsAreWritten) {
    const CloseCase& c = GetParam();
    Harness h;
    h.Load(ValidConfig(QStringLiteral("setting.37 = 1\n") + QString::fromLatin1(c.config)));
    h.Register();
    WindowEvents& w = h.W();
    EXPECT_FALSE(w.Shape_Lenta(5).visible);
    EXPECT_EQ(w.run.bars.CloseStep, c.step);
    h.platform.messages.replies.push_back(Reply::Yes); // message 2: end the test
    w.mnuKrajtest_Click();
    ASSERT_TRUE(w.Ended());
    EXPECT_TRUE(w.Shape_Lenta(5).visible);
    EXPECT_TRUE(w.Shape_Lenta(6).visible);
    EXPECT_EQ(w.run.bars.CloseTicks, c.steps);
    EXPECT_EQ(w.Shape_Lenta(5).left, kCloseLeft + c.steps * c.step);
    EXPECT_EQ(w.Shape_Lenta(5).width, std::max(0.0f, kCloseWidth - c.steps * c.step));
    EXPECT_EQ(w.Shape_Lenta(6).width, kCloseDoneWidth + c.steps * c.step);
}

INSTANTIATE_TEST_SUITE_P(
    Limits, CloseBarTest,
    ::testing::Values(
        // One second: the bar fills in its first step and the other 21 questions add nothing.
        CloseCase{"one_second", "", 1, 6600},
        // Two minutes: 6600 \ 120 = 55, one step for each of the 22 questions.
        CloseCase{"two_minutes", "setting.34 = 2\n", 22, 55}),
    test::CaseName);

} // namespace
} // namespace izpit
