// Proportional layout and the bar geometry captured at start-up.
#include "ui/Layout.h"
#include "support/Builders.h"

#include <gtest/gtest.h>

namespace izpit {
namespace {

using test::Harness;
using test::ShippedContent;
using test::ValidConfig;

// Checks where the controls and bars stand after loading and after the window changes size.
// WithAnswers changes the answer count in a copy of the shipped content, and the tests then load a
// configuration, call Form_Resize and compare positions. Load has to come first, because it
// captures the geometry that a resize scales; one test resizes without it to show that nothing
// moves. Several tests resize to the design size first, so that the larger window has a baseline
// to be compared with.
ContentBundle WithAnswers(int answers) {
    ContentBundle b = ShippedContent();
    // FindList is dereferenced unchecked, so the shipped content must have this list. The copy is
    // edited and then stored back through SetList.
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
    // At the design size the scale is 1, so the expected values can be read as design coordinates.
    h.W().Form_Resize(kDesignClientWidth, kDesignClientHeight);
    EXPECT_FLOAT_EQ(h.W().Text_otg(7).top, GetParam().top);
    EXPECT_FLOAT_EQ(h.W().Text_otg(7).height, GetParam().height);
    EXPECT_FLOAT_EQ(h.W().Text_otg(7).left, 3600);
}

// Six answers keep the design place, 4560 and 1455. With fewer, the box grows by 600 to 2055, and
// two answers give the same area as four.
INSTANTIATE_TEST_SUITE_P(Answers, HelpAreaTest,
                         ::testing::Values(HelpAreaCase{4, 4440, 2055}, HelpAreaCase{5, 4680, 2055},
                                           HelpAreaCase{6, 4560, 1455}, HelpAreaCase{2, 4440, 2055}));

TEST(Layout, TwiceTheSizeDoublesEveryControlButComboHeights) {
    Harness h;
    h.Load(ValidConfig());
    WindowEvents& w = h.W();
    // The baseline is taken after a resize to the design size, not from the bare design values,
    // because loading may already have moved controls such as the help box.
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
        // Slots 35 and 36 are the two combo boxes, whose height stays the same while their place
        // and width still scale.
        const bool combo = slot == 35 || slot == 36;
        EXPECT_NEAR(c.height, combo ? before[slot][3] : 2 * before[slot][3], 0.01);
    }
}

// The new client size is still recorded, although the controls keep their design places.
TEST(Layout, ResizeBeforeTheCaptureMovesNothing) {
    Harness h;
    h.W().Form_Resize(2 * kDesignClientWidth, 2 * kDesignClientHeight);
    EXPECT_EQ(h.W().Text_otg(0).left, 1260);
    EXPECT_EQ(h.W().Text_otg(7).top, 4560);
    EXPECT_EQ(h.W().clientWidth, 2 * kDesignClientWidth);
}

// Exactly one of the two frames shows, and the value 2 counts as off, just like 0.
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
    // A whole number: the 6000 units of the white block shared among 22 questions give 272, with
    // the remainder dropped.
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
    // 20 minutes are 1200 seconds. Both expected values are integer divisions, so the steps are 3
    // and 5, not 3.42 and 5.5.
    EXPECT_FLOAT_EQ(timed.W().run.bars.TimeStep, 4100 / 1200);
    EXPECT_FLOAT_EQ(timed.W().run.bars.CloseStep, 6600 / 1200);
}

// The answers bar after two steps at the design size, then in a window twice as large: every block
// keeps its share of the window, and the next step is a step of the larger window.
TEST(Layout, TheBarsKeepWhatTheyShowWhenTheWindowChangesSize) {
    Harness h;
    h.Load(ValidConfig(QStringLiteral("setting.16 = 1\nsetting.14 = 1\nsetting.35 = 20\n")));
    auto& w = h.W();
    w.Form_Resize(kDesignClientWidth, kDesignClientHeight);
    h.Register();
    // One wrong and one correct answer, each confirmed with button 4, and one timer tick move the
    // blocks off their starting places before the snapshot.
    h.AnswerWrongly();
    w.cmdTest_Click(4);
    h.AnswerCorrectly();
    w.cmdTest_Click(4);
    w.Timer1_Timer();
    std::vector<std::array<float, 4>> before;
    for (int i = 0; i <= 6; ++i) {
        const Shape& s = w.Shape_Lenta(i);
        before.push_back({s.left, s.top, s.width, s.height});
    }
    // Without this the doubling below could pass on untouched blocks and prove nothing about bars
    // in use.
    ASSERT_LT(before[4][3], 6000) << "the white block has not moved";
    // Kept before the resize, which doubles the step in place.
    const float step = w.run.bars.AnswerStep;
    w.Form_Resize(2 * kDesignClientWidth, 2 * kDesignClientHeight);
    for (int i = 0; i <= 6; ++i) {
        SCOPED_TRACE(i);
        const Shape& s = w.Shape_Lenta(i);
        EXPECT_NEAR(s.left, 2 * before[i][0], 0.01);
        EXPECT_NEAR(s.top, 2 * before[i][1], 0.01);
        EXPECT_NEAR(s.width, 2 * before[i][2], 0.01);
        EXPECT_NEAR(s.height, 2 * before[i][3], 0.01);
    }
    EXPECT_FLOAT_EQ(w.run.bars.AnswerStep, 2 * step);
    h.AnswerCorrectly();
    w.cmdTest_Click(4);
    // The third answer must take a step of the new size. With a step of 272 the block loses 544;
    // an unscaled step would leave it 272 too tall.
    EXPECT_NEAR(w.Shape_Lenta(4).height, 2 * (before[4][3] - step), 0.01);
    // The bottom of the bar stays where the design puts it in the larger window.
    EXPECT_NEAR(w.Shape_Lenta(2).top + w.Shape_Lenta(2).height, 2 * 6420, 0.01);
}

} // namespace
} // namespace izpit
