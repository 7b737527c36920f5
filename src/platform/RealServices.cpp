// The real file system, drive, clock and random services.
#include "platform/RealServices.h"

#include "platform/DriveType.h"
#include "platform/FileReplace.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <QThread>
#include <algorithm>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace izpit {

RealFileSystem::RealFileSystem(QString root) : m_root(std::move(root)) {}

RealFileSystem::~RealFileSystem() = default;

QString RealFileSystem::Resolve(const QString& path) const {
    QString relative = path;
    relative.replace(u'\\', u'/');
    while (relative.startsWith(u'/'))
        relative.remove(0, 1);
    QString root = m_root;
    if (!root.endsWith(u'/')) root += u'/';
    return root + relative;
}

bool RealFileSystem::Exists(const QString& path) const {
    const QFileInfo info(Resolve(path));
    return info.exists() && info.isFile();
}

qint64 RealFileSystem::Size(const QString& path) const {
    const QFileInfo info(Resolve(path));
    return info.exists() ? info.size() : -1;
}

std::optional<QDateTime> RealFileSystem::LastModified(const QString& path) const {
    const QFileInfo info(Resolve(path));
    if (!info.exists()) return std::nullopt;
    return info.lastModified().toLocalTime();
}

bool RealFileSystem::Delete(const QString& path, QString* reason) {
#ifdef Q_OS_WIN
    QFile file(Resolve(path));
    if (file.remove()) return true;
    if (reason) *reason = QStringLiteral("Грешка при изтриване: ") + file.errorString();
    return false;
#else
    // unlink() removes a link itself, never what it points to.
    if (::unlink(QFile::encodeName(Resolve(path)).constData()) == 0) return true;
    if (reason) *reason = FileFailureText(errno);
    return false;
#endif
}

std::optional<QByteArray> RealFileSystem::ReadBytes(const QString& path, qint64 maximum) const {
    QFile file(Resolve(path));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    QByteArray bytes = file.read(std::max<qint64>(maximum, 0));
    if (file.error() != QFileDevice::NoError) return std::nullopt;
    return bytes;
}

bool RealFileSystem::ClearAttributes(const QString& path) {
    const QString file = Resolve(path);
#ifdef Q_OS_WIN
    const std::wstring native = QDir::toNativeSeparators(file).toStdWString();
    const DWORD attributes = GetFileAttributesW(native.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return false;
    const DWORD cleared =
        attributes & ~(FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    return cleared == attributes ||
           SetFileAttributesW(native.c_str(), cleared ? cleared : FILE_ATTRIBUTE_NORMAL);
#else
    // Here the only such attribute is a missing write permission. A link has none of its own, and the
    // file it points to is not the program's to change.
    struct stat status {};
    if (::lstat(QFile::encodeName(file).constData(), &status) != 0) return false;
    if (S_ISLNK(status.st_mode)) return true;
    const QFileDevice::Permissions p = QFile::permissions(file);
    if (p & QFileDevice::WriteOwner) return true;
    return QFile::setPermissions(file, p | QFileDevice::WriteOwner | QFileDevice::WriteUser);
#endif
}

bool RealFileSystem::WriteWhole(const QString& path, const QByteArray& bytes, QString* reason) {
    return ReplaceFileWhole(Resolve(path), bytes, reason);
}

void RealFileSystem::RemoveLeftovers(const QString& pathPrefix) {
    RemoveReplaceLeftovers(Resolve(pathPrefix));
}

QString RealFileSystem::NativePath(const QString& path) const {
    return QDir::toNativeSeparators(Resolve(path));
}

bool RealFileSystem::OpenMarker(const QString& path) {
    auto file = std::make_unique<QFile>(Resolve(path));
#ifdef Q_OS_WIN
    if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
#else
    const QByteArray name = QFile::encodeName(file->fileName());
    const int flags = O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::open(name.constData(), flags, 0666);
    // A link of the marker's name is replaced by the marker, never written through.
    if (fd < 0 && errno == ELOOP && ::unlink(name.constData()) == 0)
        fd = ::open(name.constData(), flags, 0666);
    if (fd < 0) return false;
    if (!file->open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
#endif
    m_marker = std::move(file);
    return true;
}

bool RealFileSystem::MarkerOpen() const {
    return m_marker != nullptr;
}

void RealFileSystem::CloseMarker(bool writeLine) {
    if (!m_marker) return;
    if (writeLine) m_marker->write(" \r\n", 3);
    m_marker->close();
    m_marker.reset();
}

RealDrive::RealDrive(const QString& folder) {
#ifdef Q_OS_WIN
    const QString absolute = QDir(folder).absolutePath();
    const QString root = absolute.left(3); // "C:/"
    m_root = root;
    const std::wstring rootW = QDir::toNativeSeparators(root).toStdWString();
    switch (GetDriveTypeW(rootW.c_str())) {
    case DRIVE_REMOVABLE:
        m_type = DriveType::Removable;
        break;
    case DRIVE_FIXED:
        m_type = DriveType::Fixed;
        break;
    case DRIVE_REMOTE:
        m_type = DriveType::Network;
        break;
    case DRIVE_CDROM:
        m_type = DriveType::CdRom;
        break;
    case DRIVE_RAMDISK:
        m_type = DriveType::RamDisk;
        break;
    default:
        m_type = DriveType::Undetermined;
        break;
    }
#else
    const QStorageInfo storage(folder);
    if (!storage.isValid()) return;
    m_root = storage.rootPath();
    // A block device is removable when sysfs says so for it or for the disk it is a partition of.
    bool removable = false;
    const QString device = QFileInfo(QString::fromLocal8Bit(storage.device())).canonicalFilePath();
    if (device.startsWith(QStringLiteral("/dev/"))) {
        const QString name = QFileInfo(device).fileName();
        for (const QString& flag : {QStringLiteral("/sys/class/block/%1/removable").arg(name),
                                    QStringLiteral("/sys/class/block/%1/../removable").arg(name)}) {
            QFile file(flag);
            if (file.open(QIODevice::ReadOnly) && file.readAll().trimmed() == "1") removable = true;
        }
    }
    m_type = DriveTypeFromFileSystem(storage.fileSystemType(), removable);
#endif
}

QDateTime RealClock::Now() const {
    return QDateTime::currentDateTime();
}

void RealClock::Wait(int milliseconds) {
    QThread::msleep(static_cast<unsigned long>(milliseconds));
}

void RealRandom::Reseed() {
    m_engine.seed(static_cast<std::mt19937::result_type>(QDateTime::currentMSecsSinceEpoch()));
}

float RealRandom::Next() {
    // 24 random bits give every float in [0, 1) on a grid of 2^-24, never 1.
    return static_cast<float>(m_engine() >> 8) / 16777216.0f;
}

} // namespace izpit
