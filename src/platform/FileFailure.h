// Why a file operation failed, from the system's own error code, in words for the teacher.
#pragma once

#include <QString>

namespace izpit {

enum class FileFault {
    NoSpace,
    ReadOnlyDisk,
    NoPermission,
    FolderInTheWay,
    NoFolder,
    LinkInTheWay,
    DiskError,
    Busy,
    NotRegular,
    Other
};

// The fault of a system error code: errno on Linux, GetLastError() on Windows (one implementation
// per system).
FileFault FaultOfSystemError(int code);

// The error code of the last failed system call of this thread (errno, GetLastError()).
int LastSystemError();

// A Bulgarian sentence for the fault; `code` is named when the fault is Other.
QString FileFaultText(FileFault fault, int code);

inline QString FileFailureText(int code) {
    return FileFaultText(FaultOfSystemError(code), code);
}

} // namespace izpit
