// The guards against copying, on the window model.
#include "support/Builders.h"

#include <gtest/gtest.h>

namespace izpit {
namespace {

using test::Harness;
using test::ValidConfig;

// Checks how the window model hinders copying: Ctrl or a mouse press cuts the selection in the
// focused text box to one character, and Ctrl or the right button empties the clipboard. Each test
// sets selections and focusedControl by hand, calls the event handler directly and reads the
// selection and the clipboard's count of clears.
struct CutCase {
    const char* name;
    int selStart;
    int selLength;
    int expectedLength;
};

class CtrlCutTest : public ::testing::TestWithParam<CutCase> {};

// The expected length is the smaller of the old length and 1, so ten characters become one while a
// bare caret stays at 0. The start must not move.
TEST_P(CtrlCutTest, SelectionBecomesOneCharacterAtItsStart) {
    Harness h;
    h.Load(ValidConfig());
    TextBox& question = h.W().Text_otg(0);
    // Ten characters make 9 the start of the last one and 10 the caret position after it, the two
    // edge cases below.
    question.text = QStringLiteral("0123456789");
    question.selStart = GetParam().selStart;
    question.selLength = GetParam().selLength;
    h.W().focusedControl = question.ObjectName();
    h.W().Form_KeyDown(17, 2);
    EXPECT_EQ(question.selStart, GetParam().selStart);
    EXPECT_EQ(question.selLength, GetParam().expectedLength);
    EXPECT_EQ(h.platform.clipboard.clears, 1);
}

INSTANTIATE_TEST_SUITE_P(Selections, CtrlCutTest,
                         ::testing::Values(CutCase{"ten_selected", 0, 10, 1}, CutCase{"caret_only_stays_a_caret", 3, 0, 0},
                                           CutCase{"at_the_end", 10, 0, 0}, CutCase{"one_selected", 9, 1, 1}),
                         test::CaseName);

TEST(InputGuards, CtrlOnAButtonOnlyEmptiesTheClipboard) {
    Harness h;
    h.Load(ValidConfig());
    h.W().Text_otg(0).selLength = 5;
    // With the focus on a button, no text box may be cut, even one that still has a selection.
    h.W().focusedControl = h.W().cmdTest(0).ObjectName();
    h.W().Form_KeyDown(17, 2);
    EXPECT_EQ(h.W().Text_otg(0).selLength, 5);
    EXPECT_EQ(h.platform.clipboard.clears, 1);
    h.W().Form_KeyDown(67, 2); // the C of Ctrl+C passes unchanged
    EXPECT_EQ(h.platform.clipboard.clears, 1);
}

TEST(InputGuards, MouseOnATextBoxCutsTheFocusedSelection) {
    Harness h;
    h.Load(ValidConfig());
    WindowEvents& w = h.W();
    w.Text_otg(3).selLength = 4;
    w.Text_Dru(0).text = QStringLiteral("Иван Петров");
    w.Text_Dru(0).selLength = 6;
    w.focusedControl = w.Text_Dru(0).ObjectName();
    // The click lands on box 3 but the focus is in the name field, and it is the focused field
    // that shrinks from 6 to 1.
    w.Text_otg_MouseDown(3, 1, 0, 10, 10);
    EXPECT_EQ(w.Text_Dru(0).selLength, 1);
    EXPECT_EQ(h.platform.clipboard.clears, 0); // only the right button empties it
    w.Text_otg_MouseDown(3, 2, 0, 10, 10);
    EXPECT_EQ(h.platform.clipboard.clears, 1);
    w.Text_otg_MouseDown(3, 4, 0, 10, 10);
    EXPECT_EQ(h.platform.clipboard.clears, 1);
}

TEST(InputGuards, RightClickOnTheBackgroundWhateverSetting13Says) {
    for (int setting13 : {0, 1}) {
        // A fresh Harness for each value keeps the count of clears at the one right click made
        // here.
        Harness h;
        h.Load(ValidConfig(QStringLiteral("setting.13 = %1\n").arg(setting13)));
        h.W().Form_MouseDown(1, 0, 500, 500);
        EXPECT_EQ(h.W().pendingPopup.menu, nullptr);
        h.W().Form_MouseDown(2, 0, 500, 600);
        EXPECT_EQ(h.W().pendingPopup.menu, &h.W().mnu_help);
        // x and y differ, 500 and 600, so swapping them would show.
        EXPECT_EQ(h.W().pendingPopup.y, 600);
        EXPECT_EQ(h.platform.clipboard.clears, 1);
    }
}

} // namespace
} // namespace izpit
