// What a screen reader says for the question counter: "Въпрос N от M" for a counter of its own form,
// nothing for any other text there.
#include "ui/Announcements.h"

#include <gtest/gtest.h>

namespace izpit {
namespace {

struct CounterCase {
    const char* counter;
    const char* spoken;
};

class SpokenCounterTest : public ::testing::TestWithParam<CounterCase> {};

TEST_P(SpokenCounterTest, ReadsOnlyItsOwnForm) {
    EXPECT_EQ(SpokenCounter(QString::fromUtf8(GetParam().counter)), QString::fromUtf8(GetParam().spoken))
        << GetParam().counter;
}

INSTANTIATE_TEST_SUITE_P(
    Counters, SpokenCounterTest,
    ::testing::Values(CounterCase{"№3/2/40", "Въпрос 3 от 40"}, CounterCase{"  №12/0/12 ", "Въпрос 12 от 12"},
                      CounterCase{"№ въпрос", ""}, CounterCase{"", ""}, CounterCase{"3/2/40", ""},
                      CounterCase{"№3/2", ""}, CounterCase{"№3/2/40/1", ""}, CounterCase{"№3//40", ""},
                      CounterCase{"№3/2/4a", ""}, CounterCase{"№-3/2/40", ""},
                      CounterCase{"№٣/2/40", ""})); // digits of another script are no question number

} // namespace
} // namespace izpit
