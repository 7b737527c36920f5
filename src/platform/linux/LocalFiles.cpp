// Single local files on Linux.
#include "platform/LocalFiles.h"

#include "platform/FileFailure.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace izpit {

FileKind KindOfFile(const QString& path) {
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) return FileKind::Missing;
    if (S_ISREG(status.st_mode)) return FileKind::Regular;
    if (S_ISDIR(status.st_mode)) return FileKind::Folder;
    return FileKind::Other;
}

namespace {

// Closes a descriptor when it goes out of scope.
class Descriptor {
  public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0) ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }

  private:
    int m_fd;
};

ReadFault FaultOfMode(mode_t mode) {
    if (S_ISREG(mode)) return ReadFault::None;
    if (S_ISDIR(mode)) return ReadFault::Folder;
    if (S_ISFIFO(mode)) return ReadFault::NamedPipe;
    if (S_ISCHR(mode) || S_ISBLK(mode)) return ReadFault::Device;
    if (S_ISSOCK(mode)) return ReadFault::Socket;
    return ReadFault::NotRegular;
}

LocalRead Refusal(ReadFault fault, int code = 0) {
    LocalRead read;
    read.fault = fault;
    read.code = code;
    return read;
}

} // namespace

ReadFault ReadFaultOfSystemError(int code) {
    switch (code) {
    case ENOENT:
    case ENOTDIR:
        return ReadFault::Missing;
    case EACCES:
    case EPERM:
        return ReadFault::NoPermission;
    case ELOOP:
        return ReadFault::LinkLoop;
    case EISDIR:
        return ReadFault::Folder;
    default:
        return ReadFault::Failed;
    }
}

LocalRead ReadLocalFile(const QString& path, qint64 maximum, Beyond beyond) {
    const QByteArray name = QFile::encodeName(path);
    // Judged before the open, so that a device is never opened at all (opening some has effects).
    struct stat status {};
    if (::stat(name.constData(), &status) != 0) return Refusal(ReadFaultOfSystemError(errno), errno);
    if (const ReadFault kind = FaultOfMode(status.st_mode); kind != ReadFault::None) return Refusal(kind);
    // O_NONBLOCK: a named pipe put in the file's place since the stat does not hold the open waiting for
    // a writer; the kind is judged again on the open file.
    const Descriptor fd(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) return Refusal(ReadFaultOfSystemError(errno), errno);
    if (::fstat(fd.get(), &status) != 0) return Refusal(ReadFault::Failed, errno);
    if (const ReadFault kind = FaultOfMode(status.st_mode); kind != ReadFault::None) return Refusal(kind);
    LocalRead read;
    read.maximum = maximum;
    if (beyond == Beyond::Refuse && status.st_size > maximum) {
        read.fault = ReadFault::TooLarge; // a sparse file too: its size is what reading it would take
        return read;
    }
    // One byte past the bound tells a file that grew beyond it.
    const qint64 want = beyond == Beyond::Refuse ? maximum + 1 : maximum;
    read.bytes.resize(std::max<qint64>(0, std::min<qint64>(want, status.st_size + 1)));
    qint64 done = 0;
    for (;;) {
        if (done == read.bytes.size()) {
            if (done >= want) break;
            read.bytes.resize(std::min<qint64>(want, std::max<qint64>(2 * done, 64 * 1024)));
        }
        const ssize_t n =
            ::read(fd.get(), read.bytes.data() + done, static_cast<size_t>(read.bytes.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Refusal(ReadFaultOfSystemError(errno), errno);
        if (n == 0) break;
        done += n;
    }
    read.bytes.truncate(done);
    if (done > maximum) {
        read.bytes = QByteArray();
        read.fault = ReadFault::TooLarge;
        return read;
    }
    read.changed = QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(status.st_mtim.tv_sec) * 1000 +
                                                  status.st_mtim.tv_nsec / 1000000);
    return read;
}

ReadFault FolderListFault(const QString& folder, int* code) {
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (dir) {
        ::closedir(dir);
        return ReadFault::None;
    }
    *code = errno;
    return ReadFaultOfSystemError(errno);
}

bool SyncToDisk(const QString& path, QString* reason) {
    // A folder is opened for reading (it cannot be written); fsync of either puts it on the disk.
    const Descriptor fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() >= 0 && ::fsync(fd.get()) == 0) return true;
    if (reason) *reason = FileFailureText(errno);
    return false;
}

bool DeleteLocalFile(const QString& path, QString* reason) {
    // unlink() removes a link itself, never what it points to.
    if (::unlink(QFile::encodeName(path).constData()) == 0) return true;
    if (reason) *reason = FileFailureText(errno);
    return false;
}

bool ClearBlockingAttributes(const QString& path) {
    // The only such attribute here is a missing write permission. A link has none of its own, and the
    // file it points to is not the program's to change.
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0) return false;
    if (S_ISLNK(status.st_mode)) return true;
    const QFileDevice::Permissions p = QFile::permissions(path);
    if (p & QFileDevice::WriteOwner) return true;
    return QFile::setPermissions(path, p | QFileDevice::WriteOwner | QFileDevice::WriteUser);
}

} // namespace izpit
