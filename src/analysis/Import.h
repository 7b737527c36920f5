// Importing results files and folders into the collection: every file is read, never changed.
#pragma once

#include "analysis/ResultsStore.h"

#include <QStringList>
#include <vector>

namespace izpit::analysis {

// A file that was not imported, with the line (0: the whole file) and why: for a file of another form,
// what was expected there.
struct SkippedFile {
    QString path;
    int line = 0;
    QString reason;
};

struct ImportOutcome {
    int files = 0;
    int finished = 0;   // new finished runs
    int started = 0;    // new runs cut short
    int duplicates = 0; // runs the collection already held
    int otherTests = 0; // files of tests other than the one asked for
    std::vector<SkippedFile> skipped;
    QString failure; // the database refused; nothing of this import is kept
};

// The results files among `paths`: files as given, folders searched through for ".CSV" and ".TXT".
QStringList CollectResultsFiles(const QStringList& paths, std::vector<SkippedFile>* missing);

// The name of a run whatever its file is called: the content of a finished run's file, and the content
// with the work place of a run cut short (two places may start the same second with the same order).
QString RunIdentity(const ResultsRecord& record, const QByteArray& bytes);

// Reads and adds every results file under `paths` in one transaction. With `onlyTest`, files of other
// tests are counted and left out.
ImportOutcome ImportResults(ResultsStore& store, const QStringList& paths,
                            const QString& onlyTest = QString());

} // namespace izpit::analysis
