// The regime of the page „Режим“: the shipped values, a file written and read back by the program's
// reader, the values the program would not take, and files the program refuses.
#include "teacher/Regime.h"

#include "config/ConfigDescription.h"
#include "config/ConfigurationFile.h"
#include "platform/FileLimits.h"
#include "support/CaseName.h"
#include "support/OutsideFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace izpit {
namespace {

// Takes a Regime through its three forms: a value in memory, configuration bytes and a file on
// disk. Tests usually start from Regime::Shipped, change settings or grade rows, turn the result
// into bytes with FileBytes and read them back through DecodeConfiguration or OpenRegime. One
// parameterised suite holds single faults that must block both FileBytes and WriteRegimeFile; the
// other holds the kinds of file that ReadRegimeFile must read or refuse. The tests share this test
// name and a few helpers but no changing state: each builds its own regimes, and those that write
// to disk use a temporary folder of their own.
const QString kTest = QStringLiteral("QV_TAKE3");

// Builds the expected bytes from the text description in the source tree without passing through
// Regime, so the comparison with Regime::FileBytes has an independent side. The checks here do not
// stop the caller: a description that cannot be opened is reported and then parsed as empty text.
QByteArray ShippedFile() {
    QFile f(QStringLiteral(IZPIT_SOURCE_DIR "/config/QV_TAKE3.txt"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    const ConfigDescription d = ParseConfigDescription(QString::fromUtf8(f.readAll()));
    EXPECT_TRUE(d.errors.isEmpty());
    return BuildConfigurationFile(d.records);
}

TEST(Regime, ShippedIsTheShippedFile) {
    Regime r = Regime::Shipped(kTest);
    EXPECT_TRUE(r.Faults().empty());
    // The shipped test has 22 questions; a new regime makes every question of any test mandatory.
    EXPECT_EQ(r.Value(32), 40);
    // Needed before comparing bytes: with 40 left in setting 32 the two files would differ there.
    r.SetValue(32, 22);
    QStringList faults;
    // A refused regime gives empty bytes and fills `faults`, so a failure here prints the reasons
    // beside the difference.
    EXPECT_EQ(r.FileBytes(&faults), ShippedFile()) << faults.join(u'\n').toStdString();
    EXPECT_EQ(r.ResultsFile(), QStringLiteral("\\TEST\\QV_TAKE301.CSV"));
}

// The bytes are read twice: by DecodeConfiguration, which shows what the program gets, and by
// OpenRegime, whose regime must equal the one written. The first reading would show a mistake that
// Regime made alike in writing and in reading.
TEST(Regime, WrittenFileIsReadBackByTheProgramsReader) {
    Regime r = Regime::Shipped(kTest);
    r.SetSwitch(1, false);
    r.SetValue(33, 12);
    r.SetValue(35, 0);
    r.SetValue(34, 2);
    r.SetValue(37, 3);
    r.SetValue(41, 7);
    r.SetValue(45, -3); // a setting the program does not use is kept as it was
    r.SetGrades({{40, QStringLiteral("Среден (3.00)")}, {70, QStringLiteral("Отличен # (6.00)")}});
    // The fault list may be null; the empty result is then the only sign of a refusal.
    const QByteArray bytes = r.FileBytes(nullptr);
    ASSERT_FALSE(bytes.isEmpty());

    const DecodedConfiguration d = DecodeConfiguration(bytes, kTest);
    EXPECT_EQ(d.refusal, 0);
    EXPECT_EQ(d.settings.Get(1), 0);
    EXPECT_EQ(d.settings.Get(2), 1);
    EXPECT_EQ(d.settings.Get(33), 12);
    EXPECT_EQ(d.settings.Get(34), 2);
    EXPECT_EQ(d.settings.Get(45), -3);
    // The file has 13 grade records however many grades are set. Two were set here, so records 0
    // and 1 carry them and record 2 is the first unused one, which must decode as not accepted.
    ASSERT_EQ(d.gradeRecords.size(), 13u);
    EXPECT_EQ(d.gradeRecords[1].row.word, QStringLiteral("Отличен # (6.00)"));
    EXPECT_EQ(d.gradeRecords[1].row.threshold, 70);
    EXPECT_FALSE(d.gradeRecords[2].row.accepted);

    const OpenedRegime opened = OpenRegime(bytes, kTest);
    EXPECT_TRUE(opened.refusals.isEmpty());
    EXPECT_EQ(opened.regime, r);
    // Settings 33 and 37 show in the name: with 12 and 3 it ends in 012.TXT, while the shipped
    // regime above gives 01.CSV.
    EXPECT_EQ(opened.regime.ResultsFile(), QStringLiteral("\\TEST\\QV_TAKE3012.TXT"));
    EXPECT_TRUE(opened.report.contains(u"Програмата приема файла."));
}

TEST(Regime, SwitchesAreReadWithTheProgramsOwnTest) {
    Regime r;
    r.SetValue(1, -1); // shuffled when not 0
    r.SetValue(3, -1); // going back only when above 0
    r.SetValue(22, 2); // option buttons only when exactly 1
    EXPECT_TRUE(r.SwitchOn(1));
    EXPECT_FALSE(r.SwitchOn(3));
    EXPECT_FALSE(r.SwitchOn(22));
    r.SetValue(35, 100000); // kept as the program keeps it, a 16-bit number
    // The value stops at the upper limit instead of wrapping round: the low 16 bits of 100000
    // would read as -31072.
    EXPECT_EQ(r.Value(35), 32767);
}

// One row of the fault table: `change` must put exactly one fault into a shipped regime, and the
// other fields say where that fault is reported and with what words.
struct FaultCase {
    const char* name;
    std::function<void(Regime&)> change;
    // 0 when the fault lies in the test name or the grades and not in a numbered setting.
    int setting;
    // Counted from 0; -1 when the fault is not in a grade row.
    int gradeRow;
    const char* says;
    // GoogleTest finds this by argument-dependent lookup and prints a failing row by its name
    // instead of its raw bytes.
    friend void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }
};

class RegimeFaults : public testing::TestWithParam<FaultCase> {};

// The same single fault must come out of Faults, FileBytes and WriteRegimeFile with the same text.
TEST_P(RegimeFaults, AreNamedAndNotWritten) {
    const FaultCase& c = GetParam();
    Regime r = Regime::Shipped(kTest);
    c.change(r);
    const std::vector<RegimeFault> faults = r.Faults();
    // Fatal, because the lines below index the first fault.
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0].setting, c.setting);
    EXPECT_EQ(faults[0].gradeRow, c.gradeRow);
    EXPECT_TRUE(faults[0].text.contains(QString::fromUtf8(c.says))) << faults[0].text.toStdString();
    QStringList listed;
    EXPECT_TRUE(r.FileBytes(&listed).isEmpty());
    EXPECT_EQ(listed, QStringList{faults[0].text});

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("QV_TAKE3.CFG"));
    QString error;
    // A good file is put in place first, so that the refused write has something it could spoil;
    // the comparison at the end shows that it was neither emptied nor replaced.
    ASSERT_TRUE(WriteRegimeFile(Regime::Shipped(kTest), path, &error)) << error.toStdString();
    // The lambda closes the file again before the refused write is tried on the same path.
    const QByteArray before = [&] {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    EXPECT_FALSE(WriteRegimeFile(r, path, &error));
    EXPECT_EQ(error, faults[0].text);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
}

// Rows without a fault of their own: the thresholds rise by 7, so fourteen rows end at 91, still
// within 0 to 99. The fault that remains in the FourteenRows case is the row too many, index 13.
std::vector<GradeScaleRow> Rows(int count) {
    std::vector<GradeScaleRow> rows;
    for (int i = 0; i < count; ++i)
        rows.push_back({i * 7, QStringLiteral("Оценка %1").arg(i)});
    return rows;
}

// Numeric cases sit just past a limit where they can: 547 against 546, 0 against 1, 5 against 4,
// 11 against 10. A row that broke a second rule as well would fail the check for exactly one
// fault.
INSTANTIATE_TEST_SUITE_P(
    Table, RegimeFaults,
    testing::Values(
        FaultCase{"SwitchTwo", [](Regime& r) { r.SetValue(3, 2); }, 3, -1,
                  "не е 0 или 1; програмата я чете като включено"},
        FaultCase{"SwitchNegative", [](Regime& r) { r.SetValue(3, -1); }, 3, -1, "като изключено"},
        FaultCase{"MinutesOver546", [](Regime& r) { r.SetValue(35, 547); }, 35, -1, "547 не е от 0 до 546"},
        FaultCase{"FirstQuestionZero", [](Regime& r) { r.SetValue(31, 0); }, 31, -1, "0 не е от 1 до 256"},
        FaultCase{"ResultsFormFive", [](Regime& r) { r.SetValue(37, 5); }, 37, -1, "5 не е от 0 до 4"},
        FaultCase{"LabelStyleEleven", [](Regime& r) { r.SetValue(41, 11); }, 41, -1, "11 не е от 0 до 10"},
        FaultCase{"NoTestName", [](Regime& r) { r.SetTestId(QStringLiteral("  ")); }, 0, -1,
                  "Няма име на теста"},
        FaultCase{"TestNameTooLong", [](Regime& r) { r.SetTestId(QString(35, u'A')); }, 0, -1,
                  "не се побира"},
        FaultCase{"ThresholdsNotRising",
                  [](Regime& r) {
                      // Equal thresholds already count as not rising, and the fault belongs to the
                      // later row, index 1.
                      r.SetGrades({{50, QStringLiteral("Среден")}, {50, QStringLiteral("Добър")}});
                  },
                  0, 1, "над прага на предходната оценка (50 %)"},
        FaultCase{"ThresholdOver99",
                  [](Regime& r) {
                      r.SetGrades({{100, QStringLiteral("Отличен")}});
                  },
                  0, 0, "100 % не е от 0 до 99"},
        FaultCase{"WordsTooShort",
                  [](Regime& r) {
                      // Three characters with the spaces but one without them: spaces at the ends
                      // do not count towards the least length.
                      r.SetGrades({{50, QStringLiteral(" 3 ")}});
                  },
                  0, 0, "поне 3 знака"},
        FaultCase{"WordsTooLong",
                  [](Regime& r) {
                      r.SetGrades({{50, QString(30, u'Д')}});
                  },
                  0, 0, "30 знака, а се побират 29"},
        FaultCase{"WordsOutsideTheCodePage",
                  [](Regime& r) {
                      // The Cyrillic letters exist in windows-1251 and the check mark does not, so
                      // that one character causes the fault.
                      r.SetGrades({{50, QStringLiteral("Добър ✓")}});
                  },
                  0, 0, "windows-1251"},
        FaultCase{"FourteenRows", [](Regime& r) { r.SetGrades(Rows(14)); }, 0, 13, "най-много 13"}),
    test::CaseName);

// A refused file is still loaded: its values are kept, while the test name is replaced by the one
// at hand.
TEST(OpenRegime, ExplainsWhyTheProgramWouldRefuseTheFile) {
    Regime other = Regime::Shipped(QStringLiteral("DRUG_TEST"));
    other.SetValue(35, 45);
    const OpenedRegime opened = OpenRegime(other.FileBytes(nullptr), kTest);
    ASSERT_EQ(opened.refusals.size(), 1);
    EXPECT_TRUE(opened.refusals[0].contains(u"DRUG_TEST")) << opened.refusals[0].toStdString();
    EXPECT_TRUE(opened.refusals[0].contains(u"съобщение 54"));
    EXPECT_TRUE(opened.report.contains(u"Програмата отказва файла"));
    // Written again, it is a file for the test at hand.
    EXPECT_EQ(opened.regime.TestId(), kTest);
    EXPECT_EQ(opened.regime.Value(35), 45);
    EXPECT_TRUE(OpenRegime(opened.regime.FileBytes(nullptr), kTest).refusals.isEmpty());

    // Far too short for a configuration, yet it yields a single refusal and not one for each thing
    // it lacks.
    const OpenedRegime cut = OpenRegime(QByteArray(100, '\0'), kTest);
    ASSERT_EQ(cut.refusals.size(), 1);
    EXPECT_TRUE(cut.refusals[0].contains(u"съобщение 1"));
}

// The same bytes are accepted or refused depending on the version the caller expects; without a
// third argument the decoder expects the program's own.
TEST(OpenRegime, AFileIsForTheVersionTheTestCarries) {
    Regime r = Regime::Shipped(kTest);
    r.SetVersion(QStringLiteral("2.1"));
    const QByteArray bytes = r.FileBytes(nullptr);
    EXPECT_EQ(DecodeConfiguration(bytes, kTest, QStringLiteral("2.1")).refusal, 0);
    EXPECT_EQ(DecodeConfiguration(bytes, kTest).refusal, 58);

    // A file of the program's own version opened for a test of another one: refused, then written right.
    const OpenedRegime opened =
        OpenRegime(Regime::Shipped(kTest).FileBytes(nullptr), kTest, QStringLiteral("2.1"));
    ASSERT_EQ(opened.refusals.size(), 1);
    EXPECT_TRUE(opened.refusals[0].contains(u"версията \"1.36\" не е \"2.1\" (съобщение 58)"))
        << opened.refusals[0].toStdString();
    // Opening puts the expected version into the regime, which is why writing it again gives a
    // file that decodes without refusal.
    EXPECT_EQ(opened.regime.Version(), QStringLiteral("2.1"));
    EXPECT_EQ(DecodeConfiguration(opened.regime.FileBytes(nullptr), kTest, QStringLiteral("2.1")).refusal, 0);
    r.SetVersion(QString());
    EXPECT_EQ(r.Version(), RequiredConfigurationVersion());
}

TEST(OpenRegime, ShowsTheValuesThatTheProgramReadsAsFaults) {
    const ConfigDescription d = ParseConfigDescription(
        QStringLiteral("id = QV_TAKE3\nversion = 1.36\nsetting.1 = -1\nsetting.34 = 600\n"));
    const OpenedRegime opened = OpenRegime(BuildConfigurationFile(d.records), kTest);
    // Refusals and faults are separate: this file is accepted as it stands, yet three of its
    // values could not be written back.
    EXPECT_TRUE(opened.refusals.isEmpty());
    EXPECT_TRUE(opened.regime.SwitchOn(1));
    std::vector<int> settings;
    for (const RegimeFault& f : opened.regime.Faults())
        settings.push_back(f.setting);
    // Setting 31 below 1 is raised by the program; a written file must say 1 or more.
    EXPECT_EQ(settings, (std::vector<int>{1, 31, 34}));
}

TEST(ReadRegimeFile, SaysWhyAFileCannotBeRead) {
    OpenedRegime opened;
    QString error;
    EXPECT_FALSE(
        ReadRegimeFile(QStringLiteral("/nonexistent/QV_TAKE3.CFG"), kTest, QString(), &opened, &error));
    EXPECT_TRUE(error.startsWith(u"/nonexistent/QV_TAKE3.CFG: "));
}

TEST(AnswerLabelExample, ShowsTheProgramsLabels) {
    EXPECT_EQ(AnswerLabelExample(3), QStringLiteral("1., 2., 3., …"));
    EXPECT_EQ(AnswerLabelExample(7), QStringLiteral("А., Б., В., …"));
    EXPECT_EQ(AnswerLabelExample(0), QStringLiteral("без означения"));
}

// A .CFG opened on the page „Режим“ is read only when it is a regular file of at most the size of a
// configuration; any other kind is refused at once with what it is.
class RegimeFileKinds : public ::testing::TestWithParam<test::OutsideCase> {
  protected:
    // GoogleTest makes a new fixture for each row, so no kind of file meets one left at the same
    // path by another row.
    QTemporaryDir dir;
};

TEST_P(RegimeFileKinds, ARegularFileIsReadAnyOtherKindIsRefusedSayingWhatItIs) {
    // Must come before MakeOutside, which expects a kind that can be made on this machine.
    if (const char* why = test::CannotMakeHere(GetParam().kind)) GTEST_SKIP() << why;
    // Use the returned path from here on: for a character device it is /dev/null and not the path
    // asked for. The regular file is zeros throughout, so success below means that it could be
    // read, not that its contents are a usable regime.
    const QString path = test::MakeOutside(GetParam().kind, dir.filePath(QStringLiteral("QV_TAKE3.CFG")),
                                           QByteArray(48 * 83, '\0'), filelimits::kConfiguration);
    OpenedRegime opened;
    QString error;
    bool read = false;
    // The lambda writes to locals from another thread. That holds because ReturnsAtOnce waits for
    // the thread to end even when it reports a timeout.
    ASSERT_TRUE(
        test::ReturnsAtOnce(path, [&] { read = ReadRegimeFile(path, kTest, QString(), &opened, &error); }));
    const QString reason = QString::fromUtf8(GetParam().reason);
    // An empty reason marks a row that must be read, which includes the empty file.
    EXPECT_EQ(read, reason.isEmpty()) << error.toStdString();
    if (!reason.isEmpty()) {
        EXPECT_TRUE(error.startsWith(path + QStringLiteral(": ") + reason)) << error.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, RegimeFileKinds, ::testing::ValuesIn(test::kOutsideCases), test::CaseName);

} // namespace
} // namespace izpit
