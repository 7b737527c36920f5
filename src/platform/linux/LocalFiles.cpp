// Single local files on Linux.
#include "platform/LocalFiles.h"

#include "platform/FileFailure.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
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

std::optional<QByteArray> ReadRegularFile(const QString& path, qint64 maximum) {
    // O_NONBLOCK: opening a named pipe for reading would otherwise wait for a writer.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    QByteArray bytes;
    bytes.resize(std::max<qint64>(0, std::min<qint64>(maximum, status.st_size)));
    qint64 done = 0;
    bool failed = false;
    while (done < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + done, static_cast<size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) failed = true;
        if (n <= 0) break;
        done += n;
    }
    ::close(fd);
    if (failed) return std::nullopt;
    bytes.truncate(done);
    return bytes;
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
