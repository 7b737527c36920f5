// A teacher's test source packed without a compiler: onto a copy of the pupil's program, or into a test
// file of its own that the installed program opens; and the rest of izpit-pack's commands (check,
// unpack, new, import). izpit-pack, izpit-make-stick and the teacher's window all pack through here.
#pragma once

#include "content/Payload.h"

#include <QString>
#include <QStringList>
#include <QTextStream>
#include <functional>

namespace izpit {

// The ending of a test file: the test alone, which the installed izpit opens ("izpit MY_TEST.izpit").
inline constexpr const char* kTestFileSuffix = ".izpit";

// Whether `output` names a test file rather than a program (by its ending, in any letter case).
bool IsTestFileName(const QString& output);

struct PackRequest {
    QString source; // a source file, or a folder that holds one source file
    QString output; // NAME.izpit: the test alone; anything else: a program (NAME, NAME.exe)
    // The izpit to pack onto; empty: the one beside this program (izpit.exe for an output ending in
    // ".exe"). Not read for a test file.
    QString program;
};

struct PackProgress {
    std::function<void(int done, int total, const QString& step)> report; // may be empty
    std::function<bool()> cancelled;                                      // may be empty
};

struct PackOutcome {
    bool ok = false;
    bool cancelled = false; // nothing was written
    QString message;        // Bulgarian: what was made, or why nothing was
    QStringList faults;     // the source's faults, "file:line:column: message", when it has any
    qint64 payloadBytes = 0;
    int files = 0; // the teacher's files in the payload
};

// Checks the source (every picture decoded, SVG pictures drawn), packs it, reads the result back as the
// program will, and writes it in one step: a failure or a kill leaves the old output as it was, and a
// temporary file an earlier killed run left beside the output is removed.
PackOutcome PackTest(const PackRequest& request, const PackProgress& progress);

// izpit-pack's commands after --help and --version: `arguments` without the program's name. Prints to
// `out` and `err` and returns the exit status (0 done, 1 a fault of the test or a file, 2 bad usage).
int RunPackCommand(const QStringList& arguments, QTextStream& out, QTextStream& err);

// izpit-pack's --help text.
QString PackUsage();

} // namespace izpit
