// The operations on single local files that Linux and Windows do in their own ways (one
// implementation per system). Paths are full paths in Qt's form.
#pragma once

#include "platform/Services.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace izpit {

// What the path names, following a link.
FileKind KindOfFile(const QString& path);

// At most `maximum` bytes from the start of a regular file. The file is opened without waiting (a
// named pipe with no writer never holds the program) and refused when it is not a regular file.
std::optional<QByteArray> ReadRegularFile(const QString& path, qint64 maximum);

// Deletes the file, or a link itself (never what it points to). On failure `reason` says why.
bool DeleteLocalFile(const QString& path, QString* reason);

// Clears what keeps the program from replacing or deleting the file: the read-only, hidden and system
// attributes on Windows, a missing write permission on Linux. A link is left alone. True when nothing
// of it is left.
bool ClearBlockingAttributes(const QString& path);

} // namespace izpit
