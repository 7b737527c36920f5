// A test packed into a program: the files that go into the payload, and the content a program runs.
#pragma once

#include "content/Payload.h"
#include "testsource/SourceContent.h"

namespace izpit {

// A source read from disk with the pictures it names: the payload entries (the source file first) once
// the build has no fault.
struct SourcePackage {
    SourceBuild build;
    std::vector<PayloadEntry> entries;
};
SourcePackage PackageSourceFile(const QString& sourcePath);

// The bundle of a payload's entries: the first entry is the source, the others its pictures.
SourceBuild CompilePayload(const std::vector<PayloadEntry>& entries);

// The content a program runs: the packed test when its file carries one, otherwise the content built
// into it from `embeddedFolder`. A damaged or faulty packed test gives a refusal text instead.
struct ProgramContent {
    ContentLoad load;
    QString refusal; // empty when the program may start
    bool packed = false;
};
ProgramContent LoadProgramContent(const QString& programFile, const QString& embeddedFolder);

} // namespace izpit
