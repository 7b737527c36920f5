// Reading a test source: the text of one source file into a test, or the list of its located faults.
#pragma once

#include "testsource/TestSource.h"

#include <QByteArray>

namespace izpit {

struct SourceParse {
    std::optional<TestSource> source;  // set only when there is no fault
    std::optional<TestSource> partial; // what was read when the text is well-formed YAML, faults or not
    SourceFaults faults;
};

// A pure function of the bytes and the file name used in the faults (no file is read).
SourceParse ParseTestSource(const QByteArray& bytes, const QString& fileName);

// The place of byte `offset` of `bytes` as line and column (columns count characters, not bytes).
SourcePlace PlaceOfOffset(const QByteArray& bytes, qsizetype offset);

// The offset of the first byte that is not part of well-formed UTF-8, or -1 when all are.
qsizetype FirstInvalidUtf8(const QByteArray& bytes);

} // namespace izpit
