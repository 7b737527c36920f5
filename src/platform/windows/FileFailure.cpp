// File faults from Windows' error codes.
#include "platform/FileFailure.h"

#include <windows.h>

namespace izpit {

// Sorts Windows error codes into the few faults the program tells apart. The code comes as an int
// and is cast back to DWORD to match the constants; one not listed falls to Other.
FileFault FaultOfSystemError(int code) {
    switch (static_cast<DWORD>(code)) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return FileFault::NoSpace;
    case ERROR_WRITE_PROTECT:
        return FileFault::ReadOnlyDisk;
    case ERROR_ACCESS_DENIED:
    case ERROR_PRIVILEGE_NOT_HELD:
        return FileFault::NoPermission;
    // ERROR_DIRECTORY also comes from this program's own checks: replacing a file and opening the
    // marker use it when a folder bears the file's name.
    case ERROR_DIRECTORY:
    case ERROR_DIR_NOT_EMPTY:
    case ERROR_ALREADY_EXISTS:
    case ERROR_FILE_EXISTS:
        return FileFault::FolderInTheWay;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
        return FileFault::NoFolder;
    case ERROR_CANT_RESOLVE_FILENAME:
    case ERROR_CANT_ACCESS_FILE:
        return FileFault::LinkInTheWay;
    case ERROR_CRC:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_GEN_FAILURE:
    case ERROR_IO_DEVICE:
    case ERROR_SECTOR_NOT_FOUND:
    case ERROR_NOT_READY:
        return FileFault::DiskError;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE:
        return FileFault::Busy;
    // MarkerFile::Open sets ERROR_BAD_PIPE itself when what it opened is not a disk file.
    case ERROR_PIPE_BUSY:
    case ERROR_BAD_PIPE:
    case ERROR_PIPE_NOT_CONNECTED:
        return FileFault::NotRegular;
    default:
        return FileFault::Other;
    }
}

// The value belongs to the calling thread and a later system call may overwrite it, so read it
// right after the failure.
int LastSystemError() {
    return static_cast<int>(GetLastError());
}

void ClearSystemError() {
    SetLastError(ERROR_SUCCESS);
}

} // namespace izpit
