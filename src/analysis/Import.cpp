// Importing results files and folders into the collection.
#include "analysis/Import.h"

#include "platform/FileLimits.h"
#include "platform/LocalFiles.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <atomic>
#include <thread>

namespace izpit::analysis {
namespace {

// Runs added in one transaction: a cut-off import keeps whole batches, and a batch is a few statements.
constexpr size_t kRunsPerBatch = 1000;

// The letter case is ignored, so ".CSV" and ".csv" both count. Only files found by searching a
// folder are held to this; a file named directly is taken whatever its extension.
bool HasResultsExtension(const QString& name) {
    return name.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive) ||
           name.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive);
}

// Whether a folder can be listed; otherwise why not.
bool CanList(const QString& folder, QString* reason) {
    int code = 0;
    const ReadFault fault = FolderListFault(folder, &code);
    if (fault == ReadFault::None) return true;
    *reason = QStringLiteral("папката не може да бъде прочетена: ") + ReadFaultText(fault, code, 0);
    return false;
}

// Searches depth first and appends to both lists as it goes. A folder that cannot be listed costs
// only its own branch: it is noted in `skipped` and the search goes on with its neighbours.
void Walk(const QString& folder, QStringList* files, std::vector<SkippedFile>* skipped) {
    QString reason;
    // Asked first because QDir gives the same empty list for an empty folder and for one that
    // cannot be read.
    if (!CanList(folder, &reason)) {
        skipped->push_back({folder, 0, reason});
        return;
    }
    // Hidden and System bring in hidden files, links without a target and, on Unix, pipes and
    // devices, so that one with a results name is reported with a reason and not silently missed.
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo& entry : entries) {
        const QString path = entry.filePath();
        // This test must come before the plain isDir(), which follows links and is true here too.
        // Following a link that leads back to a parent folder would make the search go round
        // without end.
        if (entry.isSymLink() && entry.isDir()) {
            skipped->push_back({path, 0, QStringLiteral("връзка към папка; не се следва")});
        } else if (entry.isDir()) {
            Walk(path, files, skipped);
        } else if (HasResultsExtension(entry.fileName())) {
            // Whether it is a regular file is judged when it is opened, on the open file itself.
            files->append(path);
        }
    }
}

// The school of a path given on the command line: the folder's own name, or the name of a file's folder.
QString SchoolOf(const QString& given) {
    // The absolute path is taken first so that a bare file name still has a folder: "a.csv" given
    // from inside the folder "8A" gives "8A".
    const QFileInfo info(given);
    const QString folder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
    return QFileInfo(folder).fileName();
}

// The raw bytes stay beside the parsed record because the run's identity is hashed only later,
// once a start line has its work place.
struct ReadRun {
    NewRun run;
    QByteArray bytes;
    QString stem; // the base name without extension, upper case
};

// Exactly one of the two is set. The import looks at `skipped` first and takes `run` without a
// further check.
struct FileRead {
    std::optional<ReadRun> run;
    std::optional<SkippedFile> skipped;
};

// Runs on several threads at once, so it works on its arguments and local values only and hands a
// failure back as a value; the caller puts the reports in order.
FileRead ReadOne(const QString& path, const QString& school) {
    LocalRead file = ReadLocalFile(path, filelimits::kResultsFile);
    if (!file.ok()) return {std::nullopt, SkippedFile{path, 0, file.Reason()}};
    ResultsRead read = ReadResultsFile(file.bytes, path);
    if (read.error)
        return {std::nullopt,
                SkippedFile{path, read.error->line, QStringLiteral("очаква се ") + read.error->expected}};
    ReadRun r;
    r.run.record = std::move(*read.record);
    r.run.fileTime = file.changed;
    r.run.sourcePath = QFileInfo(path).absoluteFilePath();
    r.run.school = school;
    r.bytes = std::move(file.bytes);
    // Only the last extension is dropped, and upper case lets "qv_take30100.txt" split like
    // "QV_TAKE30100.TXT".
    r.stem = QFileInfo(path).completeBaseName().toUpper();
    return {std::move(r), std::nullopt};
}

// Runs `work(i)` for every i below `count` on as many threads as there are cores.
void ForEachOnAllCores(size_t count, const std::function<void(size_t)>& work) {
    // hardware_concurrency() may return 0 when the number is not known; the lower bound turns that
    // into one thread.
    const size_t threads = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 16);
    if (count < 64 || threads == 1) {
        for (size_t i = 0; i < count; ++i)
            work(i);
        return;
    }
    // Each `next++` hands an index to one thread only, and a thread stops at its first index past
    // the end. Calls of `work` overlap, so each must write to a place of its own and let no
    // exception out, which would end the program.
    std::atomic<size_t> next{0};
    std::vector<std::thread> pool;
    for (size_t t = 0; t < threads; ++t)
        pool.emplace_back([&] {
            for (size_t i = next++; i < count; i = next++)
                work(i);
        });
    // The threads hold `next` and `work` by reference, so they must all have ended before this
    // function returns.
    for (std::thread& t : pool)
        t.join();
}

} // namespace

// Keeps the order of `paths` and sorts only within each folder, so the same folders give the same
// order on each run. A path given twice is listed twice.
QStringList CollectResultsFiles(const QStringList& paths, std::vector<SkippedFile>* skipped) {
    QStringList files;
    for (const QString& path : paths) {
        const QFileInfo info(path);
        if (info.isDir()) {
            QStringList found;
            Walk(path, &found, skipped);
            std::sort(found.begin(), found.end());
            files << found;
        } else if (info.exists() || info.isSymLink()) {
            // A link without a target fails exists() but passes isSymLink(); it is kept so that
            // the attempt to read it gives the reason.
            files << path;
        } else {
            skipped->push_back({path, 0, QStringLiteral("няма такъв файл или папка")});
        }
    }
    return files;
}

// For a start line `record.workPlace` must already be set from the file's name, since it goes into
// the hash. The result is 64 hexadecimal digits.
QString RunIdentity(const ResultsRecord& record, const QByteArray& bytes) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(bytes);
    if (record.kind == ResultsRecord::Kind::Started) {
        hash.addData(QByteArrayView("\n"));
        hash.addData(record.workPlace.toUtf8());
    }
    return QString::fromLatin1(hash.result().toHex());
}

std::pair<QString, QString> SplitStartedName(const QString& baseName, const QStringList& known,
                                             QStringList* candidates) {
    // Each cut that leaves both parts non-empty is tried, "A" and "AB" for "AB1", and WorkPlaceOf
    // decides whether the rest can be a work place.
    std::vector<std::pair<QString, QString>> splits;
    for (qsizetype at = 1; at < baseName.size(); ++at) {
        const QString test = baseName.left(at);
        const QString place = WorkPlaceOf(baseName, test);
        if (!place.isEmpty()) splits.emplace_back(test, place);
    }
    std::vector<std::pair<QString, QString>> knownSplits;
    for (const auto& split : splits)
        if (known.contains(split.first, Qt::CaseInsensitive)) knownSplits.push_back(split);
    // One split with a known test wins however many others there are. Without a known test the
    // name must allow a single split; two known ones stay ambiguous, and then only those two are
    // listed.
    if (knownSplits.size() == 1) return knownSplits.front();
    if (knownSplits.empty() && splits.size() == 1) return splits.front();
    candidates->clear();
    for (const auto& [test, place] : knownSplits.empty() ? splits : knownSplits)
        *candidates << QStringLiteral("%1 (място %2)").arg(test, place);
    return {};
}

ImportOutcome ImportResults(ResultsStore& store, const QStringList& paths, const QString& onlyTest) {
    ImportOptions options;
    options.onlyTest = onlyTest;
    return ImportResults(store, paths, options);
}

ImportOutcome ImportResults(ResultsStore& store, const QStringList& paths, const ImportOptions& options) {
    ImportOutcome outcome;
    std::vector<ReadRun> runs;
    QSet<QString> known;
    std::vector<std::pair<QString, QString>> files; // with the school of each
    for (const QString& given : paths) {
        // Tests for null, not for empty: an empty text that was set on purpose is kept as the
        // school.
        const QString school = options.school.isNull() ? SchoolOf(given) : options.school;
        for (const QString& path : CollectResultsFiles({given}, &outcome.skipped))
            files.emplace_back(path, school);
    }
    // Files are read and parsed on all cores; the outcome keeps the order of the files.
    std::vector<FileRead> reads(files.size());
    // `reads` has its full size before the threads start and each index writes its own element, so
    // no lock is needed.
    ForEachOnAllCores(files.size(), [&](size_t i) { reads[i] = ReadOne(files[i].first, files[i].second); });
    for (FileRead& read : reads) {
        // Counts files that were tried, the unreadable ones included; paths refused while
        // collecting are in `skipped` but not here.
        ++outcome.files;
        if (read.skipped) {
            outcome.skipped.push_back(std::move(*read.skipped));
            continue;
        }
        if (read.run->run.record.kind == ResultsRecord::Kind::Finished)
            known.insert(read.run->run.record.testId.toUpper());
        runs.push_back(std::move(*read.run));
    }
    // A start line holds no test identifier: its file's name is split with the tests this import and
    // the collection know, and with the names that allow one split only.
    QString error;
    const std::optional<QStringList> held = store.KnownTests(&error);
    if (!held) {
        outcome.failure = error;
        return outcome;
    }
    for (const QString& t : *held)
        known.insert(t.toUpper());
    QStringList candidates;
    for (const ReadRun& r : runs)
        if (r.run.record.kind == ResultsRecord::Kind::Started) {
            // With no known tests passed, this gives a test only when the name allows one split.
            // These tests join `known` before any start line is finally judged, so the order of
            // the files does not matter.
            const auto split = SplitStartedName(r.stem, {}, &candidates);
            if (!split.first.isEmpty()) known.insert(split.first);
        }
    const QStringList knownList(known.begin(), known.end());
    std::vector<NewRun> batch;
    std::vector<ResultsStore::Added> added;
    size_t done = 0;
    // Stores the batch and counts it only after the store has accepted it, so the counts leave out
    // a refused batch. On false the reason is already in `outcome.failure`.
    const auto flush = [&] {
        if (!store.AddRuns(batch, &added, &outcome.failure)) return false;
        for (size_t i = 0; i < batch.size(); ++i) {
            if (added[i] == ResultsStore::Added::AlreadyThere)
                ++outcome.duplicates;
            else
                ++(batch[i].record.kind == ResultsRecord::Kind::Finished ? outcome.finished
                                                                         : outcome.started);
        }
        // Cleared only after the counting, which reads the kind of each run from the batch.
        batch.clear();
        if (options.progress) options.progress(static_cast<int>(done), static_cast<int>(runs.size()));
        return true;
    };
    for (ReadRun& r : runs) {
        ++done;
        ResultsRecord& record = r.run.record;
        if (record.kind == ResultsRecord::Kind::Started) {
            const auto [test, place] = SplitStartedName(r.stem, knownList, &candidates);
            if (test.isEmpty()) {
                outcome.skipped.push_back(
                    {r.run.sourcePath, 0,
                     QStringLiteral("прекъснат опит, но от името не личи на кой тест е: %1; внесете го "
                                    "заедно със завършените файлове на теста")
                         .arg(candidates.join(QStringLiteral(" или ")))});
                continue;
            }
            record.testId = test;
            record.workPlace = place;
        }
        // Comes after the split, because a start line has no test identifier to compare before it.
        if (!options.onlyTest.isEmpty() &&
            record.testId.compare(options.onlyTest, Qt::CaseInsensitive) != 0) {
            ++outcome.otherTests;
            continue;
        }
        r.run.identity = RunIdentity(record, r.bytes);
        batch.push_back(std::move(r.run));
        // With 2500 runs to add, batches go out at 1000 and 2000, with a question about cancelling
        // after each; the last 500 are left for the flush after the loop.
        if (batch.size() >= kRunsPerBatch) {
            if (!flush()) return outcome;
            if (options.cancelled && options.cancelled()) {
                outcome.cancelled = true;
                return outcome;
            }
        }
    }
    // Takes the remainder, and runs even when the batch is empty, which brings the progress to its
    // end. The result needs no check, as a failure is already in the outcome.
    flush();
    return outcome;
}

} // namespace izpit::analysis
