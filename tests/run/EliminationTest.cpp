// The "?" button: which answer is struck out, and what it costs.
#include "run/Elimination.h"
#include "support/Builders.h"

#include <gtest/gtest.h>

namespace izpit {
namespace {

using test::Harness;
using test::ValidConfig;

// One row of the table: a question index, its answer key and the position expected to be struck
// out. Positions count from 1, and 0 means that no wrong answer is left to strike.
struct EliminationCase {
    const char* name;
    int current;
    const char* key; // display order
    int struck;
};

class EliminatedPositionTest : public ::testing::TestWithParam<EliminationCase> {};

// The counter and the key are set directly after registration, so the result doesn't depend on
// which question the run opened with.
TEST_P(EliminatedPositionTest, FromTheContentIndexToAWrongAnswer) {
    Harness h;
    h.Load(ValidConfig());
    h.Register();
    h.W().run.Counters[Current] = static_cast<int16_t>(GetParam().current);
    h.W().run.AnswerKey[GetParam().current] = QString::fromLatin1(GetParam().key);
    EXPECT_EQ(EliminatedPosition(h.W()), GetParam().struck);
}

// The expected values fit a search that starts at ((current - 1) mod 4) + 1 and steps forward,
// wrapping after 4, until the key holds '0'. Index 8 starts at 4, which is correct in "000100", so
// it wraps to 1. Index 5 starts at 1, skips 1 and 2 in "110000" and stops at 3.
INSTANTIATE_TEST_SUITE_P(Keys, EliminatedPositionTest,
                         ::testing::Values(EliminationCase{"index_6", 6, "100000", 2},
                                           EliminationCase{"index_8_wraps", 8, "000100", 1},
                                           EliminationCase{"index_3_wrong_at_once", 3, "010000", 3},
                                           EliminationCase{"two_correct_skips_both", 5, "110000", 3},
                                           EliminationCase{"two_correct_with_wrap", 4, "100100", 2},
                                           EliminationCase{"all_correct_none", 2, "111100", 0}),
                         test::CaseName);

TEST(Elimination, StrikesOutAndRecords) {
    Harness h;
    h.Load(ValidConfig(QStringLiteral("setting.20 = 1\nsetting.3 = 1\nsetting.31 = 6\n")));
    h.Register();
    WindowEvents& w = h.W();
    // The checks below use 6 as a fixed index, so the run must have opened on that question.
    ASSERT_EQ(w.run.Counter(Current), 6);
    // Declining leaves the flag at 0 and the button usable, so the offer can be accepted later.
    h.platform.messages.replies = {Reply::No};
    w.cmdTest_Click(5);
    EXPECT_EQ(w.run.Eliminated[6], 0);
    EXPECT_TRUE(w.cmdTest(5).enabled);
    h.platform.messages.replies = {Reply::Yes};
    w.cmdTest_Click(5);
    const int k = EliminatedPosition(w);
    // k counts from 1 while the key string counts from 0.
    EXPECT_EQ(w.run.AnswerKey[6][k - 1], u'0');
    EXPECT_TRUE(w.Text_otg(k).font.underline);
    EXPECT_FALSE(w.Otgowor_M(k).enabled);
    EXPECT_FALSE(w.cmdTest(5).enabled);
    EXPECT_EQ(w.run.Eliminated[6], 1);
    EXPECT_EQ(w.run.HelpUsed[6][0], u'2');
    // Away and back: the marks are gone, the flag stays, the offer is "1" again.
    h.AnswerCorrectly();
    // Setting 7 is off, so this move works only because the question was answered just before.
    w.cmdTest_Click(4);
    w.cmdTest_Click(3);
    EXPECT_EQ(w.run.Counter(Current), 6);
    EXPECT_FALSE(w.Text_otg(k).font.underline);
    EXPECT_TRUE(w.Otgowor_M(k).enabled);
    EXPECT_EQ(w.run.Eliminated[6], 1);
    EXPECT_EQ(w.run.HelpUsed[6][0], u'1');
}

} // namespace
} // namespace izpit
