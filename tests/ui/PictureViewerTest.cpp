// The picture viewer: its scroll ranges, the copy it paints, and the full-size window.
#include "ui/PictureViewer.h"
#include "support/Builders.h"

#include <gtest/gtest.h>

namespace izpit {
namespace {

using test::Harness;
using test::ValidConfig;

// Drives the picture viewer through the window model: a test sets bar values or sizes, calls a
// handler and reads the model's fields back. SetUp loads and registers a new harness for each
// test, so a test starts with the picture of content question 1. The bar values become the source
// offset of the painted copy, and a click shows Test_GraO if the picture does not fit the viewer.
class Viewer : public ::testing::Test {
  protected:
    void SetUp() override {
        h.Load(ValidConfig());
        h.Register(); // content question 1 has a question picture of 5400 × 4950 twips
    }
    Harness h;
};

TEST_F(Viewer, RangesAndTheCopyFollowTheBars) {
    WindowEvents& w = h.W();
    ASSERT_TRUE(w.Picture_T.visible);
    const ContentPicture* picture = h.content.Picture(PictureStore::Test_GraW, 1);
    ASSERT_NE(picture, nullptr);
    const int expectedMax = static_cast<int>(picture->innerWidth - (w.Picture_T.width - 60));
    EXPECT_EQ(w.HScroll_T.max, expectedMax);
    EXPECT_EQ(w.HScroll_T.smallChange, expectedMax / 10);
    EXPECT_EQ(w.HScroll_T.largeChange, expectedMax / 10);
    w.HScroll_T.value = 300;
    w.VScroll_T.value = 120;
    // The width was set by hand, so the ranges must be worked out again here. The step is still a
    // tenth of the range: 10 / 10 = 1.
    w.HScroll_T_Change();
    EXPECT_EQ(w.Picture_T.sourceX, 300);
    EXPECT_EQ(w.Picture_T.sourceY, 120);
    EXPECT_EQ(w.Picture_T.destX, w.VScroll_T.width);
    EXPECT_EQ(w.Picture_T.destY, w.HScroll_T.height);
}

TEST_F(Viewer, SmallDifferencesGiveTenSteps) {
    WindowEvents& w = h.W();
    w.Picture_T.width = h.content.Picture(PictureStore::Test_GraW, 1)->width + 5;
    PrepareViewer(w);
    EXPECT_EQ(w.HScroll_T.max, 10);
    EXPECT_EQ(w.HScroll_T.smallChange, 1);
}

TEST_F(Viewer, FullSizeWindowOnlyWhenThePictureIsLarger) {
    WindowEvents& w = h.W();
    w.Picture_T_Click();
    EXPECT_TRUE(w.Test_GraO.visible);
    EXPECT_EQ(w.Test_GraO.width, 5400 + 150);
    EXPECT_EQ(w.Test_GraO.height, 4950 + 350);
    EXPECT_EQ(h.content.ViewerCanvas().width, 5400);

    // A second harness, because the full-size window of the first is already open.
    Harness wide;
    wide.Load(ValidConfig());
    wide.Register();
    wide.W().Form_Resize(2 * kDesignClientWidth, 2 * kDesignClientHeight); // the viewer now shows it whole
    wide.W().Picture_T_Click();
    EXPECT_FALSE(wide.W().Test_GraO.visible);
    // Larger in one direction only: the window opens.
    wide.W().Picture_T.height = 4000;
    // Only the height is too small now, 4000 against 4950 twips; the width still fits.
    wide.W().Picture_T_Click();
    EXPECT_TRUE(wide.W().Test_GraO.visible);
}

TEST_F(Viewer, NoPictureNoWindow) {
    WindowEvents& w = h.W();
    h.AnswerCorrectly();
    w.cmdTest_Click(4); // content question 2 has no question picture
    EXPECT_FALSE(w.Picture_T.visible);
    EXPECT_EQ(w.run.PictureKind, 0);
    w.Picture_T_Click();
    EXPECT_FALSE(w.Test_GraO.visible);
}

} // namespace
} // namespace izpit
