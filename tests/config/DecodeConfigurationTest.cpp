// The one decoding of a configuration file that the reader and the report of izpit-cfg show share.
#include "config/ConfigReport.h"
#include "config/ConfigurationFile.h"
#include "support/Builders.h"

#include <gtest/gtest.h>

namespace izpit {
namespace {

using test::ConfigFile;

// Expected outcome of decoding one described file. wrongTest and wrongVersion are independent and
// may both be true, while refusal holds the single message number that ends the start, or 0 when
// the file is accepted.
struct VerdictCase {
    const char* name;
    const char* description;
    const char* testId; // nullptr: no identifier given
    bool wrongTest;
    bool wrongVersion;
    int refusal;
    bool lacksRecord = false; // the file ends before record 54 or 58
};

// Each case is judged twice, by the decoded fields and by the wording of the report, so a change
// to one that is not made in the other fails here.
class VerdictTest : public ::testing::TestWithParam<VerdictCase> {};

TEST_P(VerdictTest, DecodingDecidesAndTheReportSaysTheSame) {
    const VerdictCase& c = GetParam();
    const QByteArray file = ConfigFile(QString::fromUtf8(c.description));
    // A null testId becomes an empty optional, which switches the identifier comparison off: the
    // file for OTHER is then accepted if its version is right. The report takes a plain string and
    // gets an empty one for the same case.
    const std::optional<QString> testId =
        c.testId ? std::optional<QString>(QString::fromLatin1(c.testId)) : std::nullopt;
    const DecodedConfiguration d = DecodeConfiguration(file, testId);
    EXPECT_EQ(d.wrongTest, c.wrongTest);
    EXPECT_EQ(d.wrongVersion, c.wrongVersion);
    EXPECT_EQ(d.refusal, c.refusal);
    // One flag covers both records, because a file cut before record 54 also lacks record 58.
    EXPECT_EQ(d.lacksIdentifier || d.lacksVersion, c.lacksRecord);

    const QString report = ConfigReport(file, testId.value_or(QString()));
    EXPECT_EQ(report.contains(QStringLiteral("Програмата приема файла.")), c.refusal == 0)
        << report.toStdString();
    // A wrong identifier is reported even when another message decides. With id OTHER and version
    // 2.0 the refusal is 58, yet the report must mention 54 as well. For a missing record only the
    // deciding message may appear.
    EXPECT_EQ(report.contains(QStringLiteral("(съобщение 54)")),
              c.wrongTest || (c.lacksRecord && c.refusal == 54));
    // With 53 records the version is missing too, but wrongVersion is false and the refusal is 54,
    // so the report must not mention 58.
    EXPECT_EQ(report.contains(QStringLiteral("(съобщение 58)")),
              c.wrongVersion || (c.lacksRecord && c.refusal == 58));
    EXPECT_EQ(report.contains(QStringLiteral("е непълен")), c.lacksRecord);
}

// The cases fix the order of precedence. A wrong or missing version gives 58 even if the
// identifier is also wrong, but a missing identifier record gives 54. Identifiers compare without
// regard to case.
INSTANTIATE_TEST_SUITE_P(
    Files, VerdictTest,
    ::testing::Values(
        VerdictCase{"valid", "id = QV_TAKE3\nversion = 1.36\n", "QV_TAKE3", false, false, 0},
        VerdictCase{"identifier_in_lower_case", "id = qv_take3\nversion = 1.36\n", "QV_TAKE3", false, false,
                    0},
        VerdictCase{"other_test", "id = QV_TAKE4\nversion = 1.36\n", "QV_TAKE3", true, false, 54},
        VerdictCase{"other_version", "id = QV_TAKE3\nversion = 1.35\n", "QV_TAKE3", false, true, 58},
        VerdictCase{"both_wrong_ends_with_58", "id = OTHER\nversion = 2.0\n", "QV_TAKE3", true, true, 58},
        VerdictCase{"no_identifier_given", "id = OTHER\nversion = 1.36\n", nullptr, false, false, 0},
        VerdictCase{"no_identifier_given_wrong_version", "id = OTHER\nversion = 1.3\n", nullptr, false, true,
                    58},
        // A file cut short before record 54 or 58 is refused: the identifier is missing first.
        VerdictCase{"no_version_record", "records = 57\nid = QV_TAKE3\n", "QV_TAKE3", false, false, 58, true},
        VerdictCase{"only_up_to_the_identifier", "records = 54\nid = QV_TAKE3\n", "QV_TAKE3", false, false,
                    58, true},
        VerdictCase{"wrong_identifier_no_version", "records = 54\nid = OTHER\n", "QV_TAKE3", true, false, 58,
                    true},
        VerdictCase{"no_identifier_record", "records = 53\n", "QV_TAKE3", false, false, 54, true},
        VerdictCase{"one_record", "records = 1\n", "QV_TAKE3", false, false, 54, true},
        VerdictCase{"empty_file", "records = 0\n", "QV_TAKE3", false, false, 54, true},
        VerdictCase{"no_identifier_given_no_identifier_record", "records = 53\n", nullptr, false, false, 54,
                    true}),
    [](const auto& info) { return std::string(info.param.name); });

// Record 53 is the last one before the identifier, so identifier and version stay unset rather
// than becoming empty texts. Grade records begin at 71, so a file of 72 records yields two of
// them.
TEST(DecodeConfiguration, TextsAndGradeRecordsOnlyWhereTheFileHasThem) {
    const DecodedConfiguration few = DecodeConfiguration(ConfigFile(QStringLiteral("records = 53\n")), {});
    EXPECT_EQ(few.records, 53);
    EXPECT_FALSE(few.identifier);
    EXPECT_FALSE(few.version);
    EXPECT_TRUE(few.gradeRecords.empty());

    const DecodedConfiguration some = DecodeConfiguration(
        ConfigFile(QStringLiteral("records = 72\nid = QV_TAKE3\nversion = 1.36\ngrade = 50 Среден\n"
                                  "record.72.text = \"   75 Много добър\"\n")),
        {});
    EXPECT_EQ(some.identifier, QStringLiteral("QV_TAKE3"));
    EXPECT_EQ(some.version, QStringLiteral("1.36"));
    ASSERT_EQ(some.gradeRecords.size(), 2u);
    EXPECT_EQ(some.gradeRecords[0].record, 71);
    // The description line has one space after the number, but the record pads it so that the word
    // starts at the seventh character.
    EXPECT_EQ(some.gradeRecords[0].text, QStringLiteral("50    Среден"));
    EXPECT_TRUE(some.gradeRecords[0].row.accepted);
    EXPECT_EQ(some.gradeRecords[0].row.threshold, 50);
    EXPECT_EQ(some.gradeRecords[0].row.word, QStringLiteral("Среден"));
    EXPECT_EQ(some.gradeRecords[1].record, 72);
    // A record that is no valid row, here because of its leading spaces, is still listed with its
    // number; only accepted tells it apart.
    EXPECT_FALSE(some.gradeRecords[1].row.accepted);
}

TEST(DecodeConfiguration, RecordsAfterTheLastGradeRowDoNotCount) {
    const QByteArray file = ConfigFile(QStringLiteral("records = 300\nsetting.4 = 1\nrecord.84.text = later\n"
                                                      "record.300.text = last\n"));
    const DecodedConfiguration d = DecodeConfiguration(file, {});
    EXPECT_EQ(d.records, kLastGradeRecord);
    // Records 71 to 83 make 13 entries. They are listed although no grade text was given, and the
    // text in record 84 is left out.
    EXPECT_EQ(d.gradeRecords.size(), 13u);
    EXPECT_TRUE(d.settings.EvaluationOn());
    // Records are numbered from 1, so record n starts at byte (n - 1) * kRecordSize.
    EXPECT_EQ(d.lastRecord, file.mid((kLastGradeRecord - 1) * kRecordSize, kRecordSize));
    // The bytes the reader reads decode to the same.
    const DecodedConfiguration read = DecodeConfiguration(file.left(kConfigurationBytesRead), {});
    EXPECT_EQ(read.lastRecord, d.lastRecord);
    EXPECT_EQ(read.settings.Slots(), d.settings.Slots());
}

TEST(DecodeConfiguration, APartialRecordAtTheEndIsNoRecord) {
    QByteArray file = ConfigFile(QStringLiteral("records = 2\nsetting.2 = 7\n"));
    const QByteArray whole = file;
    // 47 bytes is one short of a record, the longest tail that must still be ignored.
    file.append(QByteArray(47, '\x40'));
    const DecodedConfiguration d = DecodeConfiguration(file, {});
    EXPECT_EQ(d.records, 2);
    EXPECT_EQ(d.settings.Get(2), 7);
    // The file holds two whole records, so skipping one leaves exactly the second; the tail must
    // not be taken for the last record.
    EXPECT_EQ(d.lastRecord, whole.mid(kRecordSize));
    EXPECT_FALSE(WholeRecords(file.size()));
    EXPECT_TRUE(WholeRecords(whole.size()));
    // No bytes at all must decode to an empty last record, not to a read before the start of the
    // data.
    EXPECT_TRUE(DecodeConfiguration(QByteArray(), {}).lastRecord.isEmpty());
}

} // namespace
} // namespace izpit
