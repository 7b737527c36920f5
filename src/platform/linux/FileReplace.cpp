// Replacing a file in one step on Linux: write beside, fsync, rename, fsync the folder.
#include "platform/FileReplace.h"

#include "platform/FileFailure.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace izpit {
namespace {

int WriteAll(int fd, const QByteArray& bytes) {
    const char* data = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, static_cast<size_t>(left));
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        data += n;
        left -= n;
    }
    return 0;
}

// Puts the folder's entries on the disk, so that a rename in it survives a power cut.
void SyncFolder(const QString& folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

int Replace(const QString& path, const QByteArray& bytes) {
    QByteArray partial;
    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
        partial = QFile::encodeName(ReplacementName(path));
        fd = ::open(partial.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && (errno != EEXIST || attempt == 20)) return errno;
    }
    int code = WriteAll(fd, bytes);
    if (code == 0 && ::fsync(fd) != 0) code = errno;
    if (::close(fd) != 0 && code == 0) code = errno;
    // A folder of the target's name makes the rename fail (EISDIR); a link there is replaced itself.
    if (code == 0 && ::rename(partial.constData(), QFile::encodeName(path).constData()) != 0) code = errno;
    if (code != 0) {
        ::unlink(partial.constData());
        return code;
    }
    SyncFolder(QFileInfo(path).absolutePath());
    return 0;
}

} // namespace

bool ReplaceFileWhole(const QString& path, const QByteArray& bytes, QString* reason) {
    const int code = Replace(path, bytes);
    if (code != 0 && reason) *reason = FileFailureText(code);
    return code == 0;
}

} // namespace izpit
