// The real file system, drive, clock and random services, over the system's own file operations.
#include "platform/RealServices.h"

#include "platform/CurrentDrive.h"
#include "platform/FileReplace.h"
#include "platform/LocalFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>

namespace izpit {

// Turns the program's root-relative paths into full ones and passes them to the platform's file
// functions or to QFileInfo. Each file call that takes a path goes through Resolve first, so the
// rule for joining root and path is kept in one place. The marker calls share one m_marker, which
// stays open from OpenMarker to CloseMarker. The drive looks up its root and type once, when
// constructed; the clock and random services use no path.
RealFileSystem::RealFileSystem(QString root) : m_root(std::move(root)) {}

RealFileSystem::~RealFileSystem() = default;

// With the root "/mnt/usb", "\TEST\QV_TAKE3.CFG" gives "/mnt/usb/TEST/QV_TAKE3.CFG". Leading
// slashes go, so the path is joined below the root with a single slash; an empty path gives the
// root itself.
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
    return KindOfFile(Resolve(path)) == FileKind::Regular;
}

FileKind RealFileSystem::Kind(const QString& path) const {
    return KindOfFile(Resolve(path));
}

qint64 RealFileSystem::Size(const QString& path) const {
    const QFileInfo info(Resolve(path));
    // QFileInfo gives size 0 for a missing file too, so existence is asked first to tell it from
    // an empty one.
    return info.exists() ? info.size() : -1;
}

std::optional<QDateTime> RealFileSystem::LastModified(const QString& path) const {
    const QFileInfo info(Resolve(path));
    if (!info.exists()) return std::nullopt;
    return info.lastModified().toLocalTime();
}

bool RealFileSystem::Delete(const QString& path, QString* reason) {
    return DeleteLocalFile(Resolve(path), reason);
}

std::optional<QByteArray> RealFileSystem::ReadBytes(const QString& path, qint64 maximum) const {
    // Cut shortens a longer file to `maximum` instead of refusing it. An empty file still gives an
    // empty array, not nullopt.
    LocalRead read = ReadLocalFile(Resolve(path), maximum, Beyond::Cut);
    if (!read.ok()) return std::nullopt;
    return std::move(read.bytes);
}

bool RealFileSystem::ClearAttributes(const QString& path) {
    return ClearBlockingAttributes(Resolve(path));
}

bool RealFileSystem::WriteWhole(const QString& path, const QByteArray& bytes, QString* reason) {
    return ReplaceFileWhole(Resolve(path), bytes, reason);
}

bool RealFileSystem::CanReplace(const QString& path, QString* reason) const {
    return CanReplaceFile(Resolve(path), reason);
}

void RealFileSystem::RemoveLeftovers(const QString& pathPrefix) {
    RemoveReplaceLeftovers(Resolve(pathPrefix));
}

QString RealFileSystem::NativePath(const QString& path) const {
    return QDir::toNativeSeparators(Resolve(path));
}

bool RealFileSystem::OpenMarker(const QString& path) {
    return m_marker.Open(Resolve(path));
}

bool RealFileSystem::MarkerOpen() const {
    return m_marker.IsOpen();
}

void RealFileSystem::CloseMarker(bool writeLine) {
    m_marker.Close(writeLine);
}

RealDrive::RealDrive(const QString& folder) {
    DriveOfFolder drive = FindDrive(folder);
    m_root = std::move(drive.root);
    m_type = drive.type;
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

// The largest draw, 4294967295, shifts to 16777215 and gives about 0.99999994. A float holds 24
// bits exactly, so the cast does not round.
float RealRandom::Next() {
    // 24 random bits give every float in [0, 1) on a grid of 2^-24, never 1.
    return static_cast<float>(m_engine() >> 8) / 16777216.0f;
}

} // namespace izpit
