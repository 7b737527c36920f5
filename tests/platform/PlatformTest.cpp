// The drive-type mapping of mounted file systems, and the path resolution of the real file system.
#include "platform/DriveType.h"
#include "platform/RealServices.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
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
    EXPECT_EQ(files.ReadAll(marker).value_or(QByteArray()), QByteArray(" \r\n"));
}

TEST(RealFileSystem, MissingFolderMakesMarkerCreationFail) {
    QTemporaryDir dir;
    RealFileSystem files(dir.path());
    EXPECT_FALSE(files.OpenMarker(QStringLiteral("\\TEST\\X.0AS")));
    EXPECT_FALSE(files.MarkerOpen());
}

} // namespace
} // namespace izpit
