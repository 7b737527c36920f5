// The drive-type mapping of mounted file systems, and the path resolution of the real file system.
#include "platform/DriveType.h"
#include "platform/FileReplace.h"
#include "platform/RealServices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <gtest/gtest.h>

namespace izpit {
namespace {

struct DriveCase {
    const char* type;
    bool removable;
    DriveType expected;
};

class DriveTypeTest : public ::testing::TestWithParam<DriveCase> {};

TEST_P(DriveTypeTest, MapsFileSystemToDriveType) {
    EXPECT_EQ(DriveTypeFromFileSystem(GetParam().type, GetParam().removable), GetParam().expected);
}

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

TEST(RealFileSystem, ResolvesRootRelativePaths) {
    const RealFileSystem files(QStringLiteral("/media/stick"));
    EXPECT_EQ(files.Resolve(QStringLiteral("\\TEST\\QV_TAKE3.CFG")),
              QStringLiteral("/media/stick/TEST/QV_TAKE3.CFG"));
    const RealFileSystem rootFiles(QStringLiteral("/"));
    EXPECT_EQ(rootFiles.Resolve(QStringLiteral("\\TEST\\QV_TAKE3.0AS")),
              QStringLiteral("/TEST/QV_TAKE3.0AS"));
}

TEST(RealFileSystem, ReadsAtMostTheBytesAsked) {
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("TEST"));
    QByteArray bytes;
    for (int i = 0; i < 100; ++i)
        bytes.append(static_cast<char>(i));
    QFile file(dir.path() + QStringLiteral("/TEST/X.CFG"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    const RealFileSystem files(dir.path());
    const QString path = QStringLiteral("\\TEST\\X.CFG");
    EXPECT_EQ(files.ReadBytes(path, 10), bytes.left(10));
    EXPECT_EQ(files.ReadBytes(path, 1000), bytes);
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
    EXPECT_EQ(files.Size(marker), 0);
    files.CloseMarker(true);
    EXPECT_FALSE(files.MarkerOpen());
    EXPECT_EQ(files.ReadBytes(marker, 100).value_or(QByteArray()), QByteArray(" \r\n"));
}

TEST(RealFileSystem, MissingFolderMakesMarkerCreationFail) {
    QTemporaryDir dir;
    RealFileSystem files(dir.path());
    EXPECT_FALSE(files.OpenMarker(QStringLiteral("\\TEST\\X.0AS")));
    EXPECT_FALSE(files.MarkerOpen());
}

// The real file system on a temporary drive whose folder TEST holds what a test puts there.
class RealFiles : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("TEST"))); }
    QString Full(const QString& name) const { return dir.path() + QStringLiteral("/TEST/") + name; }
    QStringList Names() const {
        return QDir(dir.path() + QStringLiteral("/TEST"))
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    }
    QByteArray Bytes(const QString& full) const {
        QFile f(full);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    void Put(const QString& name, const QByteArray& bytes) {
        QFile f(Full(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    QTemporaryDir dir;
    QTemporaryDir outside;
    RealFileSystem files{dir.path()};
};

TEST_F(RealFiles, WriteWholeReplacesAndLeavesNothingElse) {
    Put(QStringLiteral("R.CSV"), "old start line");
    QString reason;
    ASSERT_TRUE(files.WriteWhole(QStringLiteral("\\TEST\\R.CSV"), "the results\r\n", &reason))
        << reason.toStdString();
    EXPECT_EQ(Bytes(Full(QStringLiteral("R.CSV"))), QByteArray("the results\r\n"));
    EXPECT_EQ(Names(), QStringList{QStringLiteral("R.CSV")});
}

TEST_F(RealFiles, AFolderInTheWayIsNamedAndNothingIsLeft) {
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

// A link planted in TEST never carries the program's writes out of it.
TEST_F(RealFiles, LinksAreReplacedNeverWrittenThrough) {
    const QString target = outside.path() + QStringLiteral("/victim");
    {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("keep me");
    }
    QFile::setPermissions(target, QFileDevice::ReadOwner);
    const QFileDevice::Permissions before = QFile::permissions(target);
    for (const char* name : {"R.CSV", "X.0AS"})
        ASSERT_TRUE(QFile::link(target, Full(QString::fromLatin1(name))));

    EXPECT_TRUE(files.ClearAttributes(QStringLiteral("\\TEST\\R.CSV")));
    EXPECT_EQ(QFile::permissions(target), before);
    ASSERT_TRUE(files.WriteWhole(QStringLiteral("\\TEST\\R.CSV"), "results", nullptr));
    ASSERT_TRUE(files.OpenMarker(QStringLiteral("\\TEST\\X.0AS")));
    files.CloseMarker(true);

    EXPECT_EQ(Bytes(target), QByteArray("keep me"));
    EXPECT_FALSE(QFileInfo(Full(QStringLiteral("R.CSV"))).isSymLink());
    EXPECT_EQ(Bytes(Full(QStringLiteral("R.CSV"))), QByteArray("results"));
    EXPECT_FALSE(QFileInfo(Full(QStringLiteral("X.0AS"))).isSymLink());
    EXPECT_EQ(Bytes(Full(QStringLiteral("X.0AS"))), QByteArray(" \r\n"));
}

TEST_F(RealFiles, DeleteSaysWhy) {
    Put(QStringLiteral("X.0AS"), QByteArray());
    QString reason;
    EXPECT_TRUE(files.Delete(QStringLiteral("\\TEST\\X.0AS"), &reason));
    EXPECT_FALSE(files.Delete(QStringLiteral("\\TEST\\X.0AS"), &reason));
    EXPECT_EQ(reason, FileFailureText(ENOENT));
}

TEST_F(RealFiles, LeftoversOfOneFileOnlyAreRemoved) {
    const QString mark = QString::fromLatin1(kReplaceMark);
    const QStringList keep{
        QStringLiteral("R01.CSV"), QStringLiteral("R02.CSV") + mark + QStringLiteral("abcdef"),
        QStringLiteral("R01.CSV") + mark + QStringLiteral("abc"), QStringLiteral("R01.CSV.bak")};
    for (const QString& name : keep)
        Put(name, "x");
    Put(QStringLiteral("R01.CSV") + mark + QStringLiteral("qwerty"), "complete but never renamed");
    Put(QStringLiteral("R01.CSV") + mark + QStringLiteral("zzzzzz"), "cut");
    files.RemoveLeftovers(QStringLiteral("\\TEST\\R01.CSV"));
    QStringList expected = keep;
    expected.sort();
    EXPECT_EQ(Names(), expected);
}

TEST(FileFailureText, NamesTheCommonFaultsInBulgarian) {
    for (const auto& [code, text] :
         {std::pair{ENOSPC, "На диска няма свободно място."},
          std::pair{EDQUOT, "На диска няма свободно място."}, std::pair{EROFS, "Дискът е само за четене."},
          std::pair{EACCES, "Няма разрешение за запис в папката или във файла."},
          std::pair{EISDIR, "На мястото на файла има папка."}, std::pair{ENOENT, "Папката не съществува."},
          std::pair{ELOOP, "На мястото на файла има символна връзка."},
          std::pair{12345, "Системна грешка 12345."}})
        EXPECT_EQ(FileFailureText(code), QString::fromUtf8(text)) << code;
}

} // namespace
} // namespace izpit
