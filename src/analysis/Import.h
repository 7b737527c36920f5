// Importing results files and folders into the collection: every file is read, never changed.
#pragma once

#include "analysis/ResultsStore.h"

#include <QStringList>
#include <functional>
#include <vector>

namespace izpit::analysis {

// A file or folder that was not imported, with the line (0: the whole file) and why, in Bulgarian: for a
// file of another form, what was expected there.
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
    // The database refused; the batches added before stay (each batch is whole or absent) and the
    // counts above are theirs. In Bulgarian.
    QString failure;
    bool cancelled = false;
};

struct ImportOptions {
    // With a test identifier, files of other tests are counted and left out.
    QString onlyTest;
    // The school the runs belong to; a null text takes the name of the folder given (of a file's folder
    // for a file given).
    QString school;
    // Called after each batch with the files done and all files; from the importing thread.
    std::function<void(int done, int total)> progress;
    // Asked between batches; true stops the import with what is added so far kept.
    std::function<bool()> cancelled;
};

// The results files among `paths`: files as given, folders searched through for ".CSV" and ".TXT". A
// path that is missing, a folder that cannot be read, a link to a folder and a results name that is not
// a regular file are added to `skipped` with the reason.
QStringList CollectResultsFiles(const QStringList& paths, std::vector<SkippedFile>* skipped);

// The name of a run whatever its file is called: the content of a finished run's file, and the content
// with the work place of a run cut short (two places may start the same second with the same order).
QString RunIdentity(const ResultsRecord& record, const QByteArray& bytes);

// The test and work place of a start-line file's base name ("QV_TAKE30100"), which holds no test
// identifier: the split whose test is among `known`, or the only split the name allows. Empty when it
// stays ambiguous; `candidates` then lists the splits as "TEST (място PLACE)".
std::pair<QString, QString> SplitStartedName(const QString& baseName, const QStringList& known,
                                             QStringList* candidates);

// Reads and adds every results file under `paths`, in batches of one transaction each.
ImportOutcome ImportResults(ResultsStore& store, const QStringList& paths, const ImportOptions& options);
ImportOutcome ImportResults(ResultsStore& store, const QStringList& paths,
                            const QString& onlyTest = QString());

} // namespace izpit::analysis
