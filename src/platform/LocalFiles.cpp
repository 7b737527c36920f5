// What both systems' readers of single files share: the reasons of a refused read in Bulgarian.
#include "platform/LocalFiles.h"

#include "platform/FileFailure.h"
#include "platform/FileLimits.h"

namespace izpit {
namespace {

// A bound in the unit a teacher reads best: whole megabytes, else kilobytes.
QString SizeText(qint64 bytes) {
    // Only an exact multiple is named in megabytes, so no bound is misstated: 8388608 bytes give
    // "8 MB", while 1572864 (one and a half megabytes) go on to the next line as "1536 KB".
    if (bytes >= filelimits::kMegabyte && bytes % filelimits::kMegabyte == 0)
        return QStringLiteral("%1 MB").arg(bytes / filelimits::kMegabyte);
    // Adding 1023 before the integer division rounds up: 1025 bytes give 2 KB, and 1 byte gives 1
    // KB rather than 0.
    return QStringLiteral("%1 KB").arg((bytes + 1023) / 1024);
}

} // namespace

// `maximum` matters only for TooLarge and `code` only for Failed; the other faults ignore both.
QString ReadFaultText(ReadFault fault, int code, qint64 maximum) {
    switch (fault) {
    case ReadFault::None:
        return {};
    case ReadFault::Missing:
        return QStringLiteral("няма такъв файл");
    case ReadFault::Folder:
        return QStringLiteral("това е папка, а не файл");
    case ReadFault::NamedPipe:
        return QStringLiteral("това е именуван канал (FIFO), а не файл");
    case ReadFault::Device:
        return QStringLiteral("това е устройство, а не файл");
    case ReadFault::Socket:
        return QStringLiteral("това е гнездо (socket), а не файл");
    case ReadFault::NotRegular:
        return QStringLiteral("това не е обикновен файл");
    case ReadFault::TooLarge:
        return QStringLiteral("файлът е по-голям от %1").arg(SizeText(maximum));
    case ReadFault::NoPermission:
        return QStringLiteral("няма права за четене");
    case ReadFault::LinkLoop:
        return QStringLiteral("кръгова символна връзка");
    // Leaves the switch, because the wording for this fault depends on the system's code, tested
    // below.
    case ReadFault::Failed:
        break;
    }
    // A disk error gets words of its own; any other code is quoted as a number.
    if (FaultOfSystemError(code) == FileFault::DiskError) return QStringLiteral("грешка при четене от диска");
    return QStringLiteral("не може да бъде прочетен (системна грешка %1)").arg(code);
}

QString LocalRead::Reason() const {
    return ReadFaultText(fault, code, maximum);
}

} // namespace izpit
