// The colour and font dialog: loading from the appearance table, the sliders and targets, save and cancel.
#include "ui/ColourDialog.h"
#include "support/Builders.h"

#include <gtest/gtest.h>

namespace izpit {
namespace {

using test::Harness;
using test::ValidConfig;

// Drives the colour and font dialog through a Harness and checks what it reads from and writes to
// the appearance table. Start loads a font list and a configuration that enables the menu, Open
// stores a script and clicks that menu, and the script then works the open dialog through its
// handlers. Start, or a Load written out in the test, has to come before Open. Most scripts end in
// Cwiat_Save or Cwiat_Cancel, after which the test compares the table rows, or the window's own
// controls, with what the script did.
class ColourDialog : public ::testing::Test {
  protected:
    // With offerTimes the list has 21 names, of which the dialog offers three; without it there
    // are 20 names and two offered. The names after the fillers are deliberately out of order, so
    // the sorting is exercised too.
    void Start(bool offerTimes = true) {
        QStringList fonts;
        // The count of 18 matters: the dialog passes over that many leading names, so a shorter
        // loop would swallow real fonts and a longer one would let System names into the list.
        for (int i = 0; i < 18; ++i)
            fonts << QStringLiteral("System %1").arg(i); // never offered
        fonts << QStringLiteral("Liberation Serif");
        if (offerTimes) fonts << QStringLiteral("Times New Roman");
        fonts << QStringLiteral("DejaVu Sans");
        h.platform.fonts.fonts = fonts;
        // setting.17 = 1 enables the menu entry that Open clicks; under the plain ValidConfig the
        // click runs no dialog.
        h.Load(ValidConfig(QStringLiteral("setting.17 = 1\n")));
    }
    // Copies the 19 appearance rows in order, so an index into the result is the row number in the
    // table. The copy stays as it was when a later save rewrites the content.
    QStringList Table() const {
        QStringList rows;
        for (int r = 0; r < 19; ++r)
            rows << h.content.Row(tables::List_font, 1, r);
        return rows;
    }
    void Open(std::function<void(Test_Nach&)> script) {
        // The script must be in place before the click, because the dialog runs it while the click
        // is handled.
        h.platform.dialogs.script = std::move(script);
        h.W().mnu_cwiat_fint_Click();
    }
    Harness h;
};

TEST_F(ColourDialog, LoadsFromTheTable) {
    Start();
    Open([](Test_Nach& w) {
        const Cwiat& d = w.cwiat;
        EXPECT_TRUE(d.open);
        EXPECT_EQ(d.List_font(0).rows, (QStringList{"DejaVu Sans", "Liberation Serif", "Times New Roman"}));
        EXPECT_EQ(d.List_font(0).listIndex, 2);
        EXPECT_EQ(d.Text_Cv.font.name, QStringLiteral("Times New Roman"));
        EXPECT_EQ(d.List_font(1).listIndex, 4); // "12"
        EXPECT_EQ(d.Slider1(0).value, 65);      // the window background, RGB(65, 0, 0)
        EXPECT_EQ(d.Label_ST(0).caption, QStringLiteral("65"));
        EXPECT_EQ(d.Target(), 0);
        // The decimal value is red + 256 * green + 65536 * blue, so RGB(65, 0, 0) gives 65, which
        // is 41 in hexadecimal.
        EXPECT_EQ(d.Label_Cv(3).caption, QStringLiteral("Цвят в 10/16-тичен код = 65 /H41"));
        EXPECT_EQ(d.Text_Cv.backColor, Rgb(18, 70, 30));
    });
    EXPECT_EQ(h.platform.dialogs.runs, 1);
}

// A save without any edit still rewrites rows 0 and 1, while rows 2 to 18 must come back exactly
// as they were loaded.
TEST_F(ColourDialog, SaveAtOnceRewritesTheTableUnchangedButRows0And1) {
    Start();
    const QStringList before = Table();
    Open([](Test_Nach& w) { Cwiat_Save(w); });
    QStringList after = Table();
    EXPECT_EQ(after[0], QStringLiteral("0"));
    EXPECT_EQ(after[1], QStringLiteral("Times New Roman"));
    for (int r = 2; r < 19; ++r)
        EXPECT_EQ(after[r], before[r]) << r;
    // The save also reaches the main window: all eight text boxes take the chosen font, not just
    // the table.
    for (int i = 0; i <= 7; ++i)
        EXPECT_EQ(h.W().Text_otg(i).font.name, QStringLiteral("Times New Roman"));
}

TEST_F(ColourDialog, WithoutTheDialogFontRow1BecomesEmpty) {
    Start(false);
    Open([](Test_Nach& w) { Cwiat_Save(w); });
    // The row becomes empty instead of falling back to one of the two fonts still offered. A null
    // QString equals an empty one, so either form passes.
    EXPECT_EQ(Table()[1], QString());
}

TEST_F(ColourDialog, RedTextForTheTextBoxes) {
    Start();
    Open([](Test_Nach& w) {
        Cwiat& d = w.cwiat;
        // The target is picked before the sliders are moved, because a scroll changes the colour
        // of the target then selected.
        Cwiat_OptionClick(w, 2);
        d.Slider1(0).value = 255;
        d.Slider1(1).value = 0;
        d.Slider1(2).value = 0;
        // Assigning a slider value only changes the model; the handler call makes the dialog act
        // on it. One call follows the three assignments, and the preview must then show all three
        // components.
        Cwiat_SliderScroll(w, 0);
        EXPECT_EQ(d.Text_Cv.foreColor, Rgb(255, 0, 0));
        EXPECT_EQ(d.Label_ST(0).caption, QStringLiteral("255"));
        EXPECT_EQ(d.Label_ST(1).caption, QStringLiteral("0"));
        EXPECT_EQ(d.Label_Cv(3).caption, QStringLiteral("Цвят в 10/16-тичен код = 255 /HFF"));
        Cwiat_Save(w);
    });
    const QStringList t = Table();
    // Row 11 holds the text colour as one number and rows 12 to 14 its red, green and blue: 255 +
    // 256 * 0 + 65536 * 0 = 255.
    EXPECT_EQ(t.mid(11, 4), (QStringList{"255", "255", "0", "0"}));
    for (int i = 0; i <= 7; ++i)
        EXPECT_EQ(h.W().Text_otg(i).foreColor, Rgb(255, 0, 0)) << i;
}

TEST_F(ColourDialog, EachTargetKeepsItsOwnColour) {
    Start();
    Open([](Test_Nach& w) {
        Cwiat& d = w.cwiat;
        // No option has been clicked yet, so this changes target 0, the one selected when the
        // dialog opens.
        d.Slider1(1).value = 200;
        Cwiat_SliderScroll(w, 1);
        Cwiat_OptionClick(w, 3); // the buttons: RGB(65, 128, 0)
        EXPECT_EQ(d.Slider1(0).value, 65);
        EXPECT_EQ(d.Slider1(1).value, 128);
        // Going back must bring up the edited 200, not the green value from the table, although
        // nothing has been saved.
        Cwiat_OptionClick(w, 0);
        EXPECT_EQ(d.Slider1(1).value, 200);
        Cwiat_Cancel(w);
    });
}

// Edits both a colour and a size before cancelling, so neither kind of pending change may leak
// into the table or the window.
TEST_F(ColourDialog, CancelChangesNothing) {
    Start();
    const QStringList before = Table();
    Open([](Test_Nach& w) {
        w.cwiat.Slider1(2).value = 255;
        Cwiat_SliderScroll(w, 2);
        Cwiat_SizeListClick(w, 6);
        Cwiat_Cancel(w);
    });
    EXPECT_EQ(Table(), before);
    EXPECT_EQ(h.W().Text_otg(0).backColor, Rgb(18, 70, 30));
    EXPECT_FALSE(h.W().cwiat.open);
}

TEST_F(ColourDialog, DisabledMenuOpensNothing) {
    h.Load(ValidConfig());
    h.W().mnu_cwiat_fint_Click();
    EXPECT_EQ(h.platform.dialogs.runs, 0);
}

// A case-sensitive sort would put "DejaVu Sans" before "aakar", since capitals have lower
// character codes than small letters. Index 4 shows that the selection follows Times New Roman to
// its sorted place.
TEST_F(ColourDialog, FontsAreSortedAlphabeticallyWhateverTheirCase) {
    QStringList fonts;
    for (int i = 0; i < 18; ++i)
        fonts << QStringLiteral("System %1").arg(i);
    fonts << QStringLiteral("Liberation Serif") << QStringLiteral("aakar")
          << QStringLiteral("Times New Roman") << QStringLiteral("DejaVu Sans")
          << QStringLiteral("cantarell");
    h.platform.fonts.fonts = fonts;
    h.Load(ValidConfig(QStringLiteral("setting.17 = 1\n")));
    Open([](Test_Nach& w) {
        EXPECT_EQ(w.cwiat.List_font(0).rows,
                  (QStringList{"aakar", "cantarell", "DejaVu Sans", "Liberation Serif", "Times New Roman"}));
        EXPECT_EQ(w.cwiat.List_font(0).listIndex, 4);
    });
}

// The font in use is the one name installed, yet it falls within the first 18 and is not offered,
// so a save leaves row 1 empty.
TEST_F(ColourDialog, EighteenFontsOrFewerOfferNone) {
    h.platform.fonts.fonts = {QStringLiteral("Times New Roman")};
    h.Load(ValidConfig(QStringLiteral("setting.17 = 1\n")));
    Open([](Test_Nach& w) {
        EXPECT_TRUE(w.cwiat.List_font(0).rows.isEmpty());
        Cwiat_Save(w);
    });
    EXPECT_EQ(Table()[1], QString());
}

// A size chosen in the dialog reaches every text the pupil reads, each in proportion to its design
// size; the largest size doubles them, and the design size brings each back exactly.
struct SizeCase {
    const char* name;
    const char* row; // the size list's entry chosen
    // Equal to the chosen size, as the boxes are 12 points at design. The other sizes follow as
    // chosen / 12 * design size: 18 / 12 * 11.25 = 16.875 for the name field.
    float boxes;     // the text boxes
    float name_;     // the name field, 11.25 points at design
    float status;    // the other fields, the class lists, the buttons and the clock, 12 at design
    float eliminate; // the "?" button, 24 points at design
};

// Takes Start and Open from the fixture. WithParamInterface is used because TestWithParam would
// bring in a second ::testing::Test base.
class SizeChoice : public ColourDialog, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(SizeChoice, ReachesEveryTextInProportion) {
    const SizeCase& c = GetParam();
    Start();
    // If each save scaled the current sizes instead of the design sizes, 24, 9 and 12 would
    // multiply to 2 * 0.75 * 1 = 1.5 and leave the boxes at 18 points instead of 12.
    for (const char* row : {"24", "9", c.row}) // a size chosen before does not stay in the others
        Open([row](Test_Nach& w) {
            const int at = static_cast<int>(w.cwiat.List_font(1).rows.indexOf(QString::fromLatin1(row)));
            // indexOf gives -1 for an unknown size. The ASSERT leaves just this lambda, so nothing
            // is clicked or saved for that row and the outer loop goes on.
            ASSERT_GE(at, 0) << row;
            Cwiat_SizeListClick(w, at);
            Cwiat_Save(w);
        });
    const Test_Nach& w = h.W();
    for (int i = 0; i <= 7; ++i)
        EXPECT_FLOAT_EQ(w.Text_otg(i).font.size, c.boxes) << i;
    EXPECT_FLOAT_EQ(w.Text_Dru(0).font.size, c.name_);
    for (int i = 1; i <= 4; ++i)
        EXPECT_FLOAT_EQ(w.Text_Dru(i).font.size, c.status) << i;
    for (int i = 0; i <= 1; ++i)
        EXPECT_FLOAT_EQ(w.klas(i).font.size, c.status) << i;
    for (int i = 0; i <= 4; ++i)
        EXPECT_FLOAT_EQ(w.cmdTest(i).font.size, c.status) << i;
    EXPECT_FLOAT_EQ(w.cmdTest(5).font.size, c.eliminate);
    EXPECT_FLOAT_EQ(w.Label1(0).font.size, c.status);
    EXPECT_FLOAT_EQ(w.textScale, c.boxes / 12);
    EXPECT_TRUE(w.cmdTest(5).font.bold); // only the size changes
}

INSTANTIATE_TEST_SUITE_P(Sizes, SizeChoice,
                         ::testing::Values(SizeCase{"largest", "24", 24, 22.5f, 24, 48},
                                           SizeCase{"design", "12", 12, 11.25f, 12, 24},
                                           SizeCase{"smallest", "8", 8, 7.5f, 8, 16},
                                           SizeCase{"between", "18", 18, 16.875f, 18, 36}),
                         test::CaseName);

TEST_F(ColourDialog, TheSizeListReachesTwiceTheDesignSize) {
    Start();
    Open([](Test_Nach& w) {
        const QStringList& sizes = w.cwiat.List_font(1).rows;
        EXPECT_EQ(sizes.first(), QStringLiteral("8"));
        EXPECT_EQ(sizes.last(), QStringLiteral("24"));
        // Compared as numbers, because as text "24" would sort before "8".
        for (int i = 1; i < sizes.size(); ++i)
            EXPECT_LT(sizes[i - 1].toInt(), sizes[i].toInt()) << i;
        Cwiat_Cancel(w);
    });
}

} // namespace
} // namespace izpit
