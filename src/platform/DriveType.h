// Drive types from what each system reports: on Linux the type of the mounted file system and the
// removable flag of its device, on Windows the code of GetDriveTypeW.
#pragma once

#include "platform/Services.h"

#include <QByteArray>

namespace izpit {

DriveType DriveTypeFromFileSystem(const QByteArray& fileSystemType, bool removableDevice);

// GetDriveTypeW: 0 unknown, 1 no root folder, 2 removable, 3 fixed, 4 remote, 5 CD-ROM, 6 RAM disk.
DriveType DriveTypeFromWindowsCode(unsigned code);

} // namespace izpit
