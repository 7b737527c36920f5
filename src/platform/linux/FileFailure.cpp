// File faults of the system's own calls on Linux: errno.
#include "platform/FileFailure.h"

#include <cerrno>

namespace izpit {

FileFault FaultOfSystemError(int code) {
    return FaultOfErrno(code);
}

int LastSystemError() {
    return errno;
}

void ClearSystemError() {
    errno = 0;
}

} // namespace izpit
