// The question and answer orders drawn at registration.
#include "presentation/QuestionOrder.h"
#include "model/QuestionMapping.h"
#include "support/Builders.h"
#include "ui/RevealEffect.h"

#include <gtest/gtest.h>
#include <set>

namespace izpit {
namespace {

using test::Harness;
using test::ValidConfig;

// A draw from 1 to n of the value u is int(n·u + 1); these give exact draws.
float ForDraw(int value, int n) {
    return (static_cast<float>(value) - 0.5f) / static_cast<float>(n);
}

TEST(QuestionOrder, ScriptedDrawsGiveAKnownOrder) {
    Harness h;
    h.Load(ValidConfig(QStringLiteral("setting.1 = 1\nsetting.2 = 1\n")));
    auto& r = h.platform.random.values;
    r = {ForDraw(2, 10), ForDraw(5, 10), ForDraw(9, 10)}; // warm-up: n = 2, then two discarded draws
    // Answer order: draws from 1..100 taken mod 5: 3, 3 again (rejected), 0 (rejected), 1, 4, 2.
    for (int v : {3, 8, 5, 1, 4, 2})
        r.push_back(ForDraw(v, 100));
    r.push_back(ForDraw(4, 10)); // offset: prime 4 = 7
    r.push_back(ForDraw(1, 10)); // step: prime 1 = 2 divides 22, draw again
    r.push_back(ForDraw(2, 10)); // step: prime 2 = 3
    h.Register();
    EXPECT_EQ(h.platform.random.reseeds, 1);
    EXPECT_EQ(h.W().run.AnswerOrder, QStringLiteral("3142"));
    EXPECT_EQ(h.W().run.OrderOffset, 7);
    EXPECT_EQ(h.W().run.OrderStep, 3);
    EXPECT_TRUE(h.platform.random.values.empty());
    EXPECT_EQ(h.W().run.Counter(Current), (3 * 1 + 7) % 22);
}

TEST(QuestionOrder, Reordering) {
    RunRecord run;
    run.AnswerCount = 4;
    run.AnswerOrder = QStringLiteral("3142");
    EXPECT_EQ(Reorder(run, QStringLiteral("0010000"), QStringLiteral("1")), QStringLiteral("100000"));
    EXPECT_EQ(Reorder(run, QStringLiteral("100000"), QStringLiteral("0")), QStringLiteral("001000"));
    EXPECT_EQ(Reorder(run, QStringLiteral("0101"), QStringLiteral("1")), QStringLiteral("001100"));
}

struct OrderCase {
    const char* name;
    int questions;
    const char* settings;
    std::vector<int> firstPositions; // content indices of positions 1, 2, ...
};

class FixedOrderTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(FixedOrderTest, ContentOrderFromTheFirstQuestion) {
    Harness h;
    h.Load(ValidConfig(QString::fromLatin1(GetParam().settings)));
    h.Register();
    for (std::size_t i = 0; i < GetParam().firstPositions.size(); ++i)
        EXPECT_EQ(ContentIndexOf(h.W().run, static_cast<int>(i) + 1), GetParam().firstPositions[i]) << i;
    EXPECT_EQ(h.W().run.AnswerOrder, QStringLiteral("1234"));
}

INSTANTIATE_TEST_SUITE_P(
    Settings, FixedOrderTest,
    ::testing::Values(OrderCase{"static", 22, "", {1, 2, 3, 4, 5}},
                      OrderCase{
                          "start_at_5_even_when_shuffled", 22, "setting.1 = 1\nsetting.31 = 5\n", {5, 6, 7}},
                      OrderCase{"start_at_3", 22, "setting.31 = 3\n", {3, 4, 5}},
                      OrderCase{"start_beyond_the_end_wraps", 22, "setting.31 = 300\n", {14, 15, 16}}),
    test::CaseName);

struct OffsetCase {
    const char* name;
    int firstQuestion; // setting 31
    int offset;        // OrderOffset
    int firstShown;    // content index at position 1, 22 questions
};

class FirstQuestionOffset : public ::testing::TestWithParam<OffsetCase> {};

// The offset keeps the setting whenever it fits its 8-bit field, so that the reveal effect chosen
// from it is the one of that offset; the question order is the same either way.
TEST_P(FirstQuestionOffset, IsTheSettingLessOneUnlessItDoesNotFit) {
    const OffsetCase& c = GetParam();
    Harness h;
    h.Load(ValidConfig(QStringLiteral("setting.31 = %1\n").arg(c.firstQuestion)));
    h.Register();
    const RunRecord& run = h.W().run;
    EXPECT_EQ(run.OrderStep, 1);
    EXPECT_EQ(run.OrderOffset, c.offset);
    EXPECT_EQ(ContentIndexOf(run, 1), c.firstShown);
    StartReveal(h.W());
    const int effect = (run.Counter(Current) + c.offset) % 30;
    EXPECT_EQ(run.CurrentEffect, effect == 0 ? 30 : effect);
}

INSTANTIATE_TEST_SUITE_P(Settings, FirstQuestionOffset,
                         ::testing::Values(OffsetCase{"second", 2, 1, 2},
                                           OffsetCase{"beyond_the_count", 25, 24, 3},
                                           OffsetCase{"largest_that_fits", 256, 255, 14},
                                           OffsetCase{"beyond_the_field", 300, 13, 14}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QuestionOrder, StartAt3WrapsAround) {
    Harness h;
    h.Load(ValidConfig(QStringLiteral("setting.31 = 3\n")));
    h.Register();
    EXPECT_EQ(ContentIndexOf(h.W().run, 20), 22);
    EXPECT_EQ(ContentIndexOf(h.W().run, 21), 1);
    EXPECT_EQ(ContentIndexOf(h.W().run, 22), 2);
}

// Every draw sequence gives one-to-one orders: try many seeds of a simple generator.
TEST(QuestionOrder, EveryShuffledOrderIsOneToOne) {
    for (int seed = 1; seed <= 300; ++seed) {
        Harness h;
        h.Load(ValidConfig(QStringLiteral("setting.1 = 1\nsetting.2 = 1\n")));
        uint32_t x = static_cast<uint32_t>(seed) * 2654435761u;
        for (int i = 0; i < 400; ++i) {
            x = x * 1664525u + 1013904223u;
            h.platform.random.values.push_back(static_cast<float>(x >> 8) / 16777216.0f);
        }
        h.Register();
        const RunRecord& run = h.W().run;
        std::set<int> seen;
        for (int p = 1; p <= run.QuestionCount; ++p)
            seen.insert(ContentIndexOf(run, p));
        ASSERT_EQ(seen.size(), 22u) << seed;
        EXPECT_NE(22 % run.OrderStep, 0) << seed;
        QString sorted = run.AnswerOrder;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(sorted, QStringLiteral("1234")) << seed;
    }
}

} // namespace
} // namespace izpit
