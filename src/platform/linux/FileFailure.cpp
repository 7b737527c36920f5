// File faults from errno.
#include "platform/FileFailure.h"

#include <cerrno>

namespace izpit {

FileFault FaultOfSystemError(int code) {
    switch (code) {
    case ENOSPC:
    case EDQUOT:
        return FileFault::NoSpace;
    case EROFS:
        return FileFault::ReadOnlyDisk;
    case EACCES:
    case EPERM:
        return FileFault::NoPermission;
    case EISDIR:
    case ENOTEMPTY:
    case EEXIST:
        return FileFault::FolderInTheWay;
    case ENOENT:
    case ENOTDIR:
        return FileFault::NoFolder;
    case ELOOP:
        return FileFault::LinkInTheWay;
    case EIO:
        return FileFault::DiskError;
    case EBUSY:
    case ETXTBSY:
        return FileFault::Busy;
    case ENXIO: // a named pipe or a device with nobody at the other end
        return FileFault::NotRegular;
    default:
        return FileFault::Other;
    }
}

int LastSystemError() {
    return errno;
}

} // namespace izpit
