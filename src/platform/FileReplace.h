// Replacing a file in one step that survives a full disk, a crash and a power cut.
#pragma once

#include "platform/FileFailure.h"

#include <QByteArray>
#include <QString>

namespace izpit {

// Writes the bytes to a new file beside `path`, puts them on the disk, renames the new file over
// `path` and puts the new name on the disk. Any failure leaves `path` as it was and removes the new
// file; `reason` then says why. Never writes through a symbolic link at `path` (a link is replaced).
// One implementation per system.
bool ReplaceFileWhole(const QString& path, const QByteArray& bytes, QString* reason);

// Removes the files that interrupted replacements of files whose path begins with `pathPrefix` left.
void RemoveReplaceLeftovers(const QString& pathPrefix);

// The temporary name of a replacement: the path, this mark and six random letters.
inline constexpr const char* kReplaceMark = ".~izpit";
QString ReplacementName(const QString& path);

} // namespace izpit
