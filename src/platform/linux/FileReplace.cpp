// Replacing a file in one step on Linux: write beside, fsync, rename, fsync the folder.
#include "platform/FileReplace.h"

#include "platform/FileFailure.h"
#include "platform/LocalFiles.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace izpit {
namespace {

// Replaces a file by writing a full copy beside it and renaming that over the target, so the old
// file stays whole until the new one is complete. ReplaceFileWhole runs Replace and turns its
// errno code into text; inside, 0 stands for success. CanReplaceFile foretells whether the rename
// would be allowed by looking at permissions and owners, without creating anything.
int WriteAll(int fd, const QByteArray& bytes) {
    const char* data = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        // write() may take fewer bytes than asked: if 4096 of 10000 go out, the next turn sends
        // the remaining 5904 from where it stopped.
        const ssize_t n = ::write(fd, data, static_cast<size_t>(left));
        if (n < 0) {
            // A signal came before anything was written, so the same bytes are tried again.
            if (errno == EINTR) continue;
            return errno;
        }
        data += n;
        left -= n;
    }
    return 0;
}

int Replace(const QString& path, const QByteArray& bytes) {
    QByteArray partial;
    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
        partial = QFile::encodeName(ReplacementName(path));
        fd = ::open(partial.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        // O_EXCL refuses a name already taken, and only then is another name tried, 21 at most;
        // any other error ends the loop at once.
        if (fd < 0 && (errno != EEXIST || attempt == 20)) return errno;
    }
    int code = WriteAll(fd, bytes);
    // The bytes must be on the disk before the rename, or a power cut could leave the target's
    // name on an incomplete file.
    if (code == 0 && ::fsync(fd) != 0) code = errno;
    // The descriptor is closed even after a failure, but the first error is the one kept.
    if (::close(fd) != 0 && code == 0) code = errno;
    // A folder of the target's name makes the rename fail (EISDIR); a link there is replaced itself.
    if (code == 0 && ::rename(partial.constData(), QFile::encodeName(path).constData()) != 0) code = errno;
    if (code != 0) {
        ::unlink(partial.constData());
        return code;
    }
    SyncToDisk(QFileInfo(path).absolutePath()); // so that the rename survives a power cut
    return 0;
}

// Whether this process may override the owner checks of files (CAP_FOWNER: root, as a rule).
bool MayOverrideOwners() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return ::geteuid() == 0;
    // The loop stops at an empty read, since files under /proc report size 0; a blank line would
    // still carry its newline.
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine())
        if (line.startsWith("CapEff:")) {
            bool ok = false;
            // The mask is hexadecimal after the seven characters of "CapEff:"; a value ending in 8
            // has bit 3 set, one ending in 0 does not.
            const qulonglong capabilities = line.mid(7).trimmed().toULongLong(&ok, 16);
            constexpr qulonglong kOwnerOverride = 1ULL << 3; // CAP_FOWNER
            return ok ? (capabilities & kOwnerOverride) != 0 : ::geteuid() == 0;
        }
    return ::geteuid() == 0;
}

QString AccountName(uid_t uid) {
    if (const passwd* entry = ::getpwuid(uid)) return QString::fromLocal8Bit(entry->pw_name);
    return QString::number(uid);
}

} // namespace

bool CanReplaceFile(const QString& path, QString* reason) {
    const QByteArray name = QFile::encodeName(path);
    struct stat file {};
    if (::lstat(name.constData(), &file) != 0) { // a link is replaced itself, so its own owner counts
        if (errno == ENOENT) return true;
        if (reason) *reason = FileFailureText(errno);
        return false;
    }
    // A rename changes the folder's entries, so the folder's write and search rights decide, not
    // the file's own write permission.
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    struct stat dir {};
    int code = 0;
    if (::stat(folder.constData(), &dir) != 0 ||
        ::faccessat(AT_FDCWD, folder.constData(), W_OK | X_OK, AT_EACCESS) != 0)
        code = errno;
    else if (S_ISDIR(file.st_mode))
        code = EISDIR;
    if (code != 0) {
        if (reason) *reason = FileFailureText(code);
        return false;
    }
    const uid_t self = ::geteuid();
    // In a sticky folder (mode 1777, say) an entry may be replaced only by the file's owner, the
    // folder's owner or a process with CAP_FOWNER. The capability is read last, only when neither
    // owner matches.
    if ((dir.st_mode & S_ISVTX) && file.st_uid != self && dir.st_uid != self && !MayOverrideOwners()) {
        if (reason)
            *reason = QStringLiteral("Файлът е на потребителя %1, а в тази папка само собственикът на файл "
                                     "може да го замени.")
                          .arg(AccountName(file.st_uid));
        return false;
    }
    return true;
}

bool ReplaceFileWhole(const QString& path, const QByteArray& bytes, QString* reason) {
    const int code = Replace(path, bytes);
    if (code != 0 && reason) *reason = FileFailureText(code);
    return code == 0;
}

} // namespace izpit
