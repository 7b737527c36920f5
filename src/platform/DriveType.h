// Drive type of a mounted file system on Linux, from its type name and the removable flag of its device.
#pragma once

#include "platform/Services.h"

#include <QByteArray>

namespace izpit {

DriveType DriveTypeFromFileSystem(const QByteArray& fileSystemType, bool removableDevice);

} // namespace izpit
