// Where an executable's own image ends in its file: what the system loads (ELF or PE), without anything
// appended after it.
#pragma once

#include <QByteArray>
#include <functional>
#include <optional>

namespace izpit {

// `length` bytes of the file from `offset`, fewer where it ends.
using ReadAt = std::function<QByteArray(qint64 offset, qint64 length)>;

// The end of the image of a little-endian ELF (32 or 64 bit) or a PE file: the furthest its headers,
// segments, sections, symbol table or certificates reach. Nothing when the file is neither. Reads only
// the headers, so it takes the same time for a file of any size.
std::optional<qint64> ExecutableImageEnd(const ReadAt& read);

} // namespace izpit
