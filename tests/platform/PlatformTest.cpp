// The drive-type mappings, and the real file system on a temporary drive: what holds on Linux and on
// Windows alike (each system's own cases are in the folder of its name).
#include "platform/DriveType.h"
#include "platform/FileFailure.h"
#include "platform/FileReplace.h"
#include "platform/RealFilesFixture.h"
#include "platform/RealServices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace izpit {
namespace {

// Checks how file system names and numeric codes become drive types, and how RealFileSystem reads,
// writes, replaces and deletes files under a drive root. Paths go in as root-relative names with
// backslashes, and the outcome is mostly compared with what Qt sees in the same temporary folder.
// Tests on the RealFiles fixture find a TEST folder ready, while the plain ones build their own
// directory and file system. The closing tests turn failures into Bulgarian sentences and clear
// the system error before the call that is meant to fail.
struct DriveCase {
    const char* type;
    bool removable;
    DriveType expected;
};

class DriveTypeTest : public ::testing::TestWithParam<DriveCase> {};

TEST_P(DriveTypeTest, MapsFileSystemToDriveType) {
    EXPECT_EQ(DriveTypeFromFileSystem(GetParam().type, GetParam().removable), GetParam().expected);
}

// The removable flag decides only for ordinary disk formats: ext4 is Fixed without it and
// Removable with it, but udf stays CdRom even when it is set. EXT4 shows that letter case is
// ignored, and an unlisted or empty name gives Undetermined.
INSTANTIATE_TEST_SUITE_P(
    FileSystems, DriveTypeTest,
    ::testing::Values(
        DriveCase{"ext4", false, DriveType::Fixed}, DriveCase{"xfs", false, DriveType::Fixed},
        DriveCase{"btrfs", false, DriveType::Fixed}, DriveCase{"vfat", true, DriveType::Removable},
        DriveCase{"exfat", true, DriveType::Removable}, DriveCase{"ext4", true, DriveType::Removable},
        DriveCase{"iso9660", false, DriveType::CdRom}, DriveCase{"udf", true, DriveType::CdRom},
        DriveCase{"nfs", false, DriveType::Network}, DriveCase{"cifs", false, DriveType::Network},
        DriveCase{"smb3", false, DriveType::Network}, DriveCase{"fuse.sshfs", false, DriveType::Network},
        DriveCase{"tmpfs", false, DriveType::RamDisk}, DriveCase{"ramfs", false, DriveType::RamDisk},
        DriveCase{"EXT4", false, DriveType::Fixed}, DriveCase{"proc", false, DriveType::Undetermined},
        DriveCase{"", false, DriveType::Undetermined}));

TEST(DriveTypeFromWindowsCode, MapsEveryCodeOfGetDriveType) {
    // The index is the code itself. Entry 7 lies one past the last code with a type of its own, so
    // it checks the fallback.
    const DriveType expected[] = {DriveType::Undetermined, DriveType::Undetermined, DriveType::Removable,
                                  DriveType::Fixed,        DriveType::Network,      DriveType::CdRom,
                                  DriveType::RamDisk,      DriveType::Undetermined};
    for (unsigned code = 0; code < std::size(expected); ++code)
        EXPECT_EQ(DriveTypeFromWindowsCode(code), expected[code]) << code;
}

TEST(RealFileSystem, ResolvesRootRelativePaths) {
    const RealFileSystem files(QStringLiteral("/media/stick"));
    EXPECT_EQ(files.Resolve(QStringLiteral("\\TEST\\QV_TAKE3.CFG")),
              QStringLiteral("/media/stick/TEST/QV_TAKE3.CFG"));
    // This root already ends in a slash, and the result must not begin with two.
    const RealFileSystem rootFiles(QStringLiteral("/"));
    EXPECT_EQ(rootFiles.Resolve(QStringLiteral("\\TEST\\QV_TAKE3.0AS")),
              QStringLiteral("/TEST/QV_TAKE3.0AS"));
}

TEST(RealFileSystem, ReadsAtMostTheBytesAsked) {
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("TEST"));
    QByteArray bytes;
    // The values 0 to 99 include NUL, LF and CR, so a read that stopped at a zero byte or
    // translated line ends would not match.
    for (int i = 0; i < 100; ++i)
        bytes.append(static_cast<char>(i));
    QFile file(dir.path() + QStringLiteral("/TEST/X.CFG"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    // Closing flushes the buffered bytes; otherwise the reads below might not find them on disk.
    file.close();
    const RealFileSystem files(dir.path());
    const QString path = QStringLiteral("\\TEST\\X.CFG");
    EXPECT_EQ(files.ReadBytes(path, 10), bytes.left(10));
    // A limit above the size is no error: the 100 bytes present are returned.
    EXPECT_EQ(files.ReadBytes(path, 1000), bytes);
    // Asking for nothing succeeds with an empty array, which differs from the empty optional that
    // a missing file or a folder gives below.
    EXPECT_EQ(files.ReadBytes(path, 0), QByteArray());
    EXPECT_FALSE(files.ReadBytes(QStringLiteral("\\TEST\\Y.CFG"), 10));
    EXPECT_FALSE(files.ReadBytes(QStringLiteral("\\TEST"), 10));
}

TEST(RealFileSystem, MarkerStaysEmptyUntilClosedWithItsLine) {
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("TEST"));
    RealFileSystem files(dir.path());
    const QString marker = QStringLiteral("\\TEST\\X.0AS");
    ASSERT_TRUE(files.OpenMarker(marker));
    EXPECT_TRUE(files.MarkerOpen());
    // The marker's size is checked while it is still open: its line is not written before the
    // close.
    EXPECT_EQ(files.Size(marker), 0);
    files.CloseMarker(true);
    EXPECT_FALSE(files.MarkerOpen());
    // The line is three bytes: a space, CR and LF. If the read failed, value_or makes the
    // comparison fail instead of dereferencing an empty optional.
    EXPECT_EQ(files.ReadBytes(marker, 100).value_or(QByteArray()), QByteArray(" \r\n"));
}

TEST(RealFileSystem, MissingFolderMakesMarkerCreationFail) {
    // TEST is deliberately not created in this directory.
    QTemporaryDir dir;
    RealFileSystem files(dir.path());
    EXPECT_FALSE(files.OpenMarker(QStringLiteral("\\TEST\\X.0AS")));
    EXPECT_FALSE(files.MarkerOpen());
}

TEST_F(RealFiles, WriteWholeReplacesAndLeavesNothingElse) {
    // The old content has 14 bytes and the new one 13, so overwriting in place without truncating
    // would leave one old byte at the end.
    Put(QStringLiteral("R.CSV"), "old start line");
    QString reason;
    ASSERT_TRUE(files.WriteWhole(QStringLiteral("\\TEST\\R.CSV"), "the results\r\n", &reason))
        << reason.toStdString();
    EXPECT_EQ(Bytes(Full(QStringLiteral("R.CSV"))), QByteArray("the results\r\n"));
    // Names lists hidden entries too, so a temporary file left by the replacement would show up
    // here.
    EXPECT_EQ(Names(), QStringList{QStringLiteral("R.CSV")});
}

TEST_F(RealFiles, AFolderInTheWayIsNamedAndNothingIsLeft) {
    // The inner folder makes R.CSV non-empty, so the last check can tell whether its contents
    // survived.
    ASSERT_TRUE(QDir().mkpath(Full(QStringLiteral("R.CSV/inside"))));
    QString reason;
    EXPECT_FALSE(files.WriteWhole(QStringLiteral("\\TEST\\R.CSV"), "the results", &reason));
    EXPECT_EQ(reason, QStringLiteral("На мястото на файла има папка."));
    EXPECT_EQ(Names(), QStringList{QStringLiteral("R.CSV")});
    EXPECT_TRUE(QFileInfo(Full(QStringLiteral("R.CSV/inside"))).isDir());
}

TEST_F(RealFiles, AMissingFolderIsNamed) {
    QString reason;
    EXPECT_FALSE(files.WriteWhole(QStringLiteral("\\NONE\\R.CSV"), "x", &reason));
    EXPECT_EQ(reason, QStringLiteral("Папката не съществува."));
}

TEST_F(RealFiles, KindsOfWhatIsInTheFolder) {
    Put(QStringLiteral("X.CFG"), "x");
    ASSERT_TRUE(QDir().mkpath(Full(QStringLiteral("R.CSV"))));
    EXPECT_EQ(files.Kind(QStringLiteral("\\TEST\\X.CFG")), FileKind::Regular);
    EXPECT_EQ(files.Kind(QStringLiteral("\\TEST\\R.CSV")), FileKind::Folder);
    EXPECT_EQ(files.Kind(QStringLiteral("\\TEST\\NONE.0AS")), FileKind::Missing);
    EXPECT_TRUE(files.Exists(QStringLiteral("\\TEST\\X.CFG")));
    // Exists is narrower than Kind: a folder of that name is reported by Kind but does not count
    // as an existing file.
    EXPECT_FALSE(files.Exists(QStringLiteral("\\TEST\\R.CSV")));
}

TEST_F(RealFiles, AFolderOfTheMarkersNameIsNeverTheMarker) {
    ASSERT_TRUE(QDir().mkpath(Full(QStringLiteral("X.0AS"))));
    EXPECT_FALSE(files.OpenMarker(QStringLiteral("\\TEST\\X.0AS")));
    EXPECT_FALSE(files.MarkerOpen());
    EXPECT_TRUE(QFileInfo(Full(QStringLiteral("X.0AS"))).isDir());
}

TEST_F(RealFiles, DeleteSaysWhy) {
    Put(QStringLiteral("X.0AS"), QByteArray());
    QString reason;
    EXPECT_TRUE(files.Delete(QStringLiteral("\\TEST\\X.0AS"), &reason));
    // The first call removed the file, so this one fails. A missing file is worded with the same
    // fault as a missing folder.
    EXPECT_FALSE(files.Delete(QStringLiteral("\\TEST\\X.0AS"), &reason));
    EXPECT_EQ(reason, FileFaultText(FileFault::NoFolder, 0));
}

TEST_F(RealFiles, LeftoversOfOneFileOnlyAreRemoved) {
    const QString mark = QString::fromLatin1(kReplaceMark);
    // Each name misses the leftover form of R01.CSV in one way: the file itself, another file's
    // leftover, three characters after the mark instead of six, and no mark at all.
    const QStringList keep{
        QStringLiteral("R01.CSV"), QStringLiteral("R02.CSV") + mark + QStringLiteral("abcdef"),
        QStringLiteral("R01.CSV") + mark + QStringLiteral("abc"), QStringLiteral("R01.CSV.bak")};
    for (const QString& name : keep)
        Put(name, "x");
    // Contents play no part in the choice: a complete replacement is removed just like a cut one,
    // because neither was renamed into place.
    Put(QStringLiteral("R01.CSV") + mark + QStringLiteral("qwerty"), "complete but never renamed");
    Put(QStringLiteral("R01.CSV") + mark + QStringLiteral("zzzzzz"), "cut");
    files.RemoveLeftovers(QStringLiteral("\\TEST\\R01.CSV"));
    QStringList expected = keep;
    // Names returns the entries in name order, so the expected list has to be sorted too.
    expected.sort();
    EXPECT_EQ(Names(), expected);
}

// The leftovers are found by their names as text: a name with the characters of a pattern finds only its
// own, and the whole name is needed where the caller asks for it.
TEST_F(RealFiles, LeftoversAreFoundByTheNameAsText) {
    const QString mark = QString::fromLatin1(kReplaceMark);
    // Read as a wildcard, R[1].CSV would match R1.CSV and miss itself. R.CSVX is there because its
    // name begins with R.CSV.
    QStringList names{QStringLiteral("R[1].CSV"), QStringLiteral("R1.CSV"), QStringLiteral("R.CSVX")};
#ifndef Q_OS_WIN // Windows names may not hold * or ?
    names << QStringLiteral("R*.CSV") << QStringLiteral("R?.CSV");
#endif
    for (const QString& name : names)
        Put(name + mark + QStringLiteral("abcdef"), "x");
    // Name and mark differ in case from the first leftover and must still be found. The different
    // ending keeps the two files apart where the file system ignores case.
    Put(QStringLiteral("r[1].csv") + mark.toUpper() + QStringLiteral("QWERTY"), "x");
    Put(QStringLiteral("R[1].CSV") + mark + QStringLiteral("abcdefg"), "seven letters: not a leftover");
    Put(QStringLiteral("R[1].CSV"), "the file itself");
    const QDir folder(dir.path() + QStringLiteral("/TEST"));
    // Sorts and joins the names found, so that one string comparison does not depend on the order
    // of the folder listing.
    const auto found = [&](const char* name, NameMatch match) {
        QStringList names = ReplacementLeftovers(folder, QString::fromLatin1(name), match);
        names.sort(Qt::CaseInsensitive);
        return names.join(u' ');
    };
    // Two of the files made above qualify. The seven-letter ending, the leftover of R1.CSV and
    // R[1].CSV itself stay out.
    EXPECT_EQ(found("R[1].CSV", NameMatch::Exact),
              QStringLiteral("R[1].CSV%1abcdef r[1].csv%2QWERTY").arg(mark, mark.toUpper()));
#ifndef Q_OS_WIN
    EXPECT_EQ(found("R*.CSV", NameMatch::Exact), QStringLiteral("R*.CSV%1abcdef").arg(mark));
#endif
    EXPECT_EQ(found("R.CSV", NameMatch::Exact), QString());
    // With Beginning, the name may go on before the mark, so R.CSV finds the leftover of R.CSVX,
    // which Exact has just refused.
    EXPECT_EQ(found("R.CSV", NameMatch::Beginning), QStringLiteral("R.CSVX%1abcdef").arg(mark));
}

TEST(FileFaultText, NamesEachFaultInBulgarian) {
    EXPECT_EQ(FileFaultText(FileFault::NoSpace, 28), QStringLiteral("На диска няма свободно място."));
    EXPECT_EQ(FileFaultText(FileFault::NotRegular, 6),
              QStringLiteral("На мястото на файла има нещо, което не е обикновен файл."));
    // Only the fault Other puts its number into the sentence; the named faults above leave theirs
    // out.
    EXPECT_EQ(FileFaultText(FileFault::Other, 12345), QStringLiteral("Системна грешка 12345."));
}

// Asked before the run writes anything: a new name, its own file (read-only too, whose attribute the
// saving clears) can be replaced; a folder in the way cannot. Nothing is made or changed by asking.
TEST_F(RealFiles, WhetherAFileCanBeReplacedIsAskedWithoutTouchingIt) {
    Put(QStringLiteral("R.CSV"), "results");
    // Made read-only before asking, so that the checks below can show both that the answer is
    // still yes and that the permission stays as it was.
    QFile::setPermissions(Full(QStringLiteral("R.CSV")), QFileDevice::ReadOwner);
    ASSERT_TRUE(QDir(dir.path() + QStringLiteral("/TEST")).mkdir(QStringLiteral("D.CSV")));
    QString reason;
    EXPECT_TRUE(files.CanReplace(QStringLiteral("\\TEST\\NEW.CSV"), &reason)) << reason.toStdString();
    EXPECT_TRUE(files.CanReplace(QStringLiteral("\\TEST\\R.CSV"), &reason)) << reason.toStdString();
    EXPECT_FALSE(files.CanReplace(QStringLiteral("\\TEST\\D.CSV"), &reason));
    EXPECT_EQ(reason, QStringLiteral("На мястото на файла има папка."));
    // NEW.CSV is absent although the answer for it was yes, so asking left no trial file behind.
    EXPECT_EQ(Names(), (QStringList{QStringLiteral("D.CSV"), QStringLiteral("R.CSV")}));
    EXPECT_EQ(Bytes(Full(QStringLiteral("R.CSV"))), QByteArray("results"));
    EXPECT_EQ(QFile::permissions(Full(QStringLiteral("R.CSV"))) & QFileDevice::WriteOwner, 0);
    // Windows may refuse to delete a read-only file, so write permission is given back before the
    // temporary folder is removed.
    QFile::setPermissions(Full(QStringLiteral("R.CSV")), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// What Qt's file operations leave behind is worded from what failed, on both systems (Qt sets no errno
// on Windows, so errno said "error 0" there).
TEST(QtFailures, AreWordedFromTheCallThatFailed) {
    QTemporaryDir dir;
    QFile inMissingFolder(dir.path() + QStringLiteral("/none/X.CSV"));
    // Cleared right before the failing call, so that a code left by earlier work cannot be taken
    // for the reason of this failure.
    ClearSystemError();
    ASSERT_FALSE(inMissingFolder.open(QIODevice::WriteOnly));
    EXPECT_EQ(QtFailureText(inMissingFolder.errorString()), QStringLiteral("Папката не съществува."));

    QFile missing(dir.path() + QStringLiteral("/X.CFG"));
    ClearSystemError();
    ASSERT_FALSE(missing.open(QIODevice::ReadOnly));
    // A file missing from an existing folder gets the same sentence as a missing folder.
    EXPECT_EQ(QtFailureText(missing.errorString()), QStringLiteral("Папката не съществува."));

    ClearSystemError();
    // mkdir makes one level only, so it fails while the parent "none" is missing. QDir offers no
    // error string, so the text below must come from the system's code alone.
    ASSERT_FALSE(QDir(dir.path()).mkdir(QStringLiteral("none/deeper")));
    EXPECT_EQ(QtFailureText(), QStringLiteral("Папката не съществува."));
}

TEST(QtFailures, WithoutTheSystemsCodeQtsWordsOrAPlainSentenceNeverErrorZero) {
    // With no code left, the wording falls back in steps: first the words passed in, then a fixed
    // sentence.
    ClearSystemError();
    EXPECT_EQ(QtFailureText(QStringLiteral("Permission denied")),
              QStringLiteral("Системна грешка: Permission denied."));
    // Words made up of spaces alone count as none, so the result equals the call without an
    // argument.
    EXPECT_EQ(QtFailureText(QStringLiteral("  ")), QStringLiteral("Непозната системна грешка."));
    EXPECT_EQ(QtFailureText(), QStringLiteral("Непозната системна грешка."));
    // Code 0 gets the fixed sentence too, where 12345 would be printed as a number.
    EXPECT_EQ(FileFaultText(FileFault::Other, 0), QStringLiteral("Непозната системна грешка."));
}

} // namespace
} // namespace izpit
