// The readable description of a configuration file, and the report of izpit-cfg show.
#include "config/ConfigDescription.h"
#include "common/Cp1251.h"
#include "config/ConfigReport.h"

#include <QFile>
#include <cmath>
#include <gtest/gtest.h>

namespace izpit {
namespace {

// Feeds description texts to ParseConfigDescription and checks the two things it returns: the
// records to be written and the errors, each a text that names its place. Settings become numbers
// in records 1 to 70, the test's code and version go to records 54 and 58 as shifted texts, and
// grade rows are encrypted from record 71 on; records[] counts from 0, so record 54 is
// records[53]. Later tests hand the parsed result to IdentityFaults, or build the file from its
// records and read it back through ConfigReport.
TEST(ConfigDescription, BuildsTheRecords) {
    const ConfigDescription d = ParseConfigDescription(QStringLiteral("# regime\n"
                                                                      "id = QV_TAKE3\r\n"
                                                                      "version = 1.36   # the program\n"
                                                                      "setting.1 = -1.4\n"
                                                                      "setting.70 = nan\n"
                                                                      "grade = 50 Среден (3.00)\n"
                                                                      "grade = 8 Слаб # нисък\n"));
    ASSERT_TRUE(d.errors.isEmpty()) << d.errors.join(u'\n').toStdString();
    // Without a records line the file has 83 records, whatever the description fills in.
    ASSERT_EQ(d.records.size(), 83u);
    EXPECT_EQ(d.records[0].number, -1.4);
    // NaN is unequal even to itself, so EXPECT_EQ could not check it.
    EXPECT_TRUE(std::isnan(d.records[69].number));
    EXPECT_EQ(Fn_Unshift(d.records[53].text, 36), QByteArray("QV_TAKE3"));
    EXPECT_EQ(Fn_Unshift(d.records[57].text, 36), QByteArray("1.36"));
    // A grade row is the threshold set to the right in two places, four spaces, then the words: 50
    // gives "50    Среден (3.00)" and 8 gives " 8    Слаб". The remark after # is not part of the
    // words.
    EXPECT_EQ(DecodeCp1251(Fn_Decrypt(d.records[70].text)), QStringLiteral("50    Среден (3.00)"));
    EXPECT_EQ(DecodeCp1251(Fn_Decrypt(d.records[71].text)), QStringLiteral(" 8    Слаб"));
}

// A description saved with CR alone (an old Mac editor) or CR LF reads as the one with LF.
TEST(ConfigDescription, ReadsTheLinesWhateverTheirEnds) {
    const QString lf =
        QStringLiteral("# regime\nid = QV_TAKE3\nversion = 1.36\n\nsetting.3 = 1\nsetting.4 = x\n");
    const ConfigDescription expected = ParseConfigDescription(lf);
    ASSERT_EQ(expected.errors.size(), 1);
    for (const char* end : {"\r", "\r\n"}) {
        // replace changes the string it is called on, so it works on a copy and the next line end
        // starts from the LF text again.
        const ConfigDescription d =
            ParseConfigDescription(QString(lf).replace(u"\n"_qs, QString::fromLatin1(end)));
        // The line end is printed in hex, as CR itself would be invisible in the failure message.
        EXPECT_EQ(d.errors, expected.errors) << "line end " << QByteArray(end).toHex().toStdString();
        ASSERT_EQ(d.records.size(), expected.records.size());
        EXPECT_EQ(Fn_Unshift(d.records[53].text, 36), QByteArray("QV_TAKE3"));
        EXPECT_EQ(Fn_Unshift(d.records[57].text, 36), QByteArray("1.36"));
        EXPECT_EQ(d.records[2].number, 1);
    }
}

struct DescribedIdentityCase {
    const char* name;
    const char* description;
    const char* fault; // nullptr: nothing missing
};

void PrintTo(const DescribedIdentityCase& c, std::ostream* os) {
    *os << c.name;
}

class DescribedIdentityTest : public ::testing::TestWithParam<DescribedIdentityCase> {};

// A file the program cannot name its test and version by is not written.
TEST_P(DescribedIdentityTest, NeedsTheTestsCodeAndVersion) {
    const DescribedIdentityCase& c = GetParam();
    const ConfigDescription d = ParseConfigDescription(QString::fromUtf8(c.description));
    // A missing code or version is not a parse error: the description must parse, and
    // IdentityFaults alone reports what is lacking.
    ASSERT_TRUE(d.errors.isEmpty()) << d.errors.join(u'\n').toStdString();
    const QStringList faults = IdentityFaults(d);
    if (!c.fault) {
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
        return;
    }
    ASSERT_EQ(faults.size(), 1) << faults.join(u'\n').toStdString();
    EXPECT_TRUE(faults[0].contains(QString::fromUtf8(c.fault))) << faults[0].toStdString();
}

// The code and version may also be given as the texts of records 54 and 58. A code of spaces
// counts as none. With records = 57 the code in record 54 is kept but record 58 falls outside the
// file, so the version is missing although it was written down.
INSTANTIATE_TEST_SUITE_P(
    Descriptions, DescribedIdentityTest,
    ::testing::Values(DescribedIdentityCase{"both", "id = QV_TAKE3\nversion = 1.36\n", nullptr},
                      DescribedIdentityCase{"as_record_texts",
                                            "record.54.text = QV_TAKE3\nrecord.58.text = 1.36\n", nullptr},
                      DescribedIdentityCase{"no_id", "version = 1.36\n", "няма код на теста"},
                      DescribedIdentityCase{"blank_id", "id = \"  \"\nversion = 1.36\n", "няма код на теста"},
                      DescribedIdentityCase{"no_version", "id = QV_TAKE3\n", "няма версия"},
                      DescribedIdentityCase{"version_cut_off_by_records",
                                            "id = QV_TAKE3\nversion = 1.36\nrecords = 57\n", "няма версия"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ConfigDescription, QuotedTextKeepsItsSpacesAndRecordsCanBeFew) {
    const ConfigDescription d =
        ParseConfigDescription(QStringLiteral("records = 60\nrecord.58.text = \"1.36 \"\n"));
    ASSERT_TRUE(d.errors.isEmpty());
    // 60 records are enough to hold record 58, so a shorter file is accepted and the version's
    // trailing space is kept by the quotes.
    ASSERT_EQ(d.records.size(), 60u);
    EXPECT_EQ(Fn_Unshift(d.records[57].text, 36), QByteArray("1.36 "));
}

TEST(ConfigDescription, NamesTheLineOfEveryMistake) {
    const ConfigDescription d = ParseConfigDescription(QStringLiteral("setting.71 = 1\n"
                                                                      "setting.3 = много\n"
                                                                      "grade = сто Отличен\n"
                                                                      "colour = red\n"
                                                                      "no value here\n"
                                                                      "id = %1\n")
                                                           .arg(QString(40, u'X')));
    // One error for each of the six lines, so a mistake does not stop the reading. In turn: a
    // setting past 70, a value and a threshold that are not numbers, an unknown key, a line
    // without =, and a code of 40 letters.
    ASSERT_EQ(d.errors.size(), 6) << d.errors.join(u'\n').toStdString();
    EXPECT_TRUE(d.errors[0].startsWith(QStringLiteral("ред 1:")));
    EXPECT_TRUE(d.errors[1].startsWith(QStringLiteral("ред 2:")));
    EXPECT_TRUE(d.errors[2].startsWith(QStringLiteral("ред 3:")));
    EXPECT_TRUE(d.errors[3].contains(QStringLiteral("непознат ключ „colour“")));
    EXPECT_TRUE(d.errors[4].startsWith(QStringLiteral("ред 5:")));
    // The long code is reported by its record, 54, and not by its line.
    EXPECT_TRUE(d.errors[5].startsWith(QStringLiteral("запис 54:")));
}

TEST(ConfigDescription, KeepsWhatEachRecordWasDescribedAs) {
    const ConfigDescription d = ParseConfigDescription(QStringLiteral("setting.2 = 2.5\n"
                                                                      "grade = 8 Слаб   \n"
                                                                      "grade = \"50 Среден  \"\n"
                                                                      "record.72.text = \"62    Др\"\n"
                                                                      "id = QV_TAKE3\n"));
    ASSERT_TRUE(d.errors.isEmpty()) << d.errors.join(u'\n').toStdString();
    // Keyed by the setting's own number, from 1, and holding only what was described; records[]
    // has the same value at index 1.
    EXPECT_EQ(d.numbers, (std::map<int, double>{{2, 2.5}}));
    // Four lines give three texts: the second grade row goes to record 72 and the record.72.text
    // line then replaces it. The keys are 71, 72 and 54.
    ASSERT_EQ(d.texts.size(), 3u);
    EXPECT_EQ(d.texts.at(71).text, QStringLiteral(" 8    Слаб"));
    EXPECT_EQ(d.texts.at(71).threshold, 8);
    EXPECT_EQ(d.texts.at(71).words, QStringLiteral("Слаб"));
    EXPECT_EQ(d.texts.at(72).text, QStringLiteral("62    Др")); // the later line wins, as written
    // A text given directly for a record has no separate threshold, which -1 marks, even though it
    // looks like a grade row.
    EXPECT_EQ(d.texts.at(72).threshold, -1);
    EXPECT_EQ(d.texts.at(54).text, QStringLiteral("QV_TAKE3"));
}

TEST(ConfigDescription, AtMostThirteenGradeRows) {
    QString text;
    for (int i = 0; i < 14; ++i)
        text += QStringLiteral("grade = %1 Оценка\n").arg(i);
    const ConfigDescription d = ParseConfigDescription(text);
    ASSERT_EQ(d.errors.size(), 1);
    EXPECT_TRUE(d.errors[0].startsWith(QStringLiteral("ред 14:")));
}

struct RefusalCase {
    const char* name;
    const char* line;
    const char* reason; // nullptr: the line is accepted
};

class RefusalTest : public ::testing::TestWithParam<RefusalCase> {};

// What the program would read otherwise than described is refused with its line.
TEST_P(RefusalTest, RefusesWhatTheProgramWouldNotReadAsWritten) {
    const RefusalCase& c = GetParam();
    // The remark in front puts the tested line second, so the expected "ред 2" also shows that
    // remark lines are counted.
    const ConfigDescription d =
        ParseConfigDescription(QStringLiteral("# regime\n") + QString::fromUtf8(c.line) + u'\n');
    if (!c.reason) {
        EXPECT_TRUE(d.errors.isEmpty()) << d.errors.join(u'\n').toStdString();
        return;
    }
    ASSERT_EQ(d.errors.size(), 1);
    EXPECT_TRUE(d.errors[0].startsWith(QStringLiteral("ред 2: "))) << d.errors[0].toStdString();
    EXPECT_TRUE(d.errors[0].contains(QString::fromUtf8(c.reason))) << d.errors[0].toStdString();
}

// The grade rows turn on a length of 8: "50    AB" is 2 + 4 + 2 = 8 and is refused, "5 AB" is
// padded to the same length, and trailing spaces do not help; ABC makes 9 and passes. A
// record.72.text of 8 signs is accepted, as it is taken as given. The emoji is two units in a
// QString but must be named as one sign, U+1F600.
INSTANTIATE_TEST_SUITE_P(
    Lines, RefusalTest,
    ::testing::Values(
        RefusalCase{"grade_words_of_two", "grade = 50 AB", "редът от скалата „50    AB“ има 8 знака"},
        RefusalCase{"grade_words_with_trailing_spaces", "grade = \"50 AB    \"", "има 8 знака"},
        RefusalCase{"grade_of_one_digit_and_two_letters", "grade = 5 AB", "има 8 знака"},
        RefusalCase{"grade_words_of_three", "grade = 50 ABC", nullptr},
        RefusalCase{"grade_word_outside_the_code_page", "grade = 50 Отличен ✓",
                    "„✓“ (U+2713) не е знак от windows-1251"},
        RefusalCase{"identifier_outside_the_code_page", "id = QV_TAKE3✓",
                    "(U+2713) не е знак от windows-1251"},
        RefusalCase{"version_outside_the_code_page", "version = 1.3ö", "(U+00F6) не е знак от windows-1251"},
        RefusalCase{"record_text_outside_the_basic_plane", "record.60.text = 😀",
                    "(U+1F600) не е знак от windows-1251"},
        RefusalCase{"identifier_with_the_code_page_signs", "id = QV€№ё", nullptr},
        RefusalCase{"record_text_exactly_as_given", "record.72.text = \"62    Др\"", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ConfigReport, ShowsDecodedTextsAndRefusals) {
    const ConfigDescription d = ParseConfigDescription(
        QStringLiteral("id = QV_TAKE3\nversion = 1.35\nsetting.35 = 20\ngrade = 88 Отличен (6.00)\n"));
    // The file holds the code QV_TAKE3 while the report is asked about QV_TAKE4, and its version
    // is 1.35. Both refusals, 54 and 58, must appear, so the first one found may not end the
    // report.
    const QString report = ConfigReport(BuildConfigurationFile(d.records), QStringLiteral("QV_TAKE4"));
    EXPECT_TRUE(report.contains(QStringLiteral("тест \"QV_TAKE3\""))) << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("настройка 35 = 20  (време за целия тест, минути)")));
    EXPECT_TRUE(report.contains(QStringLiteral("от 88 %: Отличен (6.00)")));
    EXPECT_TRUE(report.contains(QStringLiteral("(съобщение 58)")));
    EXPECT_TRUE(report.contains(QStringLiteral("(съобщение 54)")));

    // 100 bytes are two records of 48 and 4 bytes over, so the file cannot be divided into whole
    // records.
    const QString truncated = ConfigReport(QByteArray(100, '\0'), QString());
    EXPECT_TRUE(truncated.contains(QStringLiteral("не е кратна на 48 (съобщение 1)")))
        << truncated.toStdString();
}

TEST(ShippedConfiguration, IsAValidDescription) {
    QFile file(QStringLiteral(IZPIT_SOURCE_DIR "/config/QV_TAKE3.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const ConfigDescription d = ParseConfigDescription(QString::fromUtf8(file.readAll()));
    EXPECT_TRUE(d.errors.isEmpty()) << d.errors.join(u'\n').toStdString();
    // Goes the whole way from description to file to report, and expects the sentence that the
    // program accepts the file. The same description is the default input of MakeStickTest, so a
    // mistake in it would show there as well.
    EXPECT_TRUE(ConfigReport(BuildConfigurationFile(d.records), QStringLiteral("QV_TAKE3"))
                    .contains(QStringLiteral("Програмата приема файла.")));
}

} // namespace
} // namespace izpit
