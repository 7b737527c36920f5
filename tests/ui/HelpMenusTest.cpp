// The texts of the Help menu: the content lists and the regime in plain words.
#include "support/Builders.h"

#include <gtest/gtest.h>

namespace izpit {
namespace {

using test::Harness;
using test::ValidConfig;

// Checks the texts that the Help menu commands put into text box 7. The regime cases load a
// configuration from settings lines, click the menu entry and compare the whole text, while the
// list test builds its expectations from the rows of the loaded content. Each command replaces
// what the one before it left in the box, so the text is checked straight after every click.
struct RegimeCase {
    const char* name;
    const char* settings;
    // Every case fills all eight entries; a shorter list would leave null pointers, which fromUtf8
    // turns into extra empty lines in the expected text.
    const char* lines[8];
};

class RegimeTest : public ::testing::TestWithParam<RegimeCase> {};

TEST_P(RegimeTest, PlainWords) {
    Harness h;
    h.Load(ValidConfig(QString::fromUtf8(GetParam().settings)));
    h.W().mnu_Revim_na_Test_Click();
    // The text opens with a line holding a single space, so nine pieces are joined and no line
    // break follows the last.
    QStringList expected{QStringLiteral(" ")};
    for (const char* line : GetParam().lines)
        expected << QString::fromUtf8(line);
    EXPECT_EQ(h.W().Text_otg(7).text, expected.join(QStringLiteral("\r\n")));
}

// The last case gives its switches the value 2 and expects the same lines as the first, so a
// switch counts as on when it equals 1, not whenever it is nonzero. setting.32 is a number, not a
// switch: 12 appears in the last line, where 5 stands without it.
INSTANTIATE_TEST_SUITE_P(
    Regimes, RegimeTest,
    ::testing::Values(
        RegimeCase{
            "quiet",
            "",
            {"Режимът на теста в момента е:", "   - статичен - без промяна поредността на въпроси/отговори",
             "   - многовариантен отговор", "   - без възможност за връщане към предходен въпрос",
             "   - затворен тест", "   - оценяващ", "     Броят въпроси в теста е 22",
             "     Минималният брой въпроси, на който задължително трябва да отговорите е  5"}},
        RegimeCase{
            "everything_on",
            "setting.1 = 1\nsetting.22 = 1\nsetting.3 = 1\nsetting.21 = 1\nsetting.6 = 1\nsetting.32 = 12\n",
            {"Режимът на теста в момента е:", "   - динамичен  - с промяна поредността на въпроси/отговори",
             "   - едновариантен отговор", "   - с възможност за връщане към предходен въпрос",
             "   - полуотворен тест - задължително се въвежда текст за аргументиране на отговора",
             "   - обучаващ и оценяващ", "     Броят въпроси в теста е 22",
             "     Минималният брой въпроси, на който задължително трябва да отговорите е  12"}},
        RegimeCase{
            "twos_read_as_off",
            "setting.2 = 2\nsetting.3 = 2\nsetting.6 = 2\nsetting.21 = 2\nsetting.22 = 2\n",
            {"Режимът на теста в момента е:", "   - статичен - без промяна поредността на въпроси/отговори",
             "   - многовариантен отговор", "   - без възможност за връщане към предходен въпрос",
             "   - затворен тест", "   - оценяващ", "     Броят въпроси в теста е 22",
             "     Минималният брой въпроси, на който задължително трябва да отговорите е  5"}}),
    test::CaseName);

TEST(HelpLists, GeneralAndListTexts) {
    Harness h;
    h.Load(ValidConfig());
    WindowEvents& w = h.W();
    w.mnu_help_Ochakw_rez_Click();
    QString intro = QStringLiteral(" ");
    // Unlike the regime text, the first row follows the opening space directly and every row, the
    // last included, ends in a line break.
    for (int r = 0; r < h.content.RowCount(tables::Text_wyp, 0); ++r)
        intro += h.content.Row(tables::Text_wyp, 0, r) + QStringLiteral("\r\n");
    EXPECT_EQ(w.Text_otg(7).text, intro);
    w.mnu_help_dopuln_pomosh_Click();
    EXPECT_TRUE(
        w.Text_otg(7).text.startsWith(QStringLiteral(" ") + h.content.Row(tables::Text_Opis, 0, 0) + "\r\n"));
    w.mnu_help_Za_Test_Click();
    // Here a line break comes between the space and the first row. Only the start of the text is
    // compared.
    EXPECT_TRUE(
        w.Text_otg(7).text.startsWith(QStringLiteral(" \r\n") + h.content.Row(tables::List_awtori, 1, 0)));
}

} // namespace
} // namespace izpit
