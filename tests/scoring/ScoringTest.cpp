// Scoring: the weighted percentage of success, its sign-slot form, the grade word and the "Оцени" button.
#include "scoring/Scoring.h"
#include "messages/MessageCatalogue.h"
#include "support/Builders.h"

#include <gtest/gtest.h>

namespace izpit {
namespace {

using test::Harness;
using test::ValidConfig;

// Four grade rows above the fixed entry 0.
const QString kGradeRows = QStringLiteral("grade = 50 Среден (3.00)\n"
                                          "grade = 65 Добър (4.00)\n"
                                          "grade = 80 Много добър (5.00)\n"
                                          "grade = 90 Отличен (6.00)\n");
// Indexed by entry of the grade scale: 0 is the word ResetGradeBase restores, 1 to 4 follow the
// order of kGradeRows. Changing a grade row means changing the word at the same index here.
const char* const kWords[] = {"Слаб (2.00)", "Среден (3.00)", "Добър (4.00)", "Много добър (5.00)",
                              "Отличен (6.00)"};

// Evaluation on, unanswered questions may be left, the "?" button offered.
QString Regime(int penalty, const QString& extra = QString()) {
    // The penalty is filled in before the rows are joined on, so a percent sign in extra is never
    // taken for a placeholder.
    return QStringLiteral("setting.4 = 1\nsetting.7 = 1\nsetting.20 = 1\nsetting.42 = %1\n").arg(penalty) +
           kGradeRows + extra;
}

// Compares texts, not codes, so two codes with the same wording would be counted together. The
// code must be one that MessageFor has a message for, because the result is dereferenced at once.
int TimesShown(const Harness& h, int code) {
    const QString text = MessageFor(static_cast<uint8_t>(code), h.window->run)->text;
    int n = 0;
    for (const auto& box : h.platform.messages.shown)
        n += box.text == text ? 1 : 0;
    return n;
}

// The answer controls of the question on display (option buttons or check boxes) that are enabled.
int EnabledAnswerControls(Harness& h) {
    WindowEvents& w = h.W();
    int n = 0;
    // Only the kind of control the question uses is looked at. A result equal to AnswerCount means
    // everything can still be changed, and 0 means the question is locked.
    for (int d = 1; d <= w.run.AnswerCount; ++d)
        n += (w.run.SingleAnswer() ? w.Otgowor_E(d).enabled : w.Otgowor_M(d).enabled) ? 1 : 0;
    return n;
}

// What the pupil does at one position, one character each:
//   R right, W wrong, S skipped, X the right mark plus a wrong one, E "?" first and then right.
// A move to the next question follows every character but the last.
void Play(Harness& h, const std::string& acts) {
    for (std::size_t i = 0; i < acts.size(); ++i) {
        switch (acts[i]) {
        case 'R':
            h.AnswerCorrectly();
            break;
        case 'W':
            h.AnswerWrongly();
            break;
        case 'X':
            // The right marks go first; AnswerWrongly then clicks one more position and does not
            // itself clear the earlier marks.
            h.AnswerCorrectly();
            h.AnswerWrongly();
            break;
        case 'E':
            // The reply has to be queued before the click, because the question is asked while the
            // click is being handled.
            h.platform.messages.replies.push_back(Reply::Yes); // message 22: yes, strike one out
            h.W().cmdTest_Click(5);
            h.AnswerCorrectly();
            break;
        case 'S':
            // The message appears on the move after the switch, not here. S therefore belongs
            // before the last position; at the end its reply would stay queued for a later
            // message.
            h.platform.messages.replies.push_back(Reply::Yes);
            break; // message 18: yes, leave it
        default:
            // FAIL returns from Play only, so the calling test carries on with its next statement.
            FAIL() << "unknown act " << acts[i];
        }
        // No move follows the last act, so the window stays on the question just handled: "RRR"
        // makes two moves and ends at position 3.
        if (i + 1 < acts.size()) h.W().cmdTest_Click(4);
    }
}

struct PercentCase {
    const char* name;
    int penalty; // setting 42
    const char* acts;
    int percent;
    // The first character is the sign slot: a space for zero and above, a minus below zero, as in
    // " 70%" and "-3%".
    const char* text;
    int grade; // entry of the grade scale
};

class PercentTest : public ::testing::TestWithParam<PercentCase> {};

// Each case has to reach at least the five mandatory positions. With fewer, message 25 would come
// up and both fields would stay empty, which BelowMandatoryTest covers.
TEST_P(PercentTest, EvaluateAtTheLastPositionReached) {
    const PercentCase& c = GetParam();
    Harness h;
    h.Load(ValidConfig(Regime(c.penalty)));
    h.Register();
    Play(h, c.acts);
    WindowEvents& w = h.W();
    // Stops the case if a move was refused, since the percentage would then be taken over fewer
    // positions than the acts describe.
    ASSERT_EQ(w.run.Counter(Position), static_cast<int>(std::string(c.acts).size()));

    w.cmdTest_Click(1);

    EXPECT_EQ(w.run.Counter(Percent), c.percent);
    EXPECT_EQ(w.Text_Dru(2).text, QString::fromUtf8(c.text));
    EXPECT_EQ(w.Text_Dru(3).text, QString::fromUtf8(kWords[c.grade]));
    EXPECT_TRUE(w.Text_Dru(2).visible);
    EXPECT_TRUE(w.Text_Dru(3).visible);
    EXPECT_EQ(TimesShown(h, 25), 0);
    EXPECT_EQ(TimesShown(h, 24), 0);
}

// Skipped and wrong positions both earn nothing: seven right of ten give 70, which lies between 65
// and 80 and so takes entry 2. A penalty of 30 leaves a struck question 1 - 0.30 = 0.7, or 7
// percent of ten positions; a penalty of 150 leaves 1 - 1.5 = -0.5.
INSTANTIATE_TEST_SUITE_P(
    Runs, PercentTest,
    ::testing::Values(
        PercentCase{"seven_right_one_skipped_two_wrong", 0, "RRRRRRRSWW", 70, " 70%", 2},
        PercentCase{"all_right_at_the_mandatory_count", 0, "RRRRR", 100, " 100%", 4},
        // The whole six-character string is compared: an extra wrong mark earns nothing.
        PercentCase{"right_plus_a_wrong_mark", 0, "RRRRX", 80, " 80%", 3},
        PercentCase{"elimination_with_penalty_30_credits_0_7", 30, "EWWWWWWWWW", 7, " 7%", 0},
        PercentCase{"elimination_with_penalty_0_credits_all", 0, "EWWWWWWWWW", 10, " 10%", 0},
        // 0.7 in single precision plus four: 469.99997 / 5 is floored to 93 (all-double would give 94).
        PercentCase{"single_precision_credit", 30, "ERRRR", 93, " 93%", 4},
        // A credit of -0.5 over twenty positions: -2.5 floors to -3, below every threshold.
        PercentCase{"negative_percentage", 150, "EWWWWWWWWWWWWWWWWWWW", -3, "-3%", 0}),
    test::CaseName);

struct MandatoryCase {
    const char* name;
    const char* acts;
    int backs; // moves back after the acts (going back allowed)
    // The position expected once the moves back are done: eight acts and five moves back end at 3.
    int position;
};

class BelowMandatoryTest : public ::testing::TestWithParam<MandatoryCase> {};

// The current position decides, not the furthest one reached. The second case has been at eight
// but stands at three, and is still treated as below the mandatory count.
TEST_P(BelowMandatoryTest, CountsTheMandatoryPositionsAndLeavesTheFields) {
    const MandatoryCase& c = GetParam();
    Harness h;
    // Setting 3 allows the moves back that the second case depends on.
    h.Load(ValidConfig(Regime(0, QStringLiteral("setting.3 = 1\n"))));
    h.Register();
    Play(h, c.acts);
    for (int i = 0; i < c.backs; ++i)
        h.W().cmdTest_Click(3);
    WindowEvents& w = h.W();
    ASSERT_EQ(w.run.MandatoryCount, 5);
    ASSERT_EQ(w.run.Counter(Position), c.position);
    // The field must be empty beforehand, otherwise finding it empty after the press would not
    // show that the evaluation left it alone.
    ASSERT_TRUE(w.Text_Dru(2).text.isEmpty());

    w.cmdTest_Click(1);

    // Positions 1..5 are counted: three right of five.
    EXPECT_EQ(w.run.Counter(Percent), 60);
    // The percentage is stored even though the pupil gets only the message and no figures.
    EXPECT_EQ(TimesShown(h, 25), 1);
    EXPECT_TRUE(w.Text_Dru(2).text.isEmpty());
    EXPECT_TRUE(w.Text_Dru(3).text.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Runs, BelowMandatoryTest,
                         ::testing::Values(MandatoryCase{"three_reached_all_right", "RRR", 0, 3},
                                           // Counting 1..8 would give 75, counting 1..3 would give 100.
                                           MandatoryCase{"back_from_eight_to_three", "RRRWWRRR", 5, 3}),
                         test::CaseName);

TEST(Evaluate, SilentEvaluationBelowTheMandatoryCountShowsNoMessage) {
    Harness h;
    h.Load(ValidConfig(Regime(0)));
    h.Register();
    Play(h, "RRR");
    // Called directly with true for silent, since the button takes the path that reports message
    // 25. Three right of the five mandatory positions still give 60.
    Evaluate(h.W(), true);
    EXPECT_EQ(h.W().run.Counter(Percent), 60);
    EXPECT_TRUE(h.platform.messages.shown.empty());
    EXPECT_TRUE(h.W().Text_Dru(2).text.isEmpty());
}

struct GradeCase {
    const char* name;
    int percent;
    int grade;
};

class GradeTest : public ::testing::TestWithParam<GradeCase> {};

TEST_P(GradeTest, ThresholdsFiftySixtyFiveEightyNinety) {
    Harness h;
    h.Load(ValidConfig(Regime(0)));
    h.Register();
    WindowEvents& w = h.W();
    // The count leaves out entry 0, so four configured rows give 4 although five words are
    // possible.
    ASSERT_EQ(w.run.grades.count, 4);
    // The percentage is written straight into its 16-bit counter, so the thresholds are tested
    // without playing a run that yields each value.
    w.run.Counters[Percent] = static_cast<int16_t>(GetParam().percent);
    ShowGrade(w);
    EXPECT_EQ(w.Text_Dru(3).text, QString::fromUtf8(kWords[GetParam().grade]));
}

// Each threshold is tried from both sides and belongs to the higher grade: 64 gives entry 1, 65
// gives entry 2. The value -3 lies below even the threshold 0 of entry 0 and still gets that
// entry's word.
INSTANTIATE_TEST_SUITE_P(Percentages, GradeTest,
                         ::testing::Values(GradeCase{"minus_3", -3, 0}, GradeCase{"p0", 0, 0},
                                           GradeCase{"p49", 49, 0}, GradeCase{"p50", 50, 1},
                                           GradeCase{"p64", 64, 1}, GradeCase{"p65", 65, 2},
                                           GradeCase{"p79", 79, 2}, GradeCase{"p80", 80, 3},
                                           GradeCase{"p89", 89, 3}, GradeCase{"p90", 90, 4},
                                           GradeCase{"p100", 100, 4}),
                         test::CaseName);

TEST(Grade, WithoutGradeRowsEveryPercentageIsSlab) {
    Harness h;
    h.Load(ValidConfig(QStringLiteral("setting.4 = 1\n")));
    h.Register();
    WindowEvents& w = h.W();
    ASSERT_EQ(w.run.grades.count, 0);
    for (int percent : {-3, 0, 50, 100}) {
        // All passes expect the same word, so the field is cleared first; a word left from the
        // previous pass would otherwise hide a ShowGrade that wrote nothing.
        w.Text_Dru(3).text.clear();
        w.run.Counters[Percent] = static_cast<int16_t>(percent);
        ShowGrade(w);
        EXPECT_EQ(w.Text_Dru(3).text, QStringLiteral("Слаб (2.00)")) << percent;
    }
}

TEST(Grade, ResetGradeBaseSetsEntryZero) {
    Harness h;
    h.Load(ValidConfig(Regime(0)));
    WindowEvents& w = h.W();
    // Entry 0 is spoilt first, so the checks below can pass only if ResetGradeBase really rewrites
    // both the word and the threshold.
    w.run.grades.words[0] = QStringLiteral("x");
    w.run.grades.thresholds[0] = 7;
    ResetGradeBase(w);
    EXPECT_EQ(w.run.grades.words[0], QStringLiteral("Слаб (2.00)"));
    EXPECT_EQ(w.run.grades.thresholds[0], 0);
    EXPECT_EQ(w.run.grades.words[1], QStringLiteral("Среден (3.00)")); // the configured rows stay
}

// GoogleTest builds a new fixture for every test, so each one starts freshly registered on the
// first question and no answers or messages carry over.
class EvaluateButtonTest : public ::testing::Test {
  protected:
    void SetUp() override {
        h.Load(ValidConfig(Regime(0, QStringLiteral("setting.16 = 1\n"))));
        h.Register();
    }
    Harness h;
};

TEST_F(EvaluateButtonTest, DoesNothingWhileOnlyTheFirstQuestionWasReached) {
    WindowEvents& w = h.W();
    h.AnswerCorrectly();
    ASSERT_EQ(w.run.Counter(MaxReached), 1);
    // Taken before the press, so that comparing it afterwards shows whether the press added any
    // bar calls.
    const int16_t barCalls = w.run.Counter(BarCalls);

    w.cmdTest_Click(1);

    EXPECT_TRUE(h.platform.messages.shown.empty());
    // An evaluation would have stored 20 here, one right of the five mandatory positions.
    EXPECT_EQ(w.run.Counter(Percent), 0);
    EXPECT_EQ(w.run.Counter(BarCalls), barCalls);
    EXPECT_TRUE(w.Text_Dru(2).text.isEmpty());
    EXPECT_EQ(EnabledAnswerControls(h), w.run.AnswerCount);
}

TEST_F(EvaluateButtonTest, UnansweredQuestionGivesMessage24AndNothingElse) {
    WindowEvents& w = h.W();
    h.AnswerCorrectly();
    w.cmdTest_Click(4);
    ASSERT_EQ(w.run.Counter(MaxReached), 2);
    const int16_t barCalls = w.run.Counter(BarCalls);

    w.cmdTest_Click(1);

    // Exactly one message: position 2 is also below the mandatory count, yet message 25 must not
    // follow message 24.
    ASSERT_EQ(h.platform.messages.shown.size(), 1u);
    EXPECT_EQ(TimesShown(h, 24), 1);
    EXPECT_EQ(h.platform.messages.shown[0].flags, MessageFor(24, w.run)->flags);
    EXPECT_EQ(w.run.Counter(Percent), 0); // an evaluation would have found 20
    EXPECT_EQ(w.run.Counter(BarCalls), barCalls);
    EXPECT_EQ(EnabledAnswerControls(h), w.run.AnswerCount);
}

TEST_F(EvaluateButtonTest, LocksTheAnswersOfTheQuestionAtOnce) {
    WindowEvents& w = h.W();
    h.AnswerCorrectly();
    w.cmdTest_Click(4);
    h.AnswerCorrectly();
    // Both checks make sure the controls are open before the press, so the locked state found
    // later is the work of the evaluation.
    ASSERT_EQ(EnabledAnswerControls(h), w.run.AnswerCount);
    ASSERT_TRUE(w.cmdTest(5).enabled);

    w.cmdTest_Click(1);

    // Two right of the five mandatory positions give 40. The question is locked although the run
    // stands below the mandatory count.
    EXPECT_EQ(w.run.Counter(Percent), 40);
    EXPECT_EQ(EnabledAnswerControls(h), 0);
    EXPECT_FALSE(w.cmdTest(5).enabled);
    EXPECT_TRUE(w.Text_otg(7).locked);
}

} // namespace
} // namespace izpit
