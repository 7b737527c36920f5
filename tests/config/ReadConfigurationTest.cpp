// Reading the configuration file at start-up: settings, grade scale, mandatory count and the checks.
#include "config/ConfigurationFile.h"
#include "support/Builders.h"

#include <gtest/gtest.h>

namespace izpit {
namespace {

using test::ConfigFile;
using test::Harness;
using test::ValidConfig;

// A file cut short (a copy broken off, an empty file) cannot say which test and version it is for: it is
// refused before the marker, so that no run goes on whose results would not be saved.
TEST(ReadConfiguration, EmptyFileIsRefusedWithMessage54) {
    // Zero bytes count as whole records, so the refusal comes from the missing identifier and not
    // from the length check.
    Harness h;
    h.Load(QByteArray());
    ASSERT_TRUE(h.W().Ended());
    ASSERT_EQ(h.platform.messages.shown.size(), 1u);
    EXPECT_TRUE(h.platform.messages.shown[0].text.startsWith(u"54\r\n"));
    EXPECT_FALSE(h.platform.TestFileExists(QStringLiteral("QV_TAKE3.0AS")));
}

// Settings that no record supplies stay 0: a file of the identifier and the version alone.
TEST(ReadConfiguration, FileOfIdentityAloneGivesTheQuietRegime) {
    Harness h;
    h.Load(ValidConfig(QString()));
    ASSERT_FALSE(h.W().Ended());
    const Settings& s = h.W().run.settings;
    // Setting 31 is the one value from 1 to 70 that does not stay 0 here. The range takes in 54
    // and 58, where the file holds text: they must not turn into numbers either.
    for (int n = 1; n <= 70; ++n)
        EXPECT_EQ(s.Get(n), n == 31 ? 1 : 0) << n;
    // Setting 32 is 0 here, and the mandatory count is raised to its lower limit of 5.
    EXPECT_EQ(h.W().run.MandatoryCount, 5);
    EXPECT_EQ(h.W().run.grades.count, 0);
    EXPECT_EQ(h.W().run.TimeLimitSeconds, 1);
    EXPECT_TRUE(h.platform.messages.shown.empty());
}

// The length is a whole number of records and a setting is present, but the file stops one record
// before the identifier, and that alone decides.
TEST(ReadConfiguration, FileOf53RecordsIsRefusedWithMessage54) {
    Harness h;
    h.Load(ConfigFile(QStringLiteral("records = 53\nsetting.4 = 1\n")));
    EXPECT_TRUE(h.W().Ended());
    ASSERT_EQ(h.platform.messages.shown.size(), 1u);
    EXPECT_TRUE(h.platform.messages.shown[0].text.startsWith(u"54\r\n"));
}

struct IdentityCase {
    const char* name;
    const char* description;
    int message; // 0 = accepted
};

// The same identity rules as in the decoding, now seen through a whole start: whether the program
// ended, what it showed and what it left on the disk.
class IdentityTest : public ::testing::TestWithParam<IdentityCase> {};

TEST_P(IdentityTest, ChecksIdentifierAndVersion) {
    Harness h;
    h.Load(ConfigFile(QString::fromUtf8(GetParam().description)));
    EXPECT_EQ(h.W().Ended(), GetParam().message != 0);
    if (GetParam().message == 0) {
        EXPECT_TRUE(h.platform.messages.shown.empty());
        return;
    }
    // Exactly one message may appear, even when both identifier and version are wrong.
    ASSERT_EQ(h.platform.messages.shown.size(), 1u);
    EXPECT_TRUE(h.platform.messages.shown[0].text.startsWith(QString::number(GetParam().message) + "\r\n"));
    EXPECT_EQ(h.platform.messages.shown[0].flags, 16);
    EXPECT_FALSE(h.platform.TestFileExists(QStringLiteral("QV_TAKE3.0AS"))); // refused before the marker
}

// The version must match to the character: the quoted "1.36 " keeps its trailing space and is
// refused, whereas a lower-case identifier is accepted. Without an id line the record exists,
// since the version lies after it, but it does not name the test, so 54 is shown.
INSTANTIATE_TEST_SUITE_P(
    Files, IdentityTest,
    ::testing::Values(IdentityCase{"valid", "id = QV_TAKE3\nversion = 1.36\n", 0},
                      IdentityCase{"lower_case_id", "id = qv_take3\nversion = 1.36\n", 0},
                      IdentityCase{"other_test", "id = QV_TAKE4\nversion = 1.36\n", 54},
                      IdentityCase{"other_version", "id = QV_TAKE3\nversion = 1.35\n", 58},
                      IdentityCase{"version_with_space", "id = QV_TAKE3\nversion = \"1.36 \"\n", 58},
                      IdentityCase{"both_wrong_shows_58", "id = OTHER\nversion = 2.0\n", 58},
                      IdentityCase{"identifier_missing_text", "version = 1.36\n", 54},
                      IdentityCase{"no_version_record", "records = 57\nid = QV_TAKE3\n", 58},
                      IdentityCase{"only_up_to_the_identifier", "records = 54\nid = QV_TAKE3\n", 58},
                      IdentityCase{"one_record", "records = 1\n", 54}),
    test::CaseName);

// The version a configuration must name is the test's own, whatever the release of the program.
TEST(ReadConfiguration, TheVersionIsTheTests) {
    ContentBundle content = test::ShippedContent();
    EXPECT_EQ(content.ConfigurationVersion(), u"1.36");
    // The list is copied, changed and set back as a whole; the bundle's own list is not edited in
    // place.
    QStringList about = *content.FindList(tables::List_awtori, 0);
    // Element 6 of this list is where the required version comes from: once it reads 2.0, a file
    // naming 2.0 is accepted and one naming 1.36 is refused with 58.
    about[6] = QStringLiteral("2.0");
    content.SetList(u"Text_wyp"_qs, u"List_awtori"_qs, 0, about);
    for (const auto& [version, message] : {std::pair{"2.0", 0}, std::pair{"1.36", 58}}) {
        Harness h(content);
        h.Load(ConfigFile(QStringLiteral("id = QV_TAKE3\nversion = %1\n").arg(QLatin1String(version))));
        EXPECT_EQ(h.W().Ended(), message != 0) << version;
        if (message == 0) {
            // The caption must follow the same list, so that the window shows the version that is
            // checked.
            EXPECT_TRUE(h.W().caption.endsWith(u"Версия 2.0")) << h.W().caption.toStdString();
        }
    }
}

// The value is kept as text so that forms such as inf, nan and 1e9 reach the file through the
// description unchanged.
struct NumberCase {
    const char* name;
    const char* value;
    int16_t setting;
};

class SettingNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(SettingNumberTest, RoundsHalfEvenAndSaturates) {
    Harness h;
    h.Load(ValidConfig(QStringLiteral("setting.2 = %1\n").arg(QString::fromLatin1(GetParam().value))));
    ASSERT_FALSE(h.W().Ended());
    EXPECT_EQ(h.W().run.settings.Get(2), GetParam().setting);
}

// Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Values beyond 16 bits stop at 32767
// or -32768, infinities included, instead of wrapping round, and not-a-number gives 0. None of
// them ends the start.
INSTANTIATE_TEST_SUITE_P(
    Numbers, SettingNumberTest,
    ::testing::Values(NumberCase{"half_down", "2.5", 2}, NumberCase{"half_up", "3.5", 4},
                      NumberCase{"negative", "-1.4", -1}, NumberCase{"huge", "1e9", 32767},
                      NumberCase{"huge_negative", "-1e9", -32768}, NumberCase{"infinite", "inf", 32767},
                      NumberCase{"minus_infinite", "-inf", -32768}, NumberCase{"not_a_number", "nan", 0}),
    test::CaseName);

struct MandatoryCase {
    int setting32;
    int expected;
};

class MandatoryTest : public ::testing::TestWithParam<MandatoryCase> {};

// The count is setting 32 held between 5 and the number of questions in the test, 22 here.
TEST_P(MandatoryTest, LimitedToFiveAndQuestionCount) {
    Harness h;
    h.Load(ValidConfig(QStringLiteral("setting.32 = %1\n").arg(GetParam().setting32)));
    EXPECT_EQ(h.W().run.MandatoryCount, GetParam().expected);
}

// For instance 3 and -4 are raised to 5, 30 and 300 are lowered to 22, and 12 and 22 pass
// unchanged.
INSTANTIATE_TEST_SUITE_P(Counts, MandatoryTest,
                         ::testing::Values(MandatoryCase{3, 5}, MandatoryCase{30, 22}, MandatoryCase{12, 12},
                                           MandatoryCase{-4, 5}, MandatoryCase{22, 22},
                                           MandatoryCase{300, 22}));

// Rows are counted as they are accepted, not by record number. Records 71 and 74 are rows while 72
// and 73 are not, so the scale holds them at indexes 1 and 2.
TEST(ReadConfiguration, GradeRowsFillTheScaleWithoutGaps) {
    Harness h;
    h.Load(ValidConfig(QStringLiteral("grade = 50 Среден (3.00)\n"
                                      "record.72.text = \"62    Др\"\n" // exactly 8 characters: not a row
                                      "record.73.text = \"   75 Много добър\"\n" // three spaces: not a row
                                      "record.74.text = \"88    Отличен (6.00)   \"\n")));
    const GradeScale& g = h.W().run.grades;
    ASSERT_EQ(g.count, 2);
    // The scale is indexed from 1, so count is also the index of the last row.
    EXPECT_EQ(g.thresholds[1], 50);
    EXPECT_EQ(g.words[1], QStringLiteral("Среден (3.00)"));
    EXPECT_EQ(g.thresholds[2], 88);
    // Spaces after the word are padding and must be trimmed before it is kept.
    EXPECT_EQ(g.words[2], QStringLiteral("Отличен (6.00)"));
}

// Thirteen rows use every grade record from 71 to 83. The last one, i = 12, has threshold 12 * 7 =
// 84 and lands at index 13, so the arrays need room for that index.
TEST(ReadConfiguration, ThirteenGradeRows) {
    QString lines;
    for (int i = 0; i < 13; ++i)
        lines += QStringLiteral("grade = %1 Оценка %2\n").arg(i * 7).arg(i);
    Harness h;
    h.Load(ValidConfig(lines));
    EXPECT_EQ(h.W().run.grades.count, 13);
    EXPECT_EQ(h.W().run.grades.thresholds[13], 84);
}

// A blank field is skipped without using up an index, so the first real row is still number 1.
TEST(ReadConfiguration, GradeFieldOfOnlySpacesIsNoRow) {
    Harness h;
    h.Load(ValidConfig(QStringLiteral("record.71.text = \"\"\ngrade = 40 Среден\n")));
    ASSERT_EQ(h.W().run.grades.count, 1);
    EXPECT_EQ(h.W().run.grades.words[1], QStringLiteral("Среден"));
}

// A negative value counts as off just like 0. The menu is only disabled, never hidden, which is
// why visible is checked in each case.
TEST(ReadConfiguration, AppearanceMenuDisabledBelowOne) {
    for (const auto& [value, enabled] : {std::pair{0, false}, std::pair{-1, false}, std::pair{1, true}}) {
        Harness h;
        h.Load(ValidConfig(QStringLiteral("setting.17 = %1\n").arg(value)));
        EXPECT_EQ(h.W().mnu_cwiat_fint.enabled, enabled) << value;
        EXPECT_TRUE(h.W().mnu_cwiat_fint.visible);
    }
}

TEST(ReadConfiguration, ResultsOffAndNoLockOffAFixedDisk) {
    Harness h(DriveType::CdRom);
    h.platform.WriteTestFile(QStringLiteral("QV_TAKE300.CSV"), "x");
    h.Load(ValidConfig(QStringLiteral("setting.37 = 3\nsetting.39 = 2\n")));
    EXPECT_FALSE(h.W().Ended());
    // The file asks for 3, but the run's own copy of the setting is cleared on this drive, so code
    // that consults it finds results switched off.
    EXPECT_EQ(h.W().run.settings.Get(37), 0);
}

TEST(ReadConfiguration, ReadsOnlyTheRecordsThatCount) {
    Harness h;
    h.Load(ValidConfig(QStringLiteral("records = 1000\nsetting.4 = 1\ngrade = 50 Среден\n")));
    ASSERT_FALSE(h.W().Ended());
    EXPECT_TRUE(h.W().run.settings.EvaluationOn());
    EXPECT_EQ(h.W().run.grades.count, 1);
    // Shows that the counter worked at all; without this the upper bound below would also hold for
    // a read that was never counted.
    EXPECT_GT(h.platform.files.bytesRead, 0);
    // The file is 1000 records long, far beyond the last grade row, so reading it whole would
    // break this bound.
    EXPECT_LE(h.platform.files.bytesRead, kConfigurationBytesRead);
}

TEST(ReadConfiguration, TextsOfRecords54And58AreKept) {
    Harness h;
    h.Load(ValidConfig());
    // The index is the record number less 50: record 54 is kept at 4 and record 58 at 8.
    EXPECT_EQ(h.W().run.ConfigStrings[4], QStringLiteral("QV_TAKE3"));
    EXPECT_EQ(h.W().run.ConfigStrings[8], QStringLiteral("1.36"));
}

} // namespace
} // namespace izpit
