// Start-up: from the content and a valid configuration to the waiting state before registration.
#include "content/ContentBundle.h"
#include "support/Builders.h"

#include <gtest/gtest.h>

namespace izpit {
namespace {

using test::Harness;
using test::ShippedContent;
using test::ValidConfig;

// Each test gets its own window, loaded but not registered, so the checks see the state that
// start-up alone leaves behind.
class StartedShippedTest : public ::testing::Test {
  protected:
    void SetUp() override { h.Load(ValidConfig()); }
    Harness h;
};

TEST_F(StartedShippedTest, ReachesTheWaitingState) {
    Test_Nach& w = h.W();
    ASSERT_FALSE(w.Ended());
    EXPECT_TRUE(h.platform.messages.shown.empty());
    EXPECT_EQ(w.run.TestId, QStringLiteral("QV_TAKE3"));
    EXPECT_EQ(w.run.QuestionCount, 22);
    EXPECT_EQ(w.run.AnswerCount, 4);
    EXPECT_EQ(w.run.ConfigPath, QStringLiteral("\\TEST\\QV_TAKE3.CFG"));
    EXPECT_EQ(w.run.MarkerPath, QStringLiteral("\\TEST\\QV_TAKE3.0AS"));
    // The caption is the first metadata row with the version joined directly to it; nothing is put
    // between the two.
    EXPECT_EQ(w.caption, h.content.Row(tables::List_awtori, 0, 0) + QStringLiteral("Версия 1.36"));
    EXPECT_EQ(w.awtor_T.caption, h.content.Row(tables::List_awtori, 0, 2));
    // 2 stands for the fixed disk that the harness uses by default; a network drive gives 3, as
    // DriveNoticeOffAFixedDisk shows.
    EXPECT_EQ(w.run.DriveType(), 2);
    EXPECT_EQ(w.run.ControlBounds[1], 7);
    EXPECT_EQ(w.run.ControlBounds[9], 2);
    EXPECT_EQ(w.run.EffectCount, 30);
    EXPECT_EQ(w.run.Counter(Current), 0);
    EXPECT_TRUE(w.keyPreview);
    EXPECT_EQ(w.Frame(1).height, 2080 * 4);
    // The marker file is created by start-up and held open with nothing written to it. Leaving
    // before registration has to delete it again.
    EXPECT_TRUE(h.platform.files.MarkerOpen());
    EXPECT_EQ(h.platform.TestFileSize(QStringLiteral("QV_TAKE3.0AS")), 0);
}

TEST_F(StartedShippedTest, ShowsWhatAPupilSeesBeforeRegistration) {
    Test_Nach& w = h.W();
    EXPECT_EQ(w.Text_otg(0).text, QStringLiteral("Тук се изписва текстът на задавания въпрос\r\n"));
    EXPECT_EQ(w.Text_otg(4).text, QStringLiteral("Тук се изписва текстът на 4-тия възможен отговор\r\n"));
    // Index 0 is the question and 1 to 4 are the answers of this four-answer test.
    for (int i = 0; i <= 4; ++i)
        EXPECT_TRUE(w.Text_otg(i).visible) << i;
    // Fields 5 and 6 have no answer to show. Both kinds of answer control are checked, because a
    // question uses either option buttons or check boxes.
    for (int i = 5; i <= 6; ++i) {
        EXPECT_FALSE(w.Text_otg(i).visible) << i;
        EXPECT_FALSE(w.Otgowor_E(i).visible) << i;
        EXPECT_FALSE(w.Otgowor_M(i).visible) << i;
    }
    // The general instructions: a space, then every row on a line of its own.
    QString general = QStringLiteral(" ");
    // Built from the content, so rewording the instructions does not break the test. The line
    // break goes before each row, so the text ends without one.
    for (int r = 0; r < h.content.RowCount(tables::List_awtori, 1); ++r)
        general += QStringLiteral("\r\n") + h.content.Row(tables::List_awtori, 1, r);
    EXPECT_EQ(w.Text_otg(7).text, general);
    EXPECT_EQ(w.Text_Dru(4).text,
              QStringLiteral("/Трябва да се въведат Име, презиме, фамилия;    №;    клас/"));
    for (const auto& s : w.Shape_Lenta)
        EXPECT_FALSE(s.visible);
    for (const auto& l : w.Label1)
        EXPECT_FALSE(l.visible);
    EXPECT_FALSE(w.Picture_T.visible);
    EXPECT_FALSE(w.cmdTest(5).visible);
    // Only the registration button works at this point; buttons 1 to 4 stay disabled while the
    // window waits.
    EXPECT_TRUE(w.cmdTest(0).enabled);
    for (int i = 1; i <= 4; ++i)
        EXPECT_FALSE(w.cmdTest(i).enabled);
    // Visibility and enabling are separate properties: these items are hidden but not disabled.
    for (MenuItem* m : {&w.mnu_help_dopuln_wypros, &w.mnu_Test_Dis_OtgoworiN, &w.mnu_help_dopuln_pomoshN}) {
        EXPECT_FALSE(m->visible) << m->name.toStdString();
        EXPECT_TRUE(m->enabled);
    }
}

TEST_F(StartedShippedTest, AppearanceAppliedAtStart) {
    Test_Nach& w = h.W();
    // The loop includes answer fields 5 and 6, which are hidden in this test but still receive the
    // colours and the font.
    for (int i = 0; i <= 7; ++i) {
        EXPECT_EQ(w.Text_otg(i).backColor, Rgb(18, 70, 30)) << i;
        EXPECT_EQ(w.Text_otg(i).foreColor, Rgb(201, 206, 206)) << i;
        EXPECT_EQ(w.Text_otg(i).font.size, 12) << i;
        EXPECT_EQ(w.Text_otg(i).font.name, QStringLiteral("Times New Roman"));
        // Only the question, index 0, is bold, and only the instructions, index 7, are italic.
        EXPECT_EQ(w.Text_otg(i).font.bold, i == 0) << i;
        EXPECT_EQ(w.Text_otg(i).font.italic, i == 7) << i;
    }
    EXPECT_EQ(w.backColor, Rgb(65, 0, 0));
    EXPECT_EQ(w.Frame(1).backColor, Rgb(65, 0, 0));
    EXPECT_EQ(w.Picture_T.backColor, Rgb(65, 0, 0));
    for (const auto& b : w.cmdTest)
        EXPECT_EQ(b.backColor, Rgb(65, 128, 0));
    // Appearance rows are text: row 3 holds the whole window colour as a decimal number and row 4
    // its red part, 65.
    EXPECT_EQ(h.content.Row(tables::List_font, 1, 3), QString::number(Rgb(65, 0, 0)));
    EXPECT_EQ(h.content.Row(tables::List_font, 1, 4), QStringLiteral("65"));
    EXPECT_EQ(h.content.Row(tables::List_font, 1, 13), QStringLiteral("206"));
    EXPECT_EQ(h.content.Row(tables::List_font, 1, 1), QString());
    EXPECT_EQ(h.content.Row(tables::List_font, 1, 2), QStringLiteral("12"));
}

// The counts are given as text, as they stand in the content, so that values that are not numbers
// can be tried too.
struct MetadataCase {
    const char* name;
    const char* questions;
    const char* answers;
    const char* id;
    int questionCount;
    int answerCount;
};

class MetadataTest : public ::testing::TestWithParam<MetadataCase> {};

TEST_P(MetadataTest, CountsAreClampedAndTheIdentifierUpperCased) {
    ContentBundle bundle = ShippedContent();
    // This is a copy of the list, so the edits take effect only through SetList. Rows 3, 4 and 5
    // are the identifier, the question count and the answer count.
    QStringList meta = *bundle.FindList(tables::List_awtori, 0);
    meta[3] = QString::fromLatin1(GetParam().id);
    meta[4] = QString::fromLatin1(GetParam().questions);
    meta[5] = QString::fromLatin1(GetParam().answers);
    bundle.SetList("Text_wyp", "List_awtori", 0, meta);
    Harness h(std::move(bundle));
    // ValidConfig always writes the upper-case identifier, so the file is described here with the
    // identifier of the case; content and configuration then agree in the lower-case case as well.
    h.Load(test::ConfigFile(
        QStringLiteral("id = %1\nversion = 1.36\n").arg(QString::fromLatin1(GetParam().id))));
    ASSERT_FALSE(h.W().Ended());
    EXPECT_EQ(h.W().run.QuestionCount, GetParam().questionCount);
    EXPECT_EQ(h.W().run.AnswerCount, GetParam().answerCount);
    EXPECT_EQ(h.W().run.ConfigPath, QStringLiteral("\\TEST\\QV_TAKE3.CFG"));
    EXPECT_EQ(h.W().run.MarkerPath, QStringLiteral("\\TEST\\QV_TAKE3.0AS"));
    // Visibility follows the clamped count: an answer count of 9 shows six fields and a count of 1
    // shows two.
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(h.W().Text_otg(i).visible, i <= GetParam().answerCount) << i;
}

// Questions are held to 5..70 and answers to 2..6, so 90 and 9 become 70 and 6, while 3 and 1
// become 5 and 2. Text that is not a number ends at the lower bounds. Halves go to the even
// neighbour: 22.5 gives 22 and 4.5 gives 4.
INSTANTIATE_TEST_SUITE_P(Rows, MetadataTest,
                         ::testing::Values(MetadataCase{"shipped", "22", "4", "QV_TAKE3", 22, 4},
                                           MetadataCase{"above", "90", "9", "QV_TAKE3", 70, 6},
                                           MetadataCase{"below", "3", "1", "QV_TAKE3", 5, 2},
                                           MetadataCase{"lower_case_id", "22", "6", "qv_take3", 22, 6},
                                           MetadataCase{"not_numbers", "много", "x", "QV_TAKE3", 5, 2},
                                           MetadataCase{"half_even", "22.5", "4.5", "QV_TAKE3", 22, 4}),
                         test::CaseName);

// Both limits are in minutes and the expected result is in seconds.
struct TimeCase {
    int perQuestion;
    int wholeTest;
    int seconds;
};

class TimeLimitTest : public ::testing::TestWithParam<TimeCase> {};

TEST_P(TimeLimitTest, WholeTestLimitWins) {
    Harness h;
    h.Load(ValidConfig(QStringLiteral("setting.34 = %1\nsetting.35 = %2\n")
                           .arg(GetParam().perQuestion)
                           .arg(GetParam().wholeTest)));
    EXPECT_EQ(h.W().run.TimeLimitSeconds, GetParam().seconds);
}

// A whole-test limit replaces the other one: 2 and 30 give 30 * 60 = 1800. With neither, or with a
// negative value, the result is 1, not 0. The top is 32767, the largest signed 16-bit number: 1000
// minutes would be 60000 and is cut, while 546 * 60 = 32760 still fits.
INSTANTIATE_TEST_SUITE_P(Settings, TimeLimitTest,
                         ::testing::Values(TimeCase{2, 0, 120}, TimeCase{2, 30, 1800}, TimeCase{0, 0, 1},
                                           TimeCase{3, 20, 1200}, TimeCase{546, 0, 32760}, TimeCase{-5, 0, 1},
                                           TimeCase{0, 1000, 32767}));

// The notice only informs: start-up goes on and the window stays open.
TEST(Startup, DriveNoticeOffAFixedDisk) {
    Harness h(DriveType::Network);
    h.Load(ValidConfig());
    EXPECT_FALSE(h.W().Ended());
    ASSERT_EQ(h.platform.messages.shown.size(), 1u);
    EXPECT_TRUE(h.platform.messages.shown[0].notice);
    EXPECT_EQ(h.platform.messages.shown[0].text,
              QStringLiteral("Програмата работи коректно, само ако е инсталирана на твърд диск!"));
    EXPECT_EQ(h.W().run.DriveType(), 3);
    // Off a fixed disk no marker file is made, unlike in ReachesTheWaitingState.
    EXPECT_FALSE(h.platform.TestFileExists(QStringLiteral("QV_TAKE3.0AS")));
}

TEST(Startup, FontListFromTheNineteenthFontThenEmptyRows) {
    Harness h;
    h.platform.fonts.fonts.clear();
    for (int i = 0; i < 100; ++i)
        h.platform.fonts.fonts << QStringLiteral("F%1").arg(i);
    h.Load(ValidConfig());
    // 19 fixed rows plus one row for each of the 100 fonts.
    ASSERT_EQ(h.content.RowCount(tables::List_font, 1), 119);
    // Row r holds the font with index r - 1, so F0 to F17 never appear. Their 18 places come back
    // as empty rows 101 to 118, which keeps the count at one row per font.
    EXPECT_EQ(h.content.Row(tables::List_font, 1, 19), QStringLiteral("F18"));
    EXPECT_EQ(h.content.Row(tables::List_font, 1, 100), QStringLiteral("F99"));
    EXPECT_EQ(h.content.Row(tables::List_font, 1, 101), QString());
    EXPECT_EQ(h.content.Row(tables::List_font, 1, 118), QString());

    Harness few;
    few.platform.fonts.fonts = {QStringLiteral("A"), QStringLiteral("B")};
    few.Load(ValidConfig());
    // Both fonts fall among the first eighteen and are left out, but each still adds an empty row:
    // 19 + 2 = 21.
    EXPECT_EQ(few.content.RowCount(tables::List_font, 1), 21);
    EXPECT_EQ(few.content.Row(tables::List_font, 1, 19), QString());
}

TEST(Startup, FontsAreListedWhenTheFontRowsAreFirstRead) {
    Harness h;
    h.Load(ValidConfig());
    // Start-up and the appearance read only the fixed rows: the fonts are not listed yet.
    EXPECT_EQ(h.platform.fonts.listings, 0);
    EXPECT_EQ(h.content.Row(tables::List_font, 1, 0), QStringLiteral("Times New Roman"));
    EXPECT_EQ(h.platform.fonts.listings, 0);
    // The first read beyond them lists the fonts once, and the table reads as appended at start-up.
    EXPECT_EQ(h.content.Row(tables::List_font, 1, 19), QStringLiteral("Font 18"));
    EXPECT_EQ(h.platform.fonts.listings, 1);
    // The fake offers 25 fonts, so the table has 44 rows. Font 24 in row 25 is the last name, and
    // rows 26 to 43 are empty.
    EXPECT_EQ(h.content.RowCount(tables::List_font, 1), 19 + 25);
    EXPECT_EQ(h.content.Row(tables::List_font, 1, 25), QStringLiteral("Font 24"));
    EXPECT_EQ(h.content.Row(tables::List_font, 1, 26), QString());
    EXPECT_EQ(h.platform.fonts.listings, 1);

    // Counting the rows, writing a row past the fixed ones or appending lists them as well.
    for (const auto& read : std::vector<std::function<void(ContentBundle&)>>{
             [](ContentBundle& b) { EXPECT_EQ(b.RowCount(tables::List_font, 1), 44); },
             [](ContentBundle& b) {
                 // Row 30 lies in the empty tail. The fonts have to be listed before the write, so
                 // that row 19 still holds its font and row 30 keeps the new text.
                 b.SetAppearanceRow(30, QStringLiteral("x"));
                 EXPECT_EQ(b.Row(tables::List_font, 1, 19), QStringLiteral("Font 18"));
                 EXPECT_EQ(b.Row(tables::List_font, 1, 30), QStringLiteral("x"));
             },
             [](ContentBundle& b) {
                 // The new row must land behind the 44 listed ones, at index 44, and not directly
                 // behind the fixed rows.
                 b.AppendAppearanceRow(QStringLiteral("y"));
                 EXPECT_EQ(b.Row(tables::List_font, 1, 44), QStringLiteral("y"));
             },
             [](ContentBundle& b) { EXPECT_EQ(b.Stores().at("Test_Nach").at("List_font").at(1).size(), 44); },
         }) {
        // The fonts are listed once per content, so every kind of access needs an untouched
        // harness; on a shared one only the first would cause the listing.
        Harness other;
        other.Load(ValidConfig());
        read(other.content);
        EXPECT_EQ(other.platform.fonts.listings, 1);
    }
}

TEST(Startup, ExitBeforeRegistrationDeletesTheMarker) {
    Harness h;
    h.Load(ValidConfig(QStringLiteral("setting.37 = 1\n")));
    // Assigning the list, not appending to it, leaves exactly one reply for the next question.
    // After No, the window and the marker must both still be there.
    h.platform.messages.replies = {Reply::No};
    h.W().mnuKrajtest_Click();
    EXPECT_FALSE(h.W().Ended());
    EXPECT_TRUE(h.platform.TestFileExists(QStringLiteral("QV_TAKE3.0AS")));
    h.platform.messages.replies = {Reply::Yes};
    h.W().mnuKrajtest_Click();
    EXPECT_TRUE(h.W().Ended());
    EXPECT_FALSE(h.platform.TestFileExists(QStringLiteral("QV_TAKE3.0AS")));
    EXPECT_FALSE(
        h.platform.TestFileExists(QStringLiteral("QV_TAKE300.CSV"))); // nothing to write before registration
    EXPECT_EQ(h.platform.messages.shown.back().text, QStringLiteral("Желаете ли изход от теста?"));
}

} // namespace
} // namespace izpit
