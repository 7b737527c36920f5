// Both clipboards of the desktop are emptied by the guards; the mouse selection stays empty while they hold.
#include "support/Builders.h"
#include "ui/widgets/WidgetServices.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace izpit {
namespace {

// Checks which clipboard modes get cleared, and when, without touching the real clipboard's
// contents. FakeModes answers the two selection questions from plain fields and records each Clear
// call in order. Two tests call WidgetClipboard directly; the parameterised one builds a
// SelectionGuard over the same fake and raises the clipboard's selectionChanged signal by hand.
class FakeModes : public ClipboardModes {
  public:
    bool HasSelection() const override { return hasSelection; }
    bool OwnsSelection() const override { return ownsSelection; }
    void Clear(QClipboard::Mode mode) override { cleared.push_back(mode); }
    bool hasSelection = true;
    bool ownsSelection = true;
    std::vector<QClipboard::Mode> cleared;
};

TEST(WidgetClipboard, EmptiesTheClipboardAndTheMouseSelection) {
    FakeModes modes;
    WidgetClipboard clipboard(modes);
    clipboard.Clear();
    // Vector equality covers order and count: Clipboard first, then Selection, each cleared once.
    EXPECT_EQ(modes.cleared, (std::vector{QClipboard::Clipboard, QClipboard::Selection}));
}

TEST(WidgetClipboard, WithoutAMouseSelectionOnlyTheClipboard) {
    FakeModes modes;
    modes.hasSelection = false;
    WidgetClipboard clipboard(modes);
    clipboard.Clear();
    EXPECT_EQ(modes.cleared, std::vector{QClipboard::Clipboard});
}

struct SelectionCase {
    const char* name;
    const char* settings;
    bool hasSelection;
    bool ownsSelection;
    bool withdrawn;
};

class SelectionGuardTest : public ::testing::TestWithParam<SelectionCase> {};

// The guard follows setting 13 of the loaded configuration, as the program wires it.
TEST_P(SelectionGuardTest, ANewSelectionIsWithdrawnOnlyWhileTheGuardsHold) {
    const SelectionCase& c = GetParam();
    test::Harness h;
    h.Load(test::ValidConfig(QString::fromLatin1(c.settings)));
    FakeModes modes;
    modes.hasSelection = c.hasSelection;
    modes.ownsSelection = c.ownsSelection;
    // The predicate holds h by reference, so h is declared before the guard and outlives it. With
    // setting.13 = 1, CopyAllowed() is true, the predicate gives false and nothing is cleared.
    SelectionGuard guard(modes, [&h] { return !h.W().run.settings.CopyAllowed(); });
    emit QApplication::clipboard()->selectionChanged(); // what a text box's new selection raises
    // The empty vector spells out its element type because there is no element to deduce it from.
    EXPECT_EQ(modes.cleared,
              c.withdrawn ? std::vector{QClipboard::Selection} : std::vector<QClipboard::Mode>{});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SelectionGuardTest,
    ::testing::Values(SelectionCase{"guards_on_own_text", "", true, true, true},
                      SelectionCase{"copy_allowed", "setting.13 = 1\n", true, true, false},
                      SelectionCase{"another_programs_selection", "", true, false, false},
                      SelectionCase{"platform_without_selection", "", false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace izpit
