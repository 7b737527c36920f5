// The teacher's collection of runs: one database file kept for a whole term, added to by every import.
#pragma once

#include "analysis/ClassResults.h"
#include "results/ResultsReader.h"

#include <QHash>
#include <QString>
#include <memory>
#include <optional>

class QSqlDatabase;

namespace izpit::analysis {

class ResultsStore {
  public:
    // Opens (creating when missing) the database at `path`; an empty path keeps it in memory.
    static std::unique_ptr<ResultsStore> Open(const QString& path, QString* error);
    ~ResultsStore();
    ResultsStore(const ResultsStore&) = delete;
    ResultsStore& operator=(const ResultsStore&) = delete;

    // Imports run inside one transaction each.
    bool Begin();
    bool Commit(QString* error);
    void Rollback();

    enum class Added { New, AlreadyThere, Failed };
    // Adds one run read from a file. `identity` names the run whatever the file is called or where it
    // lies; `fileTime` is the file's last change (the end of a finished run).
    Added Add(const ResultsRecord& record, const QString& identity, const QDateTime& fileTime,
              const QString& sourcePath, QString* error);

    // Every test version held, by test identifier and version.
    std::vector<TestVersion> Versions() const;
    ClassResults Load(const TestVersion& version) const;

  private:
    struct Statements;
    explicit ResultsStore(const QString& connection);
    bool CreateSchema(QString* error);
    std::optional<int> VersionOf(const ResultsRecord& record, QString* error);
    void LoadIds();
    int NextId(const QString& table) const;
    QSqlDatabase Db() const;

    QString m_connection;
    std::unique_ptr<Statements> m_statements;
    int m_nextRun = 0;
    int m_nextVersion = 0;
    QHash<QString, int> m_versionIds; // by test identifier and fingerprint
};

} // namespace izpit::analysis
