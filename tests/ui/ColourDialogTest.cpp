// The colour and font dialog: loading from the appearance table, the sliders and targets, save and cancel.
#include "ui/ColourDialog.h"
#include "support/Builders.h"

#include <gtest/gtest.h>

namespace izpit {
namespace {

using test::Harness;
using test::ValidConfig;

class ColourDialog : public ::testing::Test {
  protected:
    void Start(bool offerTimes = true) {
        QStringList fonts;
        for (int i = 0; i < 18; ++i)
            fonts << QStringLiteral("System %1").arg(i); // never offered
        fonts << QStringLiteral("Liberation Serif");
        if (offerTimes) fonts << QStringLiteral("Times New Roman");
        fonts << QStringLiteral("DejaVu Sans");
        h.platform.fonts.fonts = fonts;
        h.Load(ValidConfig(QStringLiteral("setting.17 = 1\n")));
    }
    QStringList Table() const {
        QStringList rows;
        for (int r = 0; r < 19; ++r)
            rows << h.content.Row(tables::List_font, 1, r);
        return rows;
    }
    void Open(std::function<void(Test_Nach&)> script) {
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
        EXPECT_EQ(d.Label_Cv(3).caption, QStringLiteral("Цвят в 10/16-тичен код = 65 /H41"));
        EXPECT_EQ(d.Text_Cv.backColor, Rgb(18, 70, 30));
    });
    EXPECT_EQ(h.platform.dialogs.runs, 1);
}

TEST_F(ColourDialog, SaveAtOnceRewritesTheTableUnchangedButRows0And1) {
    Start();
    const QStringList before = Table();
    Open([](Test_Nach& w) { Cwiat_Save(w); });
    QStringList after = Table();
    EXPECT_EQ(after[0], QStringLiteral("0"));
    EXPECT_EQ(after[1], QStringLiteral("Times New Roman"));
    for (int r = 2; r < 19; ++r)
        EXPECT_EQ(after[r], before[r]) << r;
    for (int i = 0; i <= 7; ++i)
        EXPECT_EQ(h.W().Text_otg(i).font.name, QStringLiteral("Times New Roman"));
}

TEST_F(ColourDialog, WithoutTheDialogFontRow1BecomesEmpty) {
    Start(false);
    Open([](Test_Nach& w) { Cwiat_Save(w); });
    EXPECT_EQ(Table()[1], QString());
}

TEST_F(ColourDialog, RedTextForTheTextBoxes) {
    Start();
    Open([](Test_Nach& w) {
        Cwiat& d = w.cwiat;
        Cwiat_OptionClick(w, 2);
        d.Slider1(0).value = 255;
        d.Slider1(1).value = 0;
        d.Slider1(2).value = 0;
        Cwiat_SliderScroll(w, 0);
        EXPECT_EQ(d.Text_Cv.foreColor, Rgb(255, 0, 0));
        EXPECT_EQ(d.Label_ST(0).caption, QStringLiteral("255"));
        EXPECT_EQ(d.Label_ST(1).caption, QStringLiteral("0"));
        EXPECT_EQ(d.Label_Cv(3).caption, QStringLiteral("Цвят в 10/16-тичен код = 255 /HFF"));
        Cwiat_Save(w);
    });
    const QStringList t = Table();
    EXPECT_EQ(t.mid(11, 4), (QStringList{"255", "255", "0", "0"}));
    for (int i = 0; i <= 7; ++i)
        EXPECT_EQ(h.W().Text_otg(i).foreColor, Rgb(255, 0, 0)) << i;
}

TEST_F(ColourDialog, EachTargetKeepsItsOwnColour) {
    Start();
    Open([](Test_Nach& w) {
        Cwiat& d = w.cwiat;
        d.Slider1(1).value = 200;
        Cwiat_SliderScroll(w, 1);
        Cwiat_OptionClick(w, 3); // the buttons: RGB(65, 128, 0)
        EXPECT_EQ(d.Slider1(0).value, 65);
        EXPECT_EQ(d.Slider1(1).value, 128);
        Cwiat_OptionClick(w, 0);
        EXPECT_EQ(d.Slider1(1).value, 200);
        Cwiat_Cancel(w);
    });
}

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

TEST_F(ColourDialog, EighteenFontsOrFewerOfferNone) {
    h.platform.fonts.fonts = {QStringLiteral("Times New Roman")};
    h.Load(ValidConfig(QStringLiteral("setting.17 = 1\n")));
    Open([](Test_Nach& w) {
        EXPECT_TRUE(w.cwiat.List_font(0).rows.isEmpty());
        Cwiat_Save(w);
    });
    EXPECT_EQ(Table()[1], QString());
}

} // namespace
} // namespace izpit
