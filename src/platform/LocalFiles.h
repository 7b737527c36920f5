// The operations on single local files that Linux and Windows do in their own ways (one
// implementation per system). Paths are full paths in Qt's form.
#pragma once

#include "platform/Services.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <cstdint>

namespace izpit {

// What the path names, following a link.
FileKind KindOfFile(const QString& path);

// Why a file from outside was not read.
enum class ReadFault : uint8_t {
    None,
    Missing,
    Folder,
    NamedPipe,
    Device,
    Socket,
    NotRegular, // anything else that is not a regular file
    TooLarge,
    NoPermission,
    LinkLoop,
    Failed // the system refused the open or the read; `code` says why
};

// A file read from outside: its bytes and last change, or why it was not read.
struct LocalRead {
    QByteArray bytes;
    ReadFault fault = ReadFault::None;
    int code = 0;       // the system's code of the failure (errno, GetLastError()) with Failed
    qint64 maximum = 0; // the bound the file was read with, named by TooLarge
    QDateTime changed;  // the last change of the file read (local time)
    bool ok() const { return fault == ReadFault::None; }
    // Why it was not read, in Bulgarian, to stand after the file's name and a colon: "това е именуван
    // канал (FIFO), а не файл". Empty when it was read.
    QString Reason() const;
};

// What is done with a file longer than the bound: it is refused (TooLarge), or its first `maximum`
// bytes are read.
enum class Beyond : uint8_t { Refuse, Cut };

// The bytes of a regular file of at most `maximum` bytes. Anything else is refused at once and never
// read: a named pipe is opened without waiting for a writer, a device or a folder is not read, and the
// kind is checked again on the open file. The bound is checked while reading too, so a file that grows
// cannot run past it. One implementation per system.
LocalRead ReadLocalFile(const QString& path, qint64 maximum, Beyond beyond = Beyond::Refuse);

// Whether the folder's entries can be read: None, or why not (with the system's code in `code`). One
// implementation per system.
ReadFault FolderListFault(const QString& folder, int* code);

// The fault of the system's code of a failed open or read (errno, GetLastError()): Missing,
// NoPermission, LinkLoop or Failed. One implementation per system.
ReadFault ReadFaultOfSystemError(int code);

// The Bulgarian clause of LocalRead::Reason() for a fault.
QString ReadFaultText(ReadFault fault, int code, qint64 maximum);

// Puts a file's contents, or a folder's entries (so that a rename in it survives a power cut), on the
// disk. On failure `reason` says why. One implementation per system.
bool SyncToDisk(const QString& path, QString* reason = nullptr);

// Deletes the file, or a link itself (never what it points to). On failure `reason` says why.
bool DeleteLocalFile(const QString& path, QString* reason);

// Clears what keeps the program from replacing or deleting the file: the read-only, hidden and system
// attributes on Windows, a missing write permission on Linux. A link is left alone. True when nothing
// of it is left.
bool ClearBlockingAttributes(const QString& path);

} // namespace izpit
