// The drive of a folder on Windows: its volume root and GetDriveTypeW.
#include "platform/CurrentDrive.h"

#include "platform/DriveType.h"
#include "platform/windows/Native.h"

#include <QDir>
#include <QStorageInfo>
#include <windows.h>

namespace izpit {

DriveOfFolder FindDrive(const QString& folder) {
    DriveOfFolder drive;
    const QStorageInfo storage(folder);
    // "C:/", or "//server/share/" for a folder on the network.
    drive.root = storage.isValid() ? storage.rootPath() : QDir(folder).absolutePath().left(3);
    if (!drive.root.endsWith(u'/')) drive.root += u'/';
    drive.type = DriveTypeFromWindowsCode(GetDriveTypeW(NativeWide(drive.root).c_str()));
    return drive;
}

} // namespace izpit
