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

// The fault of an errno value (of the C library, on every system).
FileFault FaultOfErrno(int errorNumber);

// The fault of a code of the system's own calls: errno on Linux, GetLastError() on Windows (one
// implementation per system).
FileFault FaultOfSystemError(int code);

// The code of the last failed call of the system's own of this thread (errno, GetLastError()).
int LastSystemError();
// Clears that code, so that the one read after a call of Qt's belongs to that call.
void ClearSystemError();

// A Bulgarian sentence for the fault; `code` is named when the fault is Other (and is not 0).
QString FileFaultText(FileFault fault, int code);

// Why a call of the C library failed, from errno.
inline QString FileFailureText(int errorNumber) {
    return FileFaultText(FaultOfErrno(errorNumber), errorNumber);
}

// Why a call of the system's own failed, from its code (see FaultOfSystemError).
inline QString SystemFailureText(int code) {
    return FileFaultText(FaultOfSystemError(code), code);
}

// Why a file operation of Qt (QFile, QDir) failed, read right after the failed call (with
// ClearSystemError() before it): the system's own code of the failure names the fault where the call left
// one (errno on Linux, GetLastError() on Windows, where Qt never sets errno); otherwise the words Qt
// gave (`qtReason`, QFileDevice::errorString()). Never a code 0.
QString QtFailureText(const QString& qtReason = QString());

} // namespace izpit
