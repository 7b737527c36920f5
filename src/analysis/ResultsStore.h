// The collection of runs: one SQLite file kept by a teacher for a whole term, or one PostgreSQL server
// where a district's schools add their runs. Both take the same statements through Qt SQL; the
// statistics get the same ClassResults from either.
#pragma once

#include "analysis/ClassResults.h"
#include "analysis/StoreAddress.h"
#include "analysis/StoreErrors.h"
#include "results/ResultsReader.h"

#include <QHash>
#include <QString>
#include <memory>
#include <optional>

class QSqlDatabase;

namespace izpit::analysis {

// A run read from a file, ready to be added.
struct NewRun {
    ResultsRecord record;
    QString identity;   // names the run whatever the file is called or where it lies
    QDateTime fileTime; // the file's last change: the end of a finished run
    QString sourcePath;
    QString school; // the school it belongs to; empty for one teacher's collection
};

class ResultsStore {
  public:
    // Opens the collection --db names (see StoreAddress): a SQLite file (created when missing), memory
    // for an empty text, or a PostgreSQL server. The reason of a failure is in Bulgarian.
    static std::unique_ptr<ResultsStore> Open(const QString& where, QString* error);
    ~ResultsStore();
    ResultsStore(const ResultsStore&) = delete;
    ResultsStore& operator=(const ResultsStore&) = delete;

    // Prepares a district's server once, as a role that may create databases and roles: the database
    // --db names (created when missing), its tables and the two roles izpit_import (adds runs) and
    // izpit_report (reads them). Running it again changes nothing. A role that is not the database's
    // owner (or may not create what is missing) is refused with the right it lacks, before anything is
    // changed.
    static bool SetUpServer(const QString& where, QString* error);

    const StoreAddress& Address() const { return m_address; }

    enum class Added { New, AlreadyThere };
    // Adds the runs in one transaction, in a few statements; `added` gets one entry per run. Another
    // import adding to the same collection at the same time is waited for, and a run either of them
    // adds counts once. On a failure nothing of these runs is kept and the reason is in Bulgarian.
    bool AddRuns(const std::vector<NewRun>& runs, std::vector<Added>* added, QString* error);

    // The test identifiers of every version held: a run cut short is filed under one of them.
    std::optional<QStringList> KnownTests(QString* error) const;
    // Every test version held, by test identifier and version.
    std::optional<std::vector<TestVersion>> Versions(QString* error) const;
    // The runs of one version; with `school`, only that school's.
    std::optional<ClassResults> Load(const TestVersion& version, QString* error,
                                     const QString& school = QString()) const;

  private:
    struct Statements;
    explicit ResultsStore(const QString& connection, StoreAddress address);
    bool CreateSchema(QString* error);
    // The schema the collection holds: "" when it has no tables yet.
    std::optional<QString> SchemaVersion(QString* error);
    bool Exec(const QString& statement, StoreAction action, QString* error);
    bool Transaction(StoreAction action, QString* error);
    void Rollback();
    std::optional<int> VersionOf(const ResultsRecord& record, QString* error);
    bool InsertResponses(const std::vector<std::pair<int, const NewRun*>>& runs, QString* error);
    QSqlDatabase Db() const;
    size_t RowsPerStatement(int columns) const;
    QString Failure(const QSqlError& e) const;

    QString m_connection;
    StoreAddress m_address;
    QHash<QString, int> m_versionIds; // by test identifier and fingerprint, of committed versions
};

} // namespace izpit::analysis
