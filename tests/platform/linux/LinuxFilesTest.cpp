// The file operations of Linux: links, named pipes and the reasons from errno.
#include "platform/FileFailure.h"
#include "platform/FileReplace.h"
#include "platform/LocalFiles.h"
#include "platform/RealFilesFixture.h"
#include "platform/WorkFolder.h"

#include <QFileInfo>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <future>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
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

// What CanReplaceFile says, and whether the replacement then really succeeds, for each name in
// `names` of the TEST folder, as the account `uid` (in a child process).
std::vector<std::pair<QString, bool>> ReplaceAs(uid_t uid, gid_t gid, const QString& folder,
                                                const QStringList& names) {
    int channel[2];
    if (::pipe(channel) != 0) return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0) ::_exit(3);
        QByteArray report;
        for (const QString& name : names) {
            QString reason;
            const bool predicted = CanReplaceFile(folder + u'/' + name, &reason);
            const bool replaced = ReplaceFileWhole(folder + u'/' + name, "new", nullptr);
            report += (predicted ? "1" : "0") + QByteArray(replaced ? "1" : "0") + reason.toUtf8() + '\n';
        }
        const ssize_t written = ::write(channel[1], report.constData(), static_cast<size_t>(report.size()));
        ::_exit(written == report.size() ? 0 : 4);
    }
    ::close(channel[1]);
    QByteArray report;
    char buffer[4096];
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, n);
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    std::vector<std::pair<QString, bool>> out;
    for (const QByteArray& line : report.split('\n'))
        if (line.size() >= 2) {
            EXPECT_EQ(line[0], line[1]) << "predicted and real replacement differ: " << line.toStdString();
            out.emplace_back(QString::fromUtf8(line.mid(2)), line[0] == '1');
        }
    return out;
}

// A shared TEST folder with the sticky bit (mode 1777, root's): the pupil's account may create files
// there and replace its own, but not the ones another account left. Asked before anything is written,
// the answer is what the real replacement then does.
TEST_F(RealFiles, InASharedStickyFolderOnlyTheOwnersFilesCanBeReplaced) {
    const passwd* nobody = ::getpwnam("nobody");
    if (::geteuid() != 0 || !nobody) GTEST_SKIP() << "needs root and the account nobody (run in CI as root)";
    const QString test = dir.path() + QStringLiteral("/TEST");
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(test).constData(), 01777), 0);
    Put(QStringLiteral("ROOTS.CSV"), "root's");
    ASSERT_EQ(::chmod(QFile::encodeName(Full(QStringLiteral("ROOTS.CSV"))).constData(), 0666), 0);
    Put(QStringLiteral("OWN.CSV"), "nobody's");
    ASSERT_EQ(::chown(QFile::encodeName(Full(QStringLiteral("OWN.CSV"))).constData(), nobody->pw_uid,
                      nobody->pw_gid),
              0);
    ASSERT_EQ(::chmod(QFile::encodeName(Full(QStringLiteral("OWN.CSV"))).constData(), 0444), 0);
    ASSERT_TRUE(QDir(test).mkdir(QStringLiteral("DIR.CSV")));
    ASSERT_TRUE(QFile::link(Full(QStringLiteral("ROOTS.CSV")), Full(QStringLiteral("LINK.CSV"))));
    ASSERT_TRUE(QDir(test).mkdir(QStringLiteral("open")));
    ASSERT_EQ(::chmod(QFile::encodeName(test + QStringLiteral("/open")).constData(), 0777), 0);
    Put(QStringLiteral("open/ROOTS.CSV"), "root's");

    const auto seen =
        ReplaceAs(nobody->pw_uid, nobody->pw_gid, test,
                  {QStringLiteral("ROOTS.CSV"), QStringLiteral("OWN.CSV"), QStringLiteral("NONE.CSV"),
                   QStringLiteral("DIR.CSV"), QStringLiteral("LINK.CSV"), QStringLiteral("open/ROOTS.CSV")});
    ASSERT_EQ(seen.size(), 6u);
    const QString rootsFile = QStringLiteral("Файлът е на потребителя root, а в тази папка само собственикът "
                                             "на файл може да го замени.");
    EXPECT_EQ(seen[0], (std::pair{rootsFile, false}));               // another account's file
    EXPECT_EQ(seen[1], (std::pair{QString(), true}));                // its own, even read-only
    EXPECT_EQ(seen[2], (std::pair{QString(), true}));                // a new file
    EXPECT_EQ(seen[3], (std::pair{FileFailureText(EISDIR), false})); // a folder in the way
    EXPECT_EQ(seen[4], (std::pair{rootsFile, false}));               // the link's own owner counts
    EXPECT_EQ(seen[5], (std::pair{QString(), true}));                // no sticky bit: replaced
    // The other account's file is as it was; root itself may replace it.
    EXPECT_EQ(Bytes(Full(QStringLiteral("ROOTS.CSV"))), QByteArray("root's"));
    QString reason;
    EXPECT_TRUE(CanReplaceFile(Full(QStringLiteral("OWN.CSV")), &reason)) << reason.toStdString();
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

// A file whose size says nothing of its contents (as one that grows while it is read): the bound is
// held while reading, not only by the size the file gave at the start.
TEST(LinuxLocalRead, TheBoundHoldsWhileReadingAFileLargerThanItsSize) {
    const QString status = QStringLiteral("/proc/self/status"); // its size is 0
    ASSERT_EQ(QFileInfo(status).size(), 0);
    const LocalRead tooLarge = ReadLocalFile(status, 16);
    EXPECT_EQ(tooLarge.fault, ReadFault::TooLarge);
    EXPECT_TRUE(tooLarge.bytes.isEmpty());
    const LocalRead whole = ReadLocalFile(status, 1 << 20);
    ASSERT_TRUE(whole.ok()) << whole.Reason().toStdString();
    EXPECT_TRUE(whole.bytes.startsWith("Name:")) << whole.bytes.left(40).toStdString();
    EXPECT_EQ(ReadLocalFile(status, 5, Beyond::Cut).bytes, QByteArray("Name:"));
}

// A scratch folder whose owner died (a kill, a power cut) goes when the next one is made; one whose
// owner runs stays.
TEST(LinuxWorkFolder, TheFolderOfADeadOwnerGoesThatOfALivingOneStays) {
    QTemporaryDir temporary;
    const QString prefix = QStringLiteral("izpit-work-");
    const auto folders = [&] {
        return QDir(temporary.path()).entryList({prefix + u'*'}, QDir::Dirs | QDir::Hidden);
    };
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto* dying = new WorkFolder(prefix, temporary.path()); // never destroyed: the process is killed
        ::_exit(dying->isValid() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const QStringList dead = folders();
    ASSERT_EQ(dead.size(), 1);
    ASSERT_TRUE(QFile(temporary.filePath(dead.front() + QStringLiteral("/owner.lock"))).size() > 0);
    {
        WorkFolder living(prefix, temporary.path());
        ASSERT_TRUE(living.isValid()) << living.failure().toStdString();
        EXPECT_EQ(folders(), QStringList{QFileInfo(living.path()).fileName()});
        WorkFolder::RemoveAbandoned(temporary.path(), prefix); // another run starting beside it
        EXPECT_TRUE(QFileInfo(living.path()).isDir());
    }
    EXPECT_TRUE(folders().isEmpty());
}

// A temporary folder that cannot take the scratch folder is named.
TEST(LinuxWorkFolder, ATemporaryFolderThatCannotBeWrittenIsNamed) {
    QTemporaryDir temporary;
    const QString file = temporary.filePath(QStringLiteral("a-file"));
    QFile(file).open(QIODevice::WriteOnly);
    const WorkFolder scratch(QStringLiteral("izpit-work-"), file);
    EXPECT_FALSE(scratch.isValid());
    EXPECT_TRUE(scratch.failure().startsWith(
        QStringLiteral("във временната папка %1 не може да се записва (").arg(file)))
        << scratch.failure().toStdString();
}

} // namespace
} // namespace izpit
