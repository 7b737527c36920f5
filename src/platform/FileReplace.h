// Replacing a file in one step that survives a full disk, a crash and a power cut.
#pragma once

#include "platform/FileFailure.h"

#include <QByteArray>
#include <QDir>
#include <QString>

namespace izpit {

// Writes the bytes to a new file beside `path`, puts them on the disk, renames the new file over
// `path` and puts the new name on the disk. Any failure leaves `path` as it was and removes the new
// file; `reason` then says why. Never writes through a symbolic link at `path` (a link is replaced).
// One implementation per system.
bool ReplaceFileWhole(const QString& path, const QByteArray& bytes, QString* reason);

// Whether ReplaceFileWhole could put a new file over the file already at `path`, found without
// creating or changing anything: on Linux the folder must let this account write, and in a folder with
// the sticky bit (a shared 1777 folder) only the file's owner, the folder's owner or an administrator may
// replace it; on Windows this account needs the right to delete the file. A missing path: true (what
// creating a file needs is the folder's). Otherwise `reason` says why not, in words for the teacher.
// One implementation per system.
bool CanReplaceFile(const QString& path, QString* reason);

// Removes the files that interrupted replacements of files whose path begins with `pathPrefix` left.
void RemoveReplaceLeftovers(const QString& pathPrefix);

// The temporary name of a replacement: the path, this mark and six random letters.
inline constexpr const char* kReplaceMark = ".~izpit";
QString ReplacementName(const QString& path);

// The files (hidden ones too, not links) in `folder` that interrupted replacements left of the file
// `name`, or with Beginning of every file whose name begins with `name`: the name, the mark and six
// characters, letters in either case. The names are compared as text, whatever characters they hold.
enum class NameMatch { Exact, Beginning };
QStringList ReplacementLeftovers(const QDir& folder, const QString& name, NameMatch match);

} // namespace izpit
