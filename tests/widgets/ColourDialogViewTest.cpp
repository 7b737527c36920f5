// The real colour and font dialog: its sliders, targets and menus drive the dialog model.
#include "ui/widgets/ColourDialogView.h"
#include "support/Builders.h"
#include "ui/ColourDialog.h"

#include <QApplication>
#include <QListWidget>
#include <QMenuBar>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <gtest/gtest.h>

namespace izpit {
namespace {

using test::Harness;
using test::ValidConfig;

// Drives a ColourDialogView with real widget events and checks that each one reaches the cwiat
// model, ending with a save into the content tables. The steps build on each other: the chosen
// target decides which entry the red slider writes, and the save stores what the earlier steps
// changed.
TEST(ColourDialogView, SlidersTargetsAndSave) {
    Harness h;
    QStringList fonts;
    // Names "System 0" to "System 17", which with the two added below make 20 fonts.
    for (int i = 0; i < 18; ++i)
        fonts << QStringLiteral("System %1").arg(i);
    fonts << QStringLiteral("Times New Roman") << QStringLiteral("DejaVu Sans");
    h.platform.fonts.fonts = fonts;
    h.Load(ValidConfig(QStringLiteral("setting.17 = 1\n")));
    Cwiat_Load(h.W());
    // Set by hand because the test builds the dialog itself; the save must turn it back to false.
    h.W().cwiat.open = true;
    ColourDialogView dialog(h.W(), nullptr);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    if (const char* shot = std::getenv("IZPIT_DIALOG_SHOT")) dialog.grab().save(QString::fromLocal8Bit(shot));

    auto* textTarget = dialog.findChild<QRadioButton*>(QStringLiteral("Option1_2"));
    ASSERT_NE(textTarget, nullptr);
    const uint64_t before = h.W().Revision();
    QTest::mouseClick(textTarget, Qt::LeftButton);
    EXPECT_EQ(h.W().cwiat.Target(), 2);
    EXPECT_EQ(h.W().Revision(), before + 1); // the dialog's events are dispatched like the window's
    auto* red = dialog.findChild<QSlider*>(QStringLiteral("Slider1_0"));
    ASSERT_NE(red, nullptr);
    red->setValue(255);
    // With target 2 chosen, red lands in entry 12.
    EXPECT_EQ(h.W().cwiat.RowValues[12], 255);
    auto* sizes = dialog.findChild<QListWidget*>(QStringLiteral("List_font_1"));
    ASSERT_NE(sizes, nullptr);
    EXPECT_EQ(sizes->currentRow(), 4);
    // The list signals only a change of row, so the move from 4 to 6 is what writes size 14.
    sizes->setCurrentRow(6);
    EXPECT_EQ(h.W().cwiat.RowValues[2], 14);
    dialog.Menus()->findChild<QAction*>(QStringLiteral("mnu_zapis"))->trigger();
    EXPECT_FALSE(h.W().cwiat.open);
    EXPECT_FALSE(dialog.isVisible());
    // Entries 2 and 12 of RowValues are read back as text from the same-numbered columns of row 1.
    EXPECT_EQ(h.content.Row(tables::List_font, 1, 2), QStringLiteral("14"));
    EXPECT_EQ(h.content.Row(tables::List_font, 1, 12), QStringLiteral("255"));
}

} // namespace
} // namespace izpit
