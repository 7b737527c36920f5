// The file operations of Windows: attributes, the held marker, the drive and the reasons from
// Windows' error codes.
#include "platform/CurrentDrive.h"
#include "platform/FileFailure.h"
#include "platform/LocalFiles.h"
#include "platform/RealFilesFixture.h"

#include <QFileInfo>
#include <windows.h>

namespace izpit {
namespace {

std::wstring Wide(const QString& path) {
    return QDir::toNativeSeparators(path).toStdWString();
}

// For a missing file Windows returns INVALID_FILE_ATTRIBUTES, which has every bit set, so masking
// it with kBlocking gives kBlocking and never 0.
DWORD Attributes(const QString& path) {
    return GetFileAttributesW(Wide(path).c_str());
}

constexpr DWORD kBlocking = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;

TEST_F(RealFiles, ReadOnlyHiddenAndSystemAreCleared) {
    Put(QStringLiteral("R.CSV"), "old");
    ASSERT_TRUE(SetFileAttributesW(Wide(Full(QStringLiteral("R.CSV"))).c_str(), kBlocking));
    ASSERT_EQ(Attributes(Full(QStringLiteral("R.CSV"))) & kBlocking, kBlocking);
    EXPECT_TRUE(files.ClearAttributes(QStringLiteral("\\TEST\\R.CSV")));
    EXPECT_EQ(Attributes(Full(QStringLiteral("R.CSV"))) & kBlocking, 0u);
    // The write and the deletion come after the clearing because Windows refuses both on a
    // read-only file.
    EXPECT_TRUE(files.WriteWhole(QStringLiteral("\\TEST\\R.CSV"), "new", nullptr));
    EXPECT_EQ(Bytes(Full(QStringLiteral("R.CSV"))), QByteArray("new"));
    EXPECT_TRUE(files.Delete(QStringLiteral("\\TEST\\R.CSV"), nullptr));
    EXPECT_FALSE(files.ClearAttributes(QStringLiteral("\\TEST\\R.CSV"))); // nothing there
}

// While a run holds it, another program may read the marker but neither write nor delete it.
TEST_F(RealFiles, TheMarkerIsHeldAgainstWritesAndDeletes) {
    const QString marker = Full(QStringLiteral("X.0AS"));
    ASSERT_TRUE(files.OpenMarker(QStringLiteral("\\TEST\\X.0AS")));
    // The attempt itself shares everything and needs an existing file, so a sharing violation can
    // come only from the handle that holds the marker.
    const HANDLE writer = CreateFileW(Wide(marker).c_str(), GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_EQ(writer, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    if (writer != INVALID_HANDLE_VALUE) CloseHandle(writer);
    EXPECT_FALSE(DeleteFileW(Wide(marker).c_str()));
    EXPECT_EQ(files.ReadBytes(QStringLiteral("\\TEST\\X.0AS"), 10), QByteArray());
    EXPECT_EQ(files.Size(QStringLiteral("\\TEST\\X.0AS")), 0);
    // Closing with true leaves a space and a line end, three bytes where the held marker had none.
    // It also ends the hold, so the deletion below succeeds.
    files.CloseMarker(true);
    EXPECT_EQ(Bytes(marker), QByteArray(" \r\n"));
    EXPECT_TRUE(files.Delete(QStringLiteral("\\TEST\\X.0AS"), nullptr));
}

TEST_F(RealFiles, AMarkerLeftByAnOrderlyEndIsReplacedEmpty) {
    Put(QStringLiteral("X.0AS"), " \r\n");
    // The three bytes put there are those CloseMarker(true) leaves; opening must drop them, so the
    // size goes from 3 to 0.
    ASSERT_TRUE(files.OpenMarker(QStringLiteral("\\TEST\\X.0AS")));
    EXPECT_EQ(files.Size(QStringLiteral("\\TEST\\X.0AS")), 0);
    files.CloseMarker(false);
}

TEST(WindowsDrive, TheTemporaryFolderIsOnAFixedDiskWithALetter) {
    const DriveOfFolder drive = FindDrive(QDir::tempPath());
    EXPECT_EQ(drive.type, DriveType::Fixed);
    // Stops the test on any other length, since the next line indexes the first character. A root
    // such as "C:/" has the three expected.
    ASSERT_EQ(drive.root.size(), 3) << drive.root.toStdString();
    EXPECT_TRUE(drive.root[0].isLetter());
    EXPECT_EQ(drive.root.mid(1), QStringLiteral(":/"));
}

TEST(WindowsFileFaults, NamesTheCommonFaultsInBulgarian) {
    // The Windows codes are long constants, so the last pair needs 12345L for the list to have one
    // type. That code has no text of its own and shows the fallback, which carries the number.
    for (const auto& [code, text] :
         {std::pair{ERROR_DISK_FULL, "На диска няма свободно място."},
          std::pair{ERROR_HANDLE_DISK_FULL, "На диска няма свободно място."},
          std::pair{ERROR_WRITE_PROTECT, "Дискът е само за четене."},
          std::pair{ERROR_ACCESS_DENIED, "Няма разрешение за запис в папката или във файла."},
          std::pair{ERROR_DIRECTORY, "На мястото на файла има папка."},
          std::pair{ERROR_PATH_NOT_FOUND, "Папката не съществува."},
          std::pair{ERROR_FILE_NOT_FOUND, "Папката не съществува."},
          std::pair{ERROR_SHARING_VIOLATION, "Файлът е зает от друга програма."},
          std::pair{ERROR_CRC, "Грешка при четене или запис на диска."},
          std::pair{ERROR_NOT_READY, "Грешка при четене или запис на диска."},
          std::pair{ERROR_BAD_PIPE, "На мястото на файла има нещо, което не е обикновен файл."},
          std::pair{12345L, "Системна грешка 12345."}})
        EXPECT_EQ(SystemFailureText(static_cast<int>(code)), QString::fromUtf8(text)) << code;
}

// A named pipe and a device, which Windows keeps outside its folders, are refused for what they are;
// opening the pipe's client end never waits for its server to answer.
TEST(WindowsLocalRead, APipeAndADeviceAreRefusedForWhatTheyAre) {
    // The process id keeps the pipe names of test programs running at the same time apart.
    const QString pipe = QStringLiteral("\\\\.\\pipe\\izpit-read-%1").arg(GetCurrentProcessId());
    const HANDLE server = CreateNamedPipeW(Wide(pipe).c_str(), PIPE_ACCESS_OUTBOUND,
                                           PIPE_TYPE_BYTE | PIPE_WAIT, 1, 4096, 4096, 0, nullptr);
    ASSERT_NE(server, INVALID_HANDLE_VALUE);
    // The pipe exists only while its server handle is open, so the read must come before
    // CloseHandle.
    EXPECT_EQ(ReadLocalFile(pipe, 100).fault, ReadFault::NamedPipe);
    CloseHandle(server);
    const LocalRead device = ReadLocalFile(QStringLiteral("NUL"), 100);
    EXPECT_EQ(device.fault, ReadFault::Device);
    EXPECT_EQ(device.Reason(), QStringLiteral("това е устройство, а не файл"));
}

} // namespace
} // namespace izpit
