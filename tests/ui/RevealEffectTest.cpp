// The reveal effect of an explanation picture: which table, the cells, the timers and the end.
#include "ui/RevealEffect.h"
#include "support/Builders.h"

#include <gtest/gtest.h>

namespace izpit {
namespace {

using test::Harness;
using test::ValidConfig;

// Shows the explanations of content question 2 (it has an explanation picture) with effects on.
class Reveal : public ::testing::Test {
  protected:
    void SetUp() override {
        h.Load(ValidConfig(QStringLiteral("setting.5 = 1\nsetting.18 = 1\nsetting.31 = 2\n")));
        h.Register();
        ASSERT_EQ(h.W().run.Counter(Current), 2);
        h.AnswerCorrectly();
        h.W().cmdTest_Click(2);
    }
    Harness h;
};

TEST_F(Reveal, StartsWithTheQuestionsTableAndStopsTheClock) {
    WindowEvents& w = h.W();
    EXPECT_EQ(w.run.CurrentEffect, (w.run.OrderStep * 2 + w.run.OrderOffset) % 30);
    EXPECT_TRUE(w.Picture_T.visible);
    EXPECT_EQ(w.Picture_T.picture, nullptr);
    EXPECT_TRUE(w.Picture_T.cells.empty());
    EXPECT_FALSE(w.Timer1.enabled);
    EXPECT_TRUE(w.Timer2.enabled);
    EXPECT_EQ(w.Timer2.interval, 2);
    EXPECT_EQ(w.run.EffectStep, 1);
    EXPECT_FALSE(w.cmdTest(4).enabled);
    EXPECT_FALSE(w.HScroll_T.enabled);
    EXPECT_FALSE(w.Picture_T.enabled);
    // The one-second clock stands still while the effect runs.
    const int ticks = w.run.TotalTicks;
    w.Timer1_Timer();
    EXPECT_EQ(w.run.TotalTicks, ticks);
}

TEST_F(Reveal, PaintsOneCellATickInTheTablesOrderThenTheWholePicture) {
    WindowEvents& w = h.W();
    const ContentPicture* picture = h.content.Picture(PictureStore::Test_GraO, 2);
    const float cellWidth =
        static_cast<float>(static_cast<int>(std::min(w.Picture_T.width, picture->width)) / 10);
    int peak = 0;
    for (int step = 1; step <= 99; ++step) {
        w.Timer2_Timer();
        peak = std::max(peak, w.Timer2.interval);
        ASSERT_EQ(w.Picture_T.cells.size(), static_cast<std::size_t>(step));
        // The cell of this step is the one the table gives it.
        int cell = -1;
        for (int i = 0; i < 100; ++i)
            if (h.content.Row(tables::Rev_Graf, w.run.CurrentEffect, i).toInt() == step) cell = i;
        EXPECT_EQ(w.Picture_T.cells.back().sourceX, cellWidth * (cell % 10)) << step;
        EXPECT_EQ(w.Picture_T.cells.back().destX, w.VScroll_T.width + cellWidth * (cell % 10)) << step;
        EXPECT_FALSE(w.cmdTest(4).enabled);
    }
    EXPECT_EQ(peak, 102);
    w.Timer2_Timer(); // step 100 ends the effect
    EXPECT_FALSE(w.Timer2.enabled);
    EXPECT_TRUE(w.Timer1.enabled);
    EXPECT_TRUE(w.Picture_T.cells.empty());
    EXPECT_EQ(w.Picture_T.picture, picture);
    EXPECT_TRUE(w.HScroll_T.enabled);
    EXPECT_EQ(w.Timer2.interval, 2); // the first effect ends 2 ms longer than it found the interval (0)
    w.Timer1_Timer();
    EXPECT_TRUE(w.cmdTest(4).enabled);
}

TEST(RevealEffect, NaturalOrderUsesTheQuestionNumber) {
    Harness h;
    h.Load(ValidConfig());
    h.Register();
    for (int q : {1, 2, 29}) {
        h.W().run.Counters[Current] = static_cast<int16_t>(q);
        StartReveal(h.W());
        EXPECT_EQ(h.W().run.CurrentEffect, q % 30) << q;
    }
    h.W().run.Counters[Current] = 30;
    StartReveal(h.W());
    EXPECT_EQ(h.W().run.CurrentEffect, 30);
}

TEST(RevealEffect, OffShowsThePictureAtOnce) {
    Harness h;
    h.Load(ValidConfig(QStringLiteral("setting.5 = 1\nsetting.31 = 2\n")));
    h.Register();
    h.AnswerCorrectly();
    h.W().cmdTest_Click(2);
    EXPECT_EQ(h.W().Timer2.interval, 0); // idle as designed: enabled with interval 0
    EXPECT_EQ(h.W().run.EffectStep, 0);
    EXPECT_EQ(h.W().Picture_T.picture, h.content.Picture(PictureStore::Test_GraO, 2));
}

} // namespace
} // namespace izpit
