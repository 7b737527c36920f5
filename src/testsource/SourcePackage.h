// A teacher's source folder read from disk and made ready to pack: the source checked, its pictures
// decoded (SVG pictures drawn), the payload's entries.
#pragma once

#include "content/Payload.h"
#include "testsource/SourceContent.h"

namespace izpit {

struct SourcePackage {
    SourceBuild build;
    // The source file first, then each picture as the teacher gave it and, for an SVG picture, the PNG
    // drawn from it; only when the build has no fault.
    std::vector<PayloadEntry> entries;
};
// Every fault names its file by its name in the source's folder (the source file's, a picture's), as
// the teacher sees them beside each other; whoever shows them puts the folder before it.
SourcePackage PackageSourceFile(const QString& sourcePath, const SvgRenderer& svg);

// The source file a teacher names: the file itself, or the one source file (".yaml" or ".yml") of a
// folder. `fault` says why there is none (no such file, no source in the folder, several of them).
struct SourceLocation {
    QString path;
    QString fault;
};
SourceLocation FindSourceFile(const QString& fileOrFolder);

// The entries of a payload from a source package's build: the source, the teacher's pictures, the
// drawn ones.
std::vector<PayloadEntry> PayloadEntries(const QString& sourceName, const QByteArray& source,
                                         const SourceBuild& build);

} // namespace izpit
