// Importing results files and folders into the collection.
#include "analysis/Import.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace izpit::analysis {
namespace {

// A results file has at most 70 questions with their arguments; anything much larger is not one.
constexpr qint64 kLargestResultsFile = 16 * 1024 * 1024;

bool HasResultsExtension(const QString& name) {
    return name.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive) ||
           name.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive);
}

} // namespace

QStringList CollectResultsFiles(const QStringList& paths, std::vector<SkippedFile>* missing) {
    QStringList files;
    for (const QString& path : paths) {
        const QFileInfo info(path);
        if (info.isDir()) {
            QStringList found;
            QDirIterator it(path, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString file = it.next();
                if (HasResultsExtension(file)) found << file;
            }
            std::sort(found.begin(), found.end());
            files << found;
        } else if (info.exists()) {
            files << path;
        } else {
            missing->push_back({path, 0, QStringLiteral("няма такъв файл или папка")});
        }
    }
    return files;
}

QString RunIdentity(const ResultsRecord& record, const QByteArray& bytes) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(bytes);
    if (record.kind == ResultsRecord::Kind::Started) {
        hash.addData(QByteArrayView("\n"));
        hash.addData(record.workPlace.toUtf8());
    }
    return QString::fromLatin1(hash.result().toHex());
}

ImportOutcome ImportResults(ResultsStore& store, const QStringList& paths, const QString& onlyTest) {
    ImportOutcome outcome;
    const QStringList files = CollectResultsFiles(paths, &outcome.skipped);
    if (!store.Begin()) {
        outcome.failure = QStringLiteral("базата не приема запис");
        return outcome;
    }
    for (const QString& path : files) {
        ++outcome.files;
        QFile file(path);
        if (file.size() > kLargestResultsFile) {
            outcome.skipped.push_back({path, 0, QStringLiteral("файлът е твърде голям за файл с резултати")});
            continue;
        }
        if (!file.open(QIODevice::ReadOnly)) {
            outcome.skipped.push_back({path, 0, file.errorString()});
            continue;
        }
        const QByteArray bytes = file.readAll();
        const QDateTime changed = QFileInfo(file).lastModified();
        file.close();
        const ResultsRead read = ReadResultsFile(bytes, path);
        if (read.error) {
            outcome.skipped.push_back(
                {path, read.error->line, QStringLiteral("очаква се ") + read.error->expected});
            continue;
        }
        const ResultsRecord& record = *read.record;
        if (!onlyTest.isEmpty() && record.testId.compare(onlyTest, Qt::CaseInsensitive) != 0) {
            ++outcome.otherTests;
            continue;
        }
        QString error;
        switch (store.Add(record, RunIdentity(record, bytes), changed, QFileInfo(path).absoluteFilePath(),
                          &error)) {
        case ResultsStore::Added::New:
            ++(record.kind == ResultsRecord::Kind::Finished ? outcome.finished : outcome.started);
            break;
        case ResultsStore::Added::AlreadyThere:
            ++outcome.duplicates;
            break;
        case ResultsStore::Added::Failed:
            store.Rollback();
            outcome.failure = error;
            return outcome;
        }
    }
    QString error;
    if (!store.Commit(&error)) {
        store.Rollback();
        outcome.failure = error;
    }
    return outcome;
}

} // namespace izpit::analysis
