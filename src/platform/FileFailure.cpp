// The Bulgarian sentences of file faults.
#include "platform/FileFailure.h"

#include <cerrno>

namespace izpit {

// Sorts system error codes into a few kinds of fault and words each kind as a Bulgarian sentence.
// An errno goes through FaultOfErrno to FileFaultText, which also serves codes sorted elsewhere.
// QtFailureText fetches the last system code itself, so it must run before another call can change
// that code. Codes not listed become Other, whose sentence carries the number.
FileFault FaultOfErrno(int errorNumber) {
    switch (errorNumber) {
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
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
#ifdef ELOOP
    case ELOOP:
        return FileFault::LinkInTheWay;
#endif
    case EIO:
        return FileFault::DiskError;
    case EBUSY:
#ifdef ETXTBSY
    case ETXTBSY:
#endif
        return FileFault::Busy;
    case ENXIO: // a named pipe or a device with nobody at the other end
        return FileFault::NotRegular;
    default:
        return FileFault::Other;
    }
}

QString FileFaultText(FileFault fault, int code) {
    switch (fault) {
    case FileFault::NoSpace:
        return QStringLiteral("На диска няма свободно място.");
    case FileFault::ReadOnlyDisk:
        return QStringLiteral("Дискът е само за четене.");
    case FileFault::NoPermission:
        return QStringLiteral("Няма разрешение за запис в папката или във файла.");
    case FileFault::FolderInTheWay:
        return QStringLiteral("На мястото на файла има папка.");
    case FileFault::NoFolder:
        return QStringLiteral("Папката не съществува.");
    case FileFault::LinkInTheWay:
        return QStringLiteral("На мястото на файла има символна връзка.");
    case FileFault::DiskError:
        return QStringLiteral("Грешка при четене или запис на диска.");
    case FileFault::Busy:
        return QStringLiteral("Файлът е зает от друга програма.");
    case FileFault::NotRegular:
        return QStringLiteral("На мястото на файла има нещо, което не е обикновен файл.");
    case FileFault::Other:
        break;
    }
    // Only Other gets this far, as the other kinds returned inside the switch. A code of 0 would
    // tell the reader nothing, so it gets a sentence without a number.
    if (code == 0) return QStringLiteral("Непозната системна грешка.");
    return QStringLiteral("Системна грешка %1.").arg(code);
}

QString QtFailureText(const QString& qtReason) {
    // Read first, since later calls may overwrite the thread's error code.
    const int code = LastSystemError();
    const FileFault fault = code == 0 ? FileFault::Other : FaultOfSystemError(code);
    // A fault the system's code names wins over Qt's words. With Other and a blank reason, the
    // sentence falls back to the number, or to the unknown-error text for code 0.
    if (fault != FileFault::Other || qtReason.trimmed().isEmpty()) return FileFaultText(fault, code);
    QString words = qtReason.trimmed();
    if (!words.endsWith(u'.')) words += u'.';
    return QStringLiteral("Системна грешка: %1").arg(words);
}

} // namespace izpit
