// The start-up guards: configuration presence, the in-progress marker and the retake lock.
#include "config/RunGuards.h"
#include "support/Builders.h"

#include <QDir>
#include <gtest/gtest.h>

namespace izpit {
namespace {

using test::Harness;
using test::ValidConfig;

// The name is relative to the TEST folder, as the file helpers of the harness expect; native paths
// need the folder put in front.
const QString kMarker = QStringLiteral("QV_TAKE3.0AS");

// Looks at the first message shown, up to its first line break. It is false when nothing was
// shown, so it can also be compared with false after an accepted start.
bool FirstLineIs(const Harness& h, const char* line) {
    return !h.platform.messages.shown.empty() && h.platform.messages.shown.front().text.section(
                                                     QStringLiteral("\r\n"), 0, 0) == QString::fromUtf8(line);
}

// Whole records pass the presence check; these, without the identifier record, then end with message 54.
TEST(PresenceCheck, LengthMustBeAMultipleOf48) {
    // 96 is two records and 0 is none, so both pass the length check; 100 and 47 leave a remainder
    // and are refused with message 1.
    for (const auto& [size, refused] :
         {std::pair{96, false}, std::pair{100, true}, std::pair{0, false}, std::pair{47, true}}) {
        Harness h;
        h.Load(QByteArray(size, '\0'));
        // The program ends for every size. Only the number of the message tells which of the two
        // checks refused.
        EXPECT_TRUE(h.W().Ended()) << size;
        EXPECT_EQ(FirstLineIs(h, "1"), refused) << size;
        EXPECT_EQ(FirstLineIs(h, "54"), !refused) << size;
    }
}

TEST(PresenceCheck, MissingFileGivesMessage1WithItsPath) {
    Harness h;
    // The form is loaded directly, because the start has to find no configuration file in TEST.
    h.W().Form_Load();
    ASSERT_TRUE(h.W().Ended());
    ASSERT_EQ(h.platform.messages.shown.size(), 1u);
    // The places where they really are on this system; the rest of the text as it always was.
    const QString root = h.platform.files.NativePath(QStringLiteral("\\"));
    EXPECT_EQ(h.platform.messages.shown[0].text,
              QStringLiteral("1\r\nЛипсва конфигурационният файл  ") +
                  h.platform.files.NativePath(QStringLiteral("\\TEST\\QV_TAKE3.CFG")) +
                  QStringLiteral("\r\nМоля, копирайте изпълнимия и конфигурационния файл\r\n"
                                 "в основната директория ") +
                  root + QStringLiteral("TEST "));
    EXPECT_EQ(h.platform.messages.shown[0].flags, 272);
    EXPECT_EQ(h.platform.end.quits, 1);
    // The presence check comes before the marker is made, so a start refused here leaves nothing
    // that could block the next one.
    EXPECT_FALSE(h.platform.TestFileExists(kMarker));
}

// A test file brings no program: message 1 says to put the configuration on the drive of that file.
TEST(PresenceCheck, MissingFileOfATestFileGivesMessage1ForItsDrive) {
    Harness h;
    // Must be set before the form loads, since the start-up check picks its wording by it. Only
    // the file name, MOY_TEST.izpit, appears in the message, not the whole path.
    h.W().run.TestFile = QStringLiteral("/media/stick/MOY_TEST.izpit");
    h.W().Form_Load();
    ASSERT_TRUE(h.W().Ended());
    ASSERT_EQ(h.platform.messages.shown.size(), 1u);
    EXPECT_EQ(h.platform.messages.shown[0].text,
              QStringLiteral("1\r\nЛипсва конфигурационният файл  ") +
                  h.platform.files.NativePath(QStringLiteral("\\TEST\\QV_TAKE3.CFG")) +
                  QStringLiteral("\r\nМоля, копирайте конфигурационния файл в директорията ") +
                  h.platform.files.NativePath(QStringLiteral("\\TEST")) +
                  QStringLiteral("\r\nна диска, на който е тестовият файл MOY_TEST.izpit "));
    EXPECT_EQ(h.platform.messages.shown[0].flags, 272);
    EXPECT_EQ(h.platform.end.quits, 1);
}

TEST(Marker, HeldEmptyWhileRunningAndThreeBytesAfterAnOrderlyEnd) {
    Harness h;
    h.Load(ValidConfig());
    ASSERT_FALSE(h.W().Ended());
    // An open, empty marker is the sign of a run in progress. If the program dies, the file stays
    // empty, and the next start can tell that from an orderly end.
    EXPECT_TRUE(h.platform.files.MarkerOpen());
    EXPECT_EQ(h.platform.TestFileSize(kMarker), 0);
    // Any end but a confirmed exit closes the marker with its line.
    try {
        // Ending the program may leave this call by an exception. It is swallowed here because the
        // test is about the file left behind.
        h.W().EndProgram();
    } catch (...) {
    }
    // The three bytes are a space and a line break, the same content the other tests write to
    // stand for an orderly end.
    EXPECT_EQ(h.platform.TestFileSize(kMarker), 3);
}

// An empty marker refuses the start on every kind of drive listed, although markers are only made
// on a fixed disk. The drive changes just the opening line of the message.
TEST(Marker, EmptyMarkerRefusesTheStart) {
    for (DriveType type : {DriveType::Fixed, DriveType::CdRom, DriveType::Network}) {
        Harness h(type);
        h.platform.WriteTestFile(kMarker, QByteArray());
        h.Load(ValidConfig());
        EXPECT_TRUE(h.W().Ended());
        EXPECT_TRUE(
            FirstLineIs(h, type == DriveType::Fixed
                               ? "Opitwate se neregllamentirano da"
                               : "Програмата работи коректно, само ако е инсталирана на твърд диск!"));
        // Section 3 counted from 0 is the fourth line, which is the same for all the drives.
        EXPECT_EQ(h.platform.messages.shown.back().text.section(QStringLiteral("\r\n"), 3, 3),
                  QStringLiteral("стартирате повторно същия тест!!"));
        EXPECT_TRUE(h.platform.TestFileExists(kMarker));
        // The refused start must neither close nor delete the marker, or simply starting a second
        // time would get past the check.
        EXPECT_EQ(h.platform.TestFileSize(kMarker), 0);
    }
}

// A marker with content does not count as a run in progress, so it causes no refusal and no
// message.
TEST(Marker, LeftByAnOrderlyEndIsReplacedSilently) {
    Harness h;
    h.platform.WriteTestFile(kMarker, " \r\n");
    h.Load(ValidConfig());
    EXPECT_FALSE(h.W().Ended());
    EXPECT_TRUE(h.platform.messages.shown.empty());
    EXPECT_EQ(h.platform.TestFileSize(kMarker), 0); // deleted, then created anew and held
}

TEST(Marker, NothingIsWrittenOrDeletedOffAFixedDisk) {
    for (DriveType type : {DriveType::Removable, DriveType::Network, DriveType::CdRom, DriveType::RamDisk,
                           DriveType::Undetermined}) {
        Harness h(type);
        h.platform.WriteTestFile(kMarker, " \r\n");
        h.Load(ValidConfig());
        EXPECT_FALSE(h.W().Ended());
        // The old marker keeps its three bytes: had it been replaced, its size would be 0 as on a
        // fixed disk.
        EXPECT_EQ(h.platform.TestFileSize(kMarker), 3) << static_cast<int>(type);
        EXPECT_FALSE(h.platform.files.MarkerOpen());
        // Creation must not even be tried, as a read-only drive would otherwise cost the retries
        // and then a refusal.
        EXPECT_EQ(h.platform.files.markerAttempts, 0);
    }
}

// A write of the results cut off by a crash leaves its copy under a temporary name; the next start
// on a fixed disk, with the marker held, removes it, and off a fixed disk nothing is touched.
TEST(Marker, LeftoversOfACutWriteAreRemovedAtTheNextStart) {
    for (DriveType type : {DriveType::Fixed, DriveType::Removable}) {
        Harness h(type);
        // Without setting 33 the work place is 00, so these are temporary copies of this run's own
        // results, one for each form.
        const QString leftovers[] = {QStringLiteral("QV_TAKE300.CSV.~izpitabcdef"),
                                     QStringLiteral("QV_TAKE300.TXT.~izpitghijkl")};
        for (const QString& name : leftovers)
            h.platform.WriteTestFile(name, "cut");
        // Same test but work place 01. It may belong to another computer that shares the folder,
        // so the clean-up has to match the work place as well.
        h.platform.WriteTestFile(QStringLiteral("QV_TAKE301.CSV.~izpitabcdef"), "another work place");
        h.Load(ValidConfig());
        ASSERT_FALSE(h.W().Ended());
        // The leftovers survive exactly when the disk is not fixed.
        for (const QString& name : leftovers)
            EXPECT_EQ(h.platform.TestFileExists(name), type != DriveType::Fixed) << name.toStdString();
        EXPECT_TRUE(h.platform.TestFileExists(QStringLiteral("QV_TAKE301.CSV.~izpitabcdef")));
    }
}

TEST(Marker, TriesAreSpacedByTheClocksWait) {
    Harness h;
    // More failures than there are attempts, so every try fails and the whole series of waits is
    // recorded.
    h.platform.files.markerFailures = 100;
    h.Load(ValidConfig());
    // Waits fall between tries, one fewer than the tries themselves: there is none after the last,
    // when the start is given up.
    EXPECT_EQ(h.platform.clock.waits, std::vector<int>(kMarkerAttempts - 1, kMarkerRetryDelayMs));
}

TEST(Marker, CreationIsRetriedThenGivenUp) {
    Harness retried;
    // Two failures followed by a success make three attempts, and the run goes on with its marker
    // held.
    retried.platform.files.markerFailures = 2;
    retried.Load(ValidConfig());
    EXPECT_EQ(retried.platform.files.markerAttempts, 3);
    EXPECT_TRUE(retried.platform.files.MarkerOpen());

    // Given up, the start is refused: without a marker and results the pupil's work would be lost.
    Harness failing;
    failing.platform.files.markerFailures = 1000;
    failing.Load(ValidConfig());
    EXPECT_TRUE(failing.W().Ended());
    EXPECT_EQ(failing.platform.files.markerAttempts, kMarkerAttempts);
    EXPECT_FALSE(failing.platform.files.MarkerOpen());
    EXPECT_FALSE(failing.platform.TestFileExists(kMarker));
    ASSERT_EQ(failing.platform.messages.shown.size(), 1u);
    const QString folder = failing.platform.files.NativePath(QStringLiteral("\\TEST"));
    // The marker does not exist here, so the folder is what gets the blame; a marker that exists
    // but cannot be replaced is named itself.
    EXPECT_EQ(failing.platform.messages.shown[0].text, UnwritableTestFolderText(folder));
    EXPECT_EQ(failing.platform.messages.shown[0].flags, 16);
    EXPECT_EQ(failing.platform.end.quits, 1);
}

TEST(Marker, TheRefusalNamesTheFolderAndTheAdministratorsCommand) {
    const QStringList lines = UnwritableTestFolderText(QStringLiteral("/media/disk/TEST")).split(u"\r\n"_qs);
    // The lines are joined by CR LF on each system, and the command to type stands alone on the
    // last one.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], QStringLiteral("В папката /media/disk/TEST не може да се записва."));
#ifdef Q_OS_WIN
    EXPECT_EQ(lines[3], QStringLiteral("icacls \"/media/disk/TEST\" /grant *S-1-5-32-545:(OI)(CI)M"));
#else
    // Quotes are added only where the path needs them: this one has no space, while the one below
    // does and is quoted whole.
    EXPECT_EQ(lines[3], QStringLiteral("sudo install -d -m 1777 /media/disk/TEST"));
    EXPECT_EQ(UnwritableTestFolderText(QStringLiteral("/media/my disk/TEST")).split(u"\r\n"_qs).value(3),
              QStringLiteral("sudo install -d -m 1777 '/media/my disk/TEST'"));
#endif
}

TEST(Marker, AMarkerAnotherAccountLeftIsNamedNotTheFolder) {
    // In a shared folder with the sticky bit: the other account's marker can be neither deleted nor
    // replaced, although the folder itself lets this account write.
    Harness h;
    // The marker has the content of an orderly end. An empty one would be refused earlier as a run
    // in progress, and the case meant here would not be reached.
    h.platform.WriteTestFile(kMarker, " \r\n");
    h.platform.files.deleteFailing = kMarker;
    // Failing deletion, replacement and creation are set together, since any one of them
    // succeeding would let the start take the marker over.
    h.platform.files.deleteFailures = 1000;
    h.platform.files.unreplaceable = kMarker;
    h.platform.files.markerFailures = 1000;
    h.Load(ValidConfig());
    ASSERT_TRUE(h.W().Ended());
    ASSERT_EQ(h.platform.messages.shown.size(), 1u);
    const QString marker = h.platform.files.NativePath(QStringLiteral("\\TEST\\") + kMarker);
    // The text names the marker's full native path and its owner, and RunFile::Marker selects the
    // wording for a marker rather than for results.
    EXPECT_EQ(
        h.platform.messages.shown[0].text,
        UnreplaceableFileText(marker, QStringLiteral("Файлът е на потребителя ivan."), RunFile::Marker));
    EXPECT_TRUE(h.platform.TestFileExists(kMarker));
}

TEST(Marker, OffAFixedDiskAMissingMarkerRefusesNothing) {
    Harness h(DriveType::Removable);
    // The failures are prepared but never met: with no attempt made there is nothing to refuse.
    h.platform.files.markerFailures = 1000;
    h.Load(ValidConfig());
    EXPECT_FALSE(h.W().Ended());
    EXPECT_EQ(h.platform.files.markerAttempts, 0);
}

// A case is one start with one file that cannot be replaced. It is refused only if that file is
// the very one the run would write.
struct ResultsFileCase {
    const char* name;
    const char* settings; // configuration lines
    const char* file;     // a file in TEST that this account cannot replace
    DriveType drive;
    bool refused;
};

class UnreplaceableResultsTest : public ::testing::TestWithParam<ResultsFileCase> {};

// The check names exactly the file this run would write: its work place and its form, and only where
// results are written at all.
TEST_P(UnreplaceableResultsTest, RefusesBeforeRegistrationLeavingNothing) {
    const ResultsFileCase& c = GetParam();
    Harness h(c.drive);
    const QString file = QString::fromUtf8(c.file);
    h.platform.WriteTestFile(file, "the previous pupil");
    // The fake file system reports this one file as belonging to another account; everything else
    // in TEST can still be written.
    h.platform.files.unreplaceable = file;
    h.Load(ValidConfig(QString::fromUtf8(c.settings)));
    EXPECT_EQ(h.W().Ended(), c.refused);
    // A marker is expected only where the run goes on and the disk is fixed. A refused start must
    // not leave one behind.
    EXPECT_EQ(h.platform.TestFileExists(kMarker), !c.refused && c.drive == DriveType::Fixed);
    EXPECT_EQ(h.platform.TestFileExists(file), true);
    // Accepted starts have no message to inspect, so the rest applies to refusals alone.
    if (!c.refused) return;
    ASSERT_EQ(h.platform.messages.shown.size(), 1u);
    const QString native = h.platform.files.NativePath(QStringLiteral("\\TEST\\") + file);
    EXPECT_EQ(
        h.platform.messages.shown[0].text,
        UnreplaceableFileText(native, QStringLiteral("Файлът е на потребителя ivan."), RunFile::Results));
    EXPECT_EQ(h.platform.messages.shown[0].flags, 16);
    EXPECT_EQ(h.platform.end.quits, 1);
    // Nothing made, nothing changed: the configuration and the other account's file, as they were.
    EXPECT_EQ(QDir(h.platform.TestPath(QString())).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("QV_TAKE3.CFG"), file}));
    // The limit of 100 is longer than the content, so an addition to the file would show up as
    // well as a change.
    EXPECT_EQ(h.platform.files.ReadBytes(QStringLiteral("\\TEST\\") + file, 100),
              QByteArray("the previous pupil"));
    // The pupil cannot register.
    h.Register(QStringLiteral("Иван"), QStringLiteral("5"), QStringLiteral("7"));
    // Registration is tried after the refusal to show that the ended program takes no input.
    EXPECT_FALSE(h.W().run.Registered);
}

// The results name is the identifier, setting 33 as two digits, and an extension chosen by setting
// 37. Work place 5 with setting 37 = 1 gives QV_TAKE305.CSV, and with 3 gives QV_TAKE305.TXT. A
// locked file of another work place or form, results set to 0, or a drive that is not fixed must
// not stop the start.
INSTANTIATE_TEST_SUITE_P(
    Files, UnreplaceableResultsTest,
    ::testing::Values(ResultsFileCase{"this_runs_file", "setting.33 = 5\nsetting.37 = 1\n", "QV_TAKE305.CSV",
                                      DriveType::Fixed, true},
                      ResultsFileCase{"tab_separated_form", "setting.33 = 5\nsetting.37 = 3\n",
                                      "QV_TAKE305.TXT", DriveType::Fixed, true},
                      ResultsFileCase{"another_work_place", "setting.33 = 5\nsetting.37 = 1\n",
                                      "QV_TAKE306.CSV", DriveType::Fixed, false},
                      ResultsFileCase{"the_other_form", "setting.33 = 5\nsetting.37 = 1\n", "QV_TAKE305.TXT",
                                      DriveType::Fixed, false},
                      ResultsFileCase{"results_off", "setting.33 = 5\nsetting.37 = 0\n", "QV_TAKE305.CSV",
                                      DriveType::Fixed, false},
                      ResultsFileCase{"off_a_fixed_disk_no_results", "setting.33 = 5\nsetting.37 = 1\n",
                                      "QV_TAKE305.CSV", DriveType::Removable, false}),
    test::CaseName);

// The file field says which role the folder blocks, as the wording depends on it.
struct FolderInTheWayCase {
    const char* name;
    const char* folder; // made in TEST before the start
    RunFile file;
};

// GoogleTest finds this function by argument-dependent lookup and prints the case by its name;
// otherwise it would dump the raw bytes of the struct, pointers included.
void PrintTo(const FolderInTheWayCase& c, std::ostream* os) {
    *os << c.name;
}

class FolderInTheWayTest : public ::testing::TestWithParam<FolderInTheWayCase> {};

// A folder where the marker or this run's results file must be: the administrator is told to remove or
// rename it; no command that gives an account a right, which would change nothing.
TEST_P(FolderInTheWayTest, IsNamedAsAFolderToRemove) {
    const FolderInTheWayCase& c = GetParam();
    Harness h;
    const QString folder = QString::fromUtf8(c.folder);
    // The folder has to exist before the start, because the checks run while the form loads.
    ASSERT_TRUE(QDir(h.platform.TestPath(QString())).mkdir(folder));
    // Both cases use the same settings. They make QV_TAKE305.CSV the results file, so that folder
    // is in the way; the marker's name does not depend on them.
    h.Load(ValidConfig(QStringLiteral("setting.33 = 5\nsetting.37 = 1\n")));
    ASSERT_TRUE(h.W().Ended());
    ASSERT_EQ(h.platform.messages.shown.size(), 1u);
    const QString native = h.platform.files.NativePath(QStringLiteral("\\TEST\\") + folder);
    const QString text = h.platform.messages.shown[0].text;
    EXPECT_EQ(text, FolderInTheWayText(native, c.file));
    EXPECT_TRUE(text.startsWith(QStringLiteral("На мястото на файла %1 има папка.").arg(native)))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("да премахне папката оттам или да я преименува")))
        << text.toStdString();
    // The commands of both systems are ruled out on either one, so a wrong branch shows wherever
    // the tests run.
    EXPECT_FALSE(text.contains(u"chown") || text.contains(u"icacls") || text.contains(u"install -d"))
        << text.toStdString();
    // The program only asks for the folder to be removed and must not do it itself.
    EXPECT_TRUE(QFileInfo(h.platform.TestPath(folder)).isDir());
}

// One case for each of the two files a run needs to create.
INSTANTIATE_TEST_SUITE_P(Folders, FolderInTheWayTest,
                         ::testing::Values(FolderInTheWayCase{"results", "QV_TAKE305.CSV", RunFile::Results},
                                           FolderInTheWayCase{"marker", "QV_TAKE3.0AS", RunFile::Marker}),
                         test::CaseName);

TEST(UnreplaceableResults, TheRefusalNamesTheFileWhyAndTheAdministratorsCommand) {
    const QString file = QStringLiteral("/media/my disk/TEST/QV_TAKE305.CSV");
    const QStringList lines =
        UnreplaceableFileText(file, QStringLiteral("Файлът е на потребителя ivan."), RunFile::Results)
            .split(u"\r\n"_qs);
    // One line more than the refusal for the folder: the reason and the consequence for the
    // earlier results come before the command.
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0],
              QStringLiteral("Програмата не може да замени файла /media/my disk/TEST/QV_TAKE305.CSV."));
    EXPECT_EQ(lines[1], QStringLiteral("Файлът е на потребителя ivan."));
    EXPECT_TRUE(lines[2].startsWith(u"В него са резултатите на предишен ученик"_qs))
        << lines[2].toStdString();
#ifdef Q_OS_WIN
    EXPECT_EQ(lines[4],
              QStringLiteral("icacls \"/media/my disk/TEST/QV_TAKE305.CSV\" /grant *S-1-5-32-545:M"));
#else
    // This account, and the path quoted as typed in a terminal.
    EXPECT_TRUE(lines[4].startsWith(u"sudo chown "_qs)) << lines[4].toStdString();
    // The path contains a space and must reach the shell as one argument, hence the single quotes.
    EXPECT_TRUE(lines[4].endsWith(u" '/media/my disk/TEST/QV_TAKE305.CSV'"_qs)) << lines[4].toStdString();
    // Three spaces separate sudo, chown, the account and the path, and the fourth is inside "my
    // disk". A fifth would mean that the account part is broken in two.
    EXPECT_EQ(lines[4].count(u' '), 4) << lines[4].toStdString();
#endif
}

// ageSeconds is how long before the fake clock's present the results were last changed; a negative
// age puts the file in the future.
struct LockCase {
    const char* name;
    int setting37;
    int setting39;
    qint64 ageSeconds;
    bool refused;
};

class RetakeLockTest : public ::testing::TestWithParam<LockCase> {};

TEST_P(RetakeLockTest, RefusesInsideThePeriod) {
    Harness h;
    // The lock looks at the file this run would write, so the test must create it in the matching
    // form: from setting 37 = 3 upwards that is the TXT file.
    const QString results =
        GetParam().setting37 >= 3 ? QStringLiteral("QV_TAKE305.TXT") : QStringLiteral("QV_TAKE305.CSV");
    h.platform.WriteTestFile(results, "results");
    // The time is taken from the harness clock, not the real one, so that ages one second apart on
    // either side of a limit stay exact.
    h.platform.SetModified(results, h.platform.clock.now.addSecs(-GetParam().ageSeconds));
    h.Load(ValidConfig(QStringLiteral("setting.33 = 5\nsetting.37 = %1\nsetting.39 = %2\n")
                           .arg(GetParam().setting37)
                           .arg(GetParam().setting39)));
    EXPECT_EQ(h.W().Ended(), GetParam().refused);
    EXPECT_EQ(FirstLineIs(h, "Прекалено честото повтаряне на един и същ материал"), GetParam().refused);
    EXPECT_TRUE(h.platform.TestFileExists(results)); // the lock deletes nothing
    // The lock refuses before the marker is made, so waiting out the period is enough and no
    // marker stands in the way afterwards.
    EXPECT_EQ(h.platform.TestFileExists(kMarker), !GetParam().refused);
}

// Setting 39 picks the period: 1 is 2400 seconds, 2 is 5400 and 3 is 86400. The start is refused
// while the age is below the period, so 2399 is refused and 2400 accepted. A file 600 seconds in
// the future has age -600, which is also below. At 6 the lock still holds after 364 days, and -1
// and 7 lock nothing. With setting 37 = 0 there is no lock whatever setting 39 says.
INSTANTIATE_TEST_SUITE_P(
    Ages, RetakeLockTest,
    ::testing::Values(LockCase{"forty_minutes_not_over", 1, 1, 2399, true},
                      LockCase{"forty_minutes_over", 1, 1, 2400, false},
                      LockCase{"ninety_minutes", 2, 2, 5399, true},
                      LockCase{"ninety_minutes_over", 2, 2, 5400, false},
                      LockCase{"future_file", 1, 2, -600, true},
                      LockCase{"no_results_no_lock", 0, 1, 10, false}, LockCase{"lock_off", 1, 0, 10, false},
                      LockCase{"tab_separated_file", 3, 1, 100, true}, LockCase{"a_day", 1, 3, 86399, true},
                      LockCase{"a_day_over", 1, 3, 86400, false}, LockCase{"a_year", 4, 6, 364 * 86400, true},
                      LockCase{"negative_locks_nothing", 1, -1, 10, false},
                      LockCase{"above_six_locks_nothing", 1, 7, 10, false}),
    test::CaseName);

// The lock is switched on, but with no earlier file there is no age to measure, so the first run
// passes.
TEST(RetakeLock, NoResultsFileNoLock) {
    Harness h;
    h.Load(ValidConfig(QStringLiteral("setting.37 = 1\nsetting.39 = 2\n")));
    EXPECT_FALSE(h.W().Ended());
    // The path is kept in its backslash form and not the native one. Work place 0 is written as
    // 00.
    EXPECT_EQ(h.W().run.ResultsPath, QStringLiteral("\\TEST\\QV_TAKE300.CSV"));
}

} // namespace
} // namespace izpit
