// The in-progress marker on Linux: a file descriptor held open.
#include "platform/MarkerFile.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace izpit {

MarkerFile::~MarkerFile() {
    Close(false);
}

bool MarkerFile::Open(const QString& path) {
    Close(false);
    const QByteArray name = QFile::encodeName(path);
    // O_NONBLOCK: a named pipe of the marker's name fails at once (ENXIO) or opens at once, and is then
    // refused below; it never holds the start.
    const int flags = O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;
    int fd = ::open(name.constData(), flags, 0666);
    // A link of the marker's name is replaced by the marker, never written through.
    if (fd < 0 && errno == ELOOP && ::unlink(name.constData()) == 0)
        fd = ::open(name.constData(), flags, 0666);
    if (fd < 0) return false;
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        errno = ENXIO;
        return false;
    }
    m_handle = fd;
    return true;
}

void MarkerFile::Close(bool writeLine) {
    if (!IsOpen()) return;
    const int fd = static_cast<int>(m_handle);
    if (writeLine) {
        const ssize_t written = ::write(fd, kMarkerLine, sizeof kMarkerLine - 1);
        (void)written; // nothing is left to do about a marker line that cannot be written
    }
    ::close(fd);
    m_handle = kClosed;
}

} // namespace izpit
