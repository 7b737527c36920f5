// Replacing a file in one step, and the reasons of file failures.
#include "platform/FileReplace.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

#include <cerrno>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <unistd.h>
#endif

namespace izpit {

QString FileFailureText(int errorNumber) {
    switch (errorNumber) {
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return QStringLiteral("На диска няма свободно място.");
    case EROFS:
        return QStringLiteral("Дискът е само за четене.");
    case EACCES:
    case EPERM:
        return QStringLiteral("Няма разрешение за запис в папката или във файла.");
    case EISDIR:
    case ENOTEMPTY:
    case EEXIST:
        return QStringLiteral("На мястото на файла има папка.");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("Папката не съществува.");
    case ELOOP:
        return QStringLiteral("На мястото на файла има символна връзка.");
    case EIO:
        return QStringLiteral("Грешка при четене или запис на диска.");
    case EBUSY:
#ifdef ETXTBSY
    case ETXTBSY:
#endif
        return QStringLiteral("Файлът е зает от друга програма.");
    default:
        return QStringLiteral("Системна грешка %1.").arg(errorNumber);
    }
}

#ifdef Q_OS_WIN

bool ReplaceFileWhole(const QString& path, const QByteArray& bytes, QString* reason) {
    // Unbuffered, so that a failed write is seen before the rename of commit().
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || file.write(bytes) != bytes.size() ||
        !file.flush()) {
        if (reason) *reason = QStringLiteral("Грешка при запис: ") + file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        if (reason) *reason = QStringLiteral("Грешка при запис: ") + file.errorString();
        return false;
    }
    return true;
}

void RemoveReplaceLeftovers(const QString&) {
    // QSaveFile removes its temporary file itself; what a crash leaves carries Qt's own name.
}

#else

namespace {

QByteArray RandomLetters() {
    QByteArray letters(6, 'a');
    for (char& c : letters)
        c = static_cast<char>('a' + QRandomGenerator::global()->bounded(26));
    return letters;
}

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
void SyncFolder(const QByteArray& folder) {
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

int Replace(const QByteArray& target, const QByteArray& bytes) {
    QByteArray partial;
    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
        partial = target + kReplaceMark + RandomLetters();
        fd = ::open(partial.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && (errno != EEXIST || attempt == 20)) return errno;
    }
    int code = WriteAll(fd, bytes);
    if (code == 0 && ::fsync(fd) != 0) code = errno;
    if (::close(fd) != 0 && code == 0) code = errno;
    // A folder of the target's name makes the rename fail (EISDIR); a link there is replaced itself.
    if (code == 0 && ::rename(partial.constData(), target.constData()) != 0) code = errno;
    if (code != 0) {
        ::unlink(partial.constData());
        return code;
    }
    SyncFolder(QFile::encodeName(QFileInfo(QFile::decodeName(target)).absolutePath()));
    return 0;
}

} // namespace

bool ReplaceFileWhole(const QString& path, const QByteArray& bytes, QString* reason) {
    const int code = Replace(QFile::encodeName(path), bytes);
    if (code != 0 && reason) *reason = FileFailureText(code);
    return code == 0;
}

void RemoveReplaceLeftovers(const QString& pathPrefix) {
    const QFileInfo prefix(pathPrefix);
    QDir folder = prefix.absoluteDir();
    const QString pattern = prefix.fileName() + u'*' + QLatin1String(kReplaceMark) + QStringLiteral("??????");
    const QStringList names =
        folder.entryList({pattern}, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QString& name : names)
        ::unlink(QFile::encodeName(folder.filePath(name)).constData());
}

#endif

} // namespace izpit
