// The drive of a folder on Linux: the mounted file system that holds it.
#include "platform/CurrentDrive.h"

#include "platform/DriveType.h"

#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

namespace izpit {

DriveOfFolder FindDrive(const QString& folder) {
    DriveOfFolder drive;
    const QStorageInfo storage(folder);
    if (!storage.isValid()) return drive;
    drive.root = storage.rootPath();
    if (!drive.root.endsWith(u'/')) drive.root += u'/';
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
    drive.type = DriveTypeFromFileSystem(storage.fileSystemType(), removable);
    return drive;
}

} // namespace izpit
