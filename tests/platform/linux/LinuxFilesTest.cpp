// The file operations of Linux: links, named pipes and the reasons from errno.
#include "platform/FileFailure.h"
#include "platform/LocalFiles.h"
#include "platform/RealFilesFixture.h"

#include <QFileInfo>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

namespace izpit {
namespace {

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

// A named pipe planted in TEST. An operation that opens it the blocking way would wait for ever for
// the other end; the test then opens that end itself, so that the operation returns and the failure
// is reported instead of a hang.
class NamedPipes : public RealFiles {
  protected:
    void MakePipe(const QString& name) {
        ASSERT_EQ(::mkfifo(QFile::encodeName(Full(name)).constData(), 0666), 0);
    }
    // Runs `operation` on a thread; true when it returned within a few seconds.
    bool ReturnsAtOnce(const QString& name, const std::function<void()>& operation) {
        std::future<void> done = std::async(std::launch::async, operation);
        if (done.wait_for(std::chrono::seconds(5)) == std::future_status::ready) return true;
        const QByteArray pipe = QFile::encodeName(Full(name));
        const int readEnd = ::open(pipe.constData(), O_RDONLY | O_NONBLOCK);
        const int writeEnd = ::open(pipe.constData(), O_WRONLY | O_NONBLOCK);
        done.wait();
        if (readEnd >= 0) ::close(readEnd);
        if (writeEnd >= 0) ::close(writeEnd);
        return false;
    }
};

TEST_F(NamedPipes, ThePipeIsSeenForWhatItIs) {
    MakePipe(QStringLiteral("X.CFG"));
    EXPECT_EQ(files.Kind(QStringLiteral("\\TEST\\X.CFG")), FileKind::Other);
    EXPECT_FALSE(files.Exists(QStringLiteral("\\TEST\\X.CFG")));
    ASSERT_TRUE(QFile::link(Full(QStringLiteral("X.CFG")), Full(QStringLiteral("L.CFG"))));
    EXPECT_EQ(files.Kind(QStringLiteral("\\TEST\\L.CFG")), FileKind::Other);
}

TEST_F(NamedPipes, ReadingOneReturnsNothingAtOnce) {
    MakePipe(QStringLiteral("X.CFG"));
    std::optional<QByteArray> bytes = QByteArray("unread");
    EXPECT_TRUE(ReturnsAtOnce(QStringLiteral("X.CFG"),
                              [&] { bytes = files.ReadBytes(QStringLiteral("\\TEST\\X.CFG"), 100); }));
    EXPECT_FALSE(bytes);
}

// With nobody at the other end, and with a reader there (which lets a write-only open succeed).
TEST_F(NamedPipes, TheMarkerIsNeverOneAndTheStartIsNotHeld) {
    MakePipe(QStringLiteral("X.0AS"));
    for (const bool readerThere : {false, true}) {
        const int reader = readerThere ? ::open(QFile::encodeName(Full(QStringLiteral("X.0AS"))).constData(),
                                                O_RDONLY | O_NONBLOCK)
                                       : -1;
        bool opened = true;
        FileFault fault = FileFault::Other;
        EXPECT_TRUE(ReturnsAtOnce(QStringLiteral("X.0AS"), [&] {
            opened = files.OpenMarker(QStringLiteral("\\TEST\\X.0AS"));
            fault = FaultOfSystemError(LastSystemError()); // errno is the thread's own
        })) << readerThere;
        EXPECT_FALSE(opened) << readerThere;
        EXPECT_FALSE(files.MarkerOpen()) << readerThere;
        EXPECT_EQ(fault, FileFault::NotRegular) << readerThere;
        if (reader >= 0) ::close(reader);
    }
    EXPECT_EQ(files.Kind(QStringLiteral("\\TEST\\X.0AS")), FileKind::Other); // left as it was
}

TEST(LinuxFileFaults, NamesTheCommonFaultsInBulgarian) {
    for (const auto& [code, text] :
         {std::pair{ENOSPC, "На диска няма свободно място."},
          std::pair{EDQUOT, "На диска няма свободно място."}, std::pair{EROFS, "Дискът е само за четене."},
          std::pair{EACCES, "Няма разрешение за запис в папката или във файла."},
          std::pair{EISDIR, "На мястото на файла има папка."}, std::pair{ENOENT, "Папката не съществува."},
          std::pair{ELOOP, "На мястото на файла има символна връзка."},
          std::pair{ENXIO, "На мястото на файла има нещо, което не е обикновен файл."},
          std::pair{12345, "Системна грешка 12345."}})
        EXPECT_EQ(FileFailureText(code), QString::fromUtf8(text)) << code;
}

} // namespace
} // namespace izpit
