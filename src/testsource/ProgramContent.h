// The content a program runs: the test packed onto its own file or given as a test file, otherwise the
// content built into it.
#pragma once

#include "content/ContentLoader.h"
#include "content/Payload.h"

namespace izpit {

struct ProgramContent {
    ContentLoad load;
    QString refusal; // empty when the program may start
    bool packed = false;
};

// The packed test when the program's file carries one, otherwise the content built into it from
// `embeddedFolder`. A damaged or faulty packed test gives a refusal text instead.
ProgramContent LoadProgramContent(const QString& programFile, const QString& embeddedFolder);

// The test of a test file (a payload on its own, written by "izpit-pack build ... -o NAME.izpit").
ProgramContent LoadTestFile(const QString& testFile);

// The bundle of a payload's entries, as the program runs it: the source (the first entry) read and its
// pictures taken as packed, their bytes read where they are shown. The checks izpit-pack made are not
// made again: the payload's checksums prove that these are the bytes it checked. `where` follows
// "Тестът" in the refusal (", вложен в тази програма,").
ProgramContent ContentFromPayload(const std::vector<PayloadEntry>& entries, const QString& where);

} // namespace izpit
