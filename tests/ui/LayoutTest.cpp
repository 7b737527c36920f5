// Proportional layout and the bar geometry captured at start-up.
#include "ui/Layout.h"
#include "support/Builders.h"

#include <gtest/gtest.h>

namespace izpit {
namespace {

using test::Harness;
using test::ShippedContent;
using test::ValidConfig;

ContentBundle WithAnswers(int answers) {
    ContentBundle b = ShippedContent();
    QStringList meta = *b.FindList(tables::List_awtori, 0);
    meta[5] = QString::number(answers);
    b.SetList("Text_wyp", "List_awtori", 0, meta);
    return b;
}

struct HelpAreaCase {
    int answers;
    float top;
    float height;
};

class HelpAreaTest : public ::testing::TestWithParam<HelpAreaCase> {};

TEST_P(HelpAreaTest, TakesOverTheUnusedAnswerRows) {
    Harness h(WithAnswers(GetParam().answers));
    h.Load(ValidConfig());
    h.W().Form_Resize(kDesignClientWidth, kDesignClientHeight);
    EXPECT_FLOAT_EQ(h.W().Text_otg(7).top, GetParam().top);
    EXPECT_FLOAT_EQ(h.W().Text_otg(7).height, GetParam().height);
    EXPECT_FLOAT_EQ(h.W().Text_otg(7).left, 3600);
}

INSTANTIATE_TEST_SUITE_P(Answers, HelpAreaTest,
                         ::testing::Values(HelpAreaCase{4, 4440, 2055}, HelpAreaCase{5, 4680, 2055},
                                           HelpAreaCase{6, 4560, 1455}, HelpAreaCase{2, 4440, 2055}));

TEST(Layout, TwiceTheSizeDoublesEveryControlButComboHeights) {
    Harness h;
    h.Load(ValidConfig());
    WindowEvents& w = h.W();
    w.Form_Resize(kDesignClientWidth, kDesignClientHeight);
    std::vector<std::array<float, 4>> before;
    for (int slot = 0; slot < kLayoutSlots; ++slot) {
        const Control& c = LayoutControl(w, slot);
        before.push_back({c.left, c.top, c.width, c.height});
    }
    w.Form_Resize(2 * kDesignClientWidth, 2 * kDesignClientHeight);
    for (int slot = 0; slot < kLayoutSlots; ++slot) {
        SCOPED_TRACE(slot);
        const Control& c = LayoutControl(w, slot);
        EXPECT_NEAR(c.left, 2 * before[slot][0], 0.01);
        EXPECT_NEAR(c.top, 2 * before[slot][1], 0.01);
        EXPECT_NEAR(c.width, 2 * before[slot][2], 0.01);
        const bool combo = slot == 35 || slot == 36;
        EXPECT_NEAR(c.height, combo ? before[slot][3] : 2 * before[slot][3], 0.01);
    }
}

TEST(Layout, ResizeBeforeTheCaptureMovesNothing) {
    Harness h;
    h.W().Form_Resize(2 * kDesignClientWidth, 2 * kDesignClientHeight);
    EXPECT_EQ(h.W().Text_otg(0).left, 1260);
    EXPECT_EQ(h.W().Text_otg(7).top, 4560);
    EXPECT_EQ(h.W().clientWidth, 2 * kDesignClientWidth);
}

TEST(Layout, FrameHiddenBySetting22) {
    for (const auto& [value, optionsVisible] :
         {std::pair{1, true}, std::pair{0, false}, std::pair{2, false}}) {
        Harness h;
        h.Load(ValidConfig(QStringLiteral("setting.22 = %1\n").arg(value)));
        EXPECT_EQ(h.W().Frame(1).visible, optionsVisible) << value;
        EXPECT_EQ(h.W().Frame(2).visible, !optionsVisible) << value;
    }
}

TEST(Layout, BarGeometryAndSteps) {
    Harness h;
    h.Load(ValidConfig());
    const BarState& b = h.W().run.bars;
    EXPECT_EQ(h.W().run.LayoutRow, 42);
    EXPECT_FLOAT_EQ(b.AnswerStep, 272);
    EXPECT_FLOAT_EQ(b.TimeStep, 4100); // a time limit of 1 second
    EXPECT_FLOAT_EQ(b.CloseStep, 6600);
    EXPECT_FLOAT_EQ(b.WhiteHeight, 6000);
    EXPECT_FLOAT_EQ(b.RedTop, 6400);
    EXPECT_FLOAT_EQ(b.TimeUsedTop, 4580);
    EXPECT_FLOAT_EQ(b.CloseLeft, 3720);
    EXPECT_FLOAT_EQ(b.CorrectDrawn, 0);

    Harness timed;
    timed.Load(ValidConfig(QStringLiteral("setting.35 = 20\n")));
    EXPECT_FLOAT_EQ(timed.W().run.bars.TimeStep, 4100 / 1200);
    EXPECT_FLOAT_EQ(timed.W().run.bars.CloseStep, 6600 / 1200);
}

} // namespace
} // namespace izpit
