// The collection of runs in SQL: every statement the tool runs is in this file. The statements keep
// to the common part of SQL (identifiers chosen by the program, no engine-specific types or upserts),
// so that the same schema and queries serve a server database.
#include "analysis/ResultsStore.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>

namespace izpit::analysis {
namespace {

// Keeps test runs in a SQL database and reads them back grouped by test version. Open makes the
// connection, creates or checks the tables, prepares the insert statements and loads the ids. Add
// then stores a run between Begin and Commit: VersionOf finds or creates the test version that
// fits its keys and weights, and the run and its responses follow. The id counters and the version
// map in memory mirror the tables, so Rollback reloads them. Versions and Load only read. Parent
// rows go in before the rows that refer to them, in the order of the tables here.
const char* const kSchema[] = {
    "CREATE TABLE IF NOT EXISTS store_info ("
    " name VARCHAR(32) NOT NULL PRIMARY KEY,"
    " value VARCHAR(64) NOT NULL)",
    "CREATE TABLE IF NOT EXISTS test_version ("
    " id INTEGER NOT NULL PRIMARY KEY,"
    " test_id VARCHAR(64) NOT NULL,"
    " ordinal INTEGER NOT NULL,"
    " fingerprint TEXT NOT NULL,"
    " question_count INTEGER NOT NULL,"
    " UNIQUE (test_id, fingerprint))",
    "CREATE TABLE IF NOT EXISTS question ("
    " version_id INTEGER NOT NULL REFERENCES test_version (id),"
    " number INTEGER NOT NULL,"
    " answer_key VARCHAR(6) NOT NULL,"
    " weight DOUBLE PRECISION NOT NULL,"
    " PRIMARY KEY (version_id, number))",
    // A run: finished runs have a version and a pupil; a run cut short has only its start line.
    "CREATE TABLE IF NOT EXISTS run ("
    " id INTEGER NOT NULL PRIMARY KEY,"
    " identity CHAR(64) NOT NULL UNIQUE,"
    " test_id VARCHAR(64) NOT NULL,"
    " version_id INTEGER REFERENCES test_version (id),"
    " complete INTEGER NOT NULL,"
    " work_place VARCHAR(16) NOT NULL,"
    " file_name TEXT NOT NULL,"
    " source_path TEXT NOT NULL,"
    " run_time VARCHAR(19) NOT NULL,"
    " answer_order VARCHAR(16) NOT NULL,"
    " pupil_class TEXT NOT NULL,"
    " pupil_number TEXT NOT NULL,"
    " pupil_name TEXT NOT NULL,"
    " percent INTEGER NOT NULL,"
    " grade TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS response ("
    " run_id INTEGER NOT NULL REFERENCES run (id),"
    " question INTEGER NOT NULL,"
    " marks VARCHAR(6) NOT NULL,"
    " validity INTEGER NOT NULL,"
    " seconds INTEGER NOT NULL,"
    " attempts INTEGER NOT NULL,"
    " help CHAR(5) NOT NULL,"
    " argued INTEGER NOT NULL,"
    " argument TEXT NOT NULL,"
    " PRIMARY KEY (run_id, question))",
    "CREATE INDEX IF NOT EXISTS run_by_version ON run (version_id)",
    "CREATE INDEX IF NOT EXISTS run_by_test ON run (test_id)",
};

// Written into a new collection and compared as text at each later opening. A collection that
// holds another value is refused, so a change to the tables above needs a new value here.
const char kSchemaVersion[] = "1";

const char kInsertInfo[] = "INSERT INTO store_info (name, value) VALUES ('schema', ?)";
const char kSelectInfo[] = "SELECT value FROM store_info WHERE name = 'schema'";
const char kSelectVersions[] = "SELECT id, test_id, ordinal, fingerprint FROM test_version";
const char kInsertVersion[] =
    "INSERT INTO test_version (id, test_id, ordinal, fingerprint, question_count) VALUES (?, ?, ?, ?, ?)";
const char kCountVersionsOfTest[] = "SELECT COUNT(*) FROM test_version WHERE test_id = ?";
const char kInsertQuestion[] =
    "INSERT INTO question (version_id, number, answer_key, weight) VALUES (?, ?, ?, ?)";
const char kRunExists[] = "SELECT COUNT(*) FROM run WHERE identity = ?";
// Fifteen columns and fifteen marks, filled by position: Add must list its values in exactly this
// order.
const char kInsertRun[] =
    "INSERT INTO run (id, identity, test_id, version_id, complete, work_place, file_name,"
    " source_path, run_time, answer_order, pupil_class, pupil_number, pupil_name, percent,"
    " grade) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
const char kInsertResponse[] =
    "INSERT INTO response (run_id, question, marks, validity, seconds, attempts, help,"
    " argued, argument) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)";
// The last count goes by test, not by version, because an unfinished run has no version. A test
// with two versions and three unfinished runs shows 3 on both of its lines.
const char kListVersions[] = "SELECT v.id, v.test_id, v.ordinal, v.question_count,"
                             " (SELECT COUNT(*) FROM test_version o WHERE o.test_id = v.test_id),"
                             " (SELECT COUNT(*) FROM run r WHERE r.version_id = v.id),"
                             " (SELECT COUNT(*) FROM run s WHERE s.test_id = v.test_id AND s.complete = 0)"
                             " FROM test_version v ORDER BY v.test_id, v.ordinal";
const char kSelectQuestions[] =
    "SELECT number, answer_key, weight FROM question WHERE version_id = ? ORDER BY number";
const char kSelectPupils[] =
    "SELECT id, work_place, pupil_class, pupil_number, pupil_name, run_time, percent,"
    " grade, file_name FROM run WHERE version_id = ? ORDER BY run_time, id";
// The response table knows only its run, so the join brings in the version. The order by question
// lets Load pair the responses with the questions by position.
const char kSelectResponses[] =
    "SELECT p.run_id, p.question, p.marks, p.validity, p.seconds, p.attempts, p.help, p.argued, p.argument"
    " FROM response p JOIN run r ON r.id = p.run_id WHERE r.version_id = ? ORDER BY p.run_id, p.question";
const char kSelectStarted[] = "SELECT id, work_place, run_time, answer_order, file_name FROM run"
                              " WHERE test_id = ? AND complete = 0 ORDER BY run_time, id";
// NextId appends the table name. COALESCE turns the NULL that MAX gives on an empty table into 0,
// so the first id is 1.
const char kMaxId[] = "SELECT COALESCE(MAX(id), 0) FROM ";

// Exactly 19 characters, the width of run_time, with the largest unit first, so that ordering the
// text in SQL also orders the times. Load parses with the same form that Add writes.
const QString kTimeForm = QStringLiteral("yyyy-MM-ddTHH:mm:ss");

// Tells apart versions of a test by their keys and weights in row order: rows with key A, weight 1
// and key BC, weight 0.5 give "A:1;BC:0.5;". A changed key, weight or order makes another version.
QString Fingerprint(const ResultsRecord& record) {
    QString text;
    for (const ResultsRow& row : record.rows)
        text += row.key + u':' + QString::number(row.weight, 'g', 17) + u';';
    return text;
}

// A text column is never NULL: an empty text is stored as one.
QVariant Text(const QString& text) {
    // Qt binds a null QString as SQL NULL, which the NOT NULL columns would refuse.
    return QVariant(text.isNull() ? QStringLiteral("") : text);
}

QString ErrorOf(const QSqlQuery& query) {
    return query.lastError().text();
}

// Runs a prepared statement with its values; false with the reason when the database refuses.
bool Run(QSqlQuery& query, std::initializer_list<QVariant> values, QString* error) {
    // The values fill the question marks from left to right. Running a query starts the positions
    // over, so the same prepared statement takes a fresh set next time.
    for (const QVariant& v : values)
        query.addBindValue(v);
    if (query.exec()) return true;
    *error = ErrorOf(query);
    return false;
}

// Runs a query of one value, ready for reading its rows.
void Select(QSqlQuery& query, const char* statement, const QVariant& value) {
    // Preparing replaces whatever the query held before, which lets Load use one query object for
    // its four selects in turn.
    query.prepare(QString::fromLatin1(statement));
    query.addBindValue(value);
    query.exec();
}

} // namespace

// The statements that Add and VersionOf repeat for run after run, parsed once by the database.
// They are tied to the connection and must be destroyed before it is removed.
struct ResultsStore::Statements {
    explicit Statements(const QSqlDatabase& db)
        : runExists(db), insertRun(db), insertResponse(db), insertVersion(db), insertQuestion(db),
          countVersions(db) {}
    // Stops at the first statement the database refuses. The tables must exist by now, since
    // SQLite looks them up while preparing.
    bool Prepare() {
        return runExists.prepare(QString::fromLatin1(kRunExists)) &&
               insertRun.prepare(QString::fromLatin1(kInsertRun)) &&
               insertResponse.prepare(QString::fromLatin1(kInsertResponse)) &&
               insertVersion.prepare(QString::fromLatin1(kInsertVersion)) &&
               insertQuestion.prepare(QString::fromLatin1(kInsertQuestion)) &&
               countVersions.prepare(QString::fromLatin1(kCountVersionsOfTest));
    }
    QSqlQuery runExists;
    QSqlQuery insertRun;
    QSqlQuery insertResponse;
    QSqlQuery insertVersion;
    QSqlQuery insertQuestion;
    QSqlQuery countVersions;
};

// Keeps only the connection's name; Open registers the connection itself under that name.
ResultsStore::ResultsStore(const QString& connection) : m_connection(connection) {}

ResultsStore::~ResultsStore() {
    // The prepared queries go first: Qt wants no query or database object left on a connection
    // when it is removed.
    m_statements.reset();
    {
        // The inner block ends the life of this handle before removeDatabase runs; a handle still
        // alive there would make Qt warn that the connection is in use.
        QSqlDatabase db = Db();
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
}

// Looks the connection up by name instead of keeping a handle as a member, which would outlive the
// removal in the destructor. The false means that a closed connection is not opened here.
QSqlDatabase ResultsStore::Db() const {
    return QSqlDatabase::database(m_connection, false);
}

std::unique_ptr<ResultsStore> ResultsStore::Open(const QString& path, QString* error) {
    // Qt keeps connections in one list by name, so a random part lets several stores be open in
    // one process.
    const QString connection =
        QStringLiteral("izpit-results-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    // Created before the database handle on purpose. On an early return the locals die in reverse
    // order: first the handle, then the store, whose destructor removes the connection.
    std::unique_ptr<ResultsStore> store(new ResultsStore(connection));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    if (!db.isValid()) {
        *error = QStringLiteral("няма драйвер за SQLite (пакетът libqt6sql6-sqlite)");
        return nullptr;
    }
    // SQLite's in-memory database lasts as long as this connection, so such a collection is gone
    // when the store is destroyed.
    db.setDatabaseName(path.isEmpty() ? QStringLiteral(":memory:") : path);
    if (!db.open()) {
        *error = db.lastError().text();
        return nullptr;
    }
    if (!store->CreateSchema(error)) return nullptr;
    store->m_statements = std::make_unique<Statements>(db);
    if (!store->m_statements->Prepare()) {
        *error = db.lastError().text();
        return nullptr;
    }
    store->LoadIds();
    return store;
}

// Runs at every opening. On a new file it creates the tables, finds no schema row and writes "1";
// on the next opening it leaves the tables as they are, reads "1" and returns. Any other value
// ends the opening with a message.
bool ResultsStore::CreateSchema(QString* error) {
    QSqlDatabase db = Db();
    QSqlQuery query(db);
    for (const char* statement : kSchema)
        if (!query.exec(QString::fromLatin1(statement))) {
            *error = ErrorOf(query);
            return false;
        }
    if (query.exec(QString::fromLatin1(kSelectInfo)) && query.next()) {
        if (query.value(0).toString() == QString::fromLatin1(kSchemaVersion)) return true;
        *error = QStringLiteral("базата е от друга версия на програмата (схема %1)")
                     .arg(query.value(0).toString());
        return false;
    }
    // Reached when the select above gave no row, as in a collection just created.
    query.prepare(QString::fromLatin1(kInsertInfo));
    query.addBindValue(QString::fromLatin1(kSchemaVersion));
    if (!query.exec()) {
        *error = ErrorOf(query);
        return false;
    }
    return true;
}

// One more than the largest id held: 42 when the largest is 41, and 1 for an empty table. It is
// read once per load; after that the counters in memory go up by themselves.
int ResultsStore::NextId(const QString& table) const {
    QSqlQuery query(Db());
    // The table name is one of the program's own, never outside input.
    if (!query.exec(QString::fromLatin1(kMaxId) + table) || !query.next()) return 1;
    return query.value(0).toInt() + 1;
}

bool ResultsStore::Begin() {
    return Db().transaction();
}

bool ResultsStore::Commit(QString* error) {
    QSqlDatabase db = Db();
    if (db.commit()) return true;
    *error = db.lastError().text();
    return false;
}

void ResultsStore::Rollback() {
    // Must come before LoadIds, which would otherwise read the rows about to vanish.
    Db().rollback();
    // Ids handed out inside the transaction are free again; versions added in it are gone.
    LoadIds();
}

void ResultsStore::LoadIds() {
    m_nextRun = NextId(QStringLiteral("run"));
    m_nextVersion = NextId(QStringLiteral("test_version"));
    // Without this, a version undone by a rollback would stay in the map and later runs would
    // refer to a row that no longer exists.
    m_versionIds.clear();
    QSqlQuery versions(Db());
    versions.exec(QString::fromLatin1(kSelectVersions));
    while (versions.next())
        m_versionIds.insert(versions.value(1).toString() + u'\n' + versions.value(3).toString(),
                            versions.value(0).toInt());
}

// Returns the id of the record's test version, adding the version and its questions when the map
// has no such test and fingerprint. Returns nothing, with the reason, when a statement fails.
std::optional<int> ResultsStore::VersionOf(const ResultsRecord& record, QString* error) {
    const QString fingerprint = Fingerprint(record);
    const QString key = record.testId + u'\n' + fingerprint;
    if (const auto found = m_versionIds.constFind(key); found != m_versionIds.constEnd()) return *found;
    Statements& s = *m_statements;
    if (!Run(s.countVersions, {Text(record.testId)}, error) || !s.countVersions.next()) {
        *error = ErrorOf(s.countVersions);
        return std::nullopt;
    }
    // Numbers the versions of a test from 1 in the order they arrive: a test with two versions
    // held gets 3 for the next.
    const int ordinal = s.countVersions.value(0).toInt() + 1;
    // Closes the select's cursor, which would otherwise stay open on the connection while the
    // inserts run.
    s.countVersions.finish();
    const int id = m_nextVersion++;
    if (!Run(s.insertVersion,
             {QVariant(id), Text(record.testId), QVariant(ordinal), Text(fingerprint),
              QVariant(static_cast<int>(record.rows.size()))},
             error))
        return std::nullopt;
    for (const ResultsRow& row : record.rows) {
        if (!Run(s.insertQuestion,
                 {QVariant(id), QVariant(row.question), Text(row.key), QVariant(row.weight)}, error))
            return std::nullopt;
    }
    // Entered only after the version and all its questions are in, so a failure halfway leaves no
    // entry for later runs to find.
    m_versionIds.insert(key, id);
    return id;
}

// Stores one run unless its identity is already held. It opens no transaction and undoes nothing:
// after Failed, the run or some responses may already be inserted, and it takes Rollback to remove
// them and reset the ids.
ResultsStore::Added ResultsStore::Add(const ResultsRecord& record, const QString& identity,
                                      const QDateTime& fileTime, const QString& sourcePath, QString* error) {
    Statements& s = *m_statements;
    if (!Run(s.runExists, {Text(identity)}, error) || !s.runExists.next()) {
        *error = ErrorOf(s.runExists);
        return Added::Failed;
    }
    const bool there = s.runExists.value(0).toInt() > 0;
    s.runExists.finish();
    if (there) return Added::AlreadyThere;

    const bool finished = record.kind == ResultsRecord::Kind::Finished;
    // A null of type int, bound as SQL NULL: an unfinished run belongs to a test but to no
    // version.
    QVariant version = QVariant(QMetaType::fromType<int>());
    if (finished) {
        const std::optional<int> id = VersionOf(record, error);
        if (!id) return Added::Failed;
        version = *id;
    }
    // A finished run is dated by its file's time, an unfinished one by the date and time in the
    // record itself.
    const QDateTime time = finished ? fileTime : QDateTime(record.date, record.time);
    const int runId = m_nextRun++;
    if (!Run(s.insertRun,
             {QVariant(runId), Text(identity), Text(record.testId), version, QVariant(finished ? 1 : 0),
              Text(record.workPlace), Text(record.fileName), Text(sourcePath), Text(time.toString(kTimeForm)),
              Text(record.answerOrder), Text(record.pupilClass), Text(record.pupilNumber),
              Text(record.pupilName), QVariant(record.percent), Text(record.grade)},
             error))
        return Added::Failed;
    for (const ResultsRow& row : record.rows) {
        if (!Run(s.insertResponse,
                 {QVariant(runId), QVariant(row.question), Text(row.marks), QVariant(row.validity),
                  QVariant(row.seconds), QVariant(row.attempts), Text(row.help), QVariant(row.argued ? 1 : 0),
                  Text(row.argument)},
                 error))
            return Added::Failed;
    }
    return Added::New;
}

std::vector<TestVersion> ResultsStore::Versions() const {
    std::vector<TestVersion> versions;
    QSqlQuery query(Db());
    query.exec(QString::fromLatin1(kListVersions));
    while (query.next()) {
        TestVersion v;
        v.id = query.value(0).toInt();
        v.testId = query.value(1).toString();
        v.ordinal = query.value(2).toInt();
        v.questionCount = query.value(3).toInt();
        v.versionsOfTest = query.value(4).toInt();
        v.pupils = query.value(5).toInt();
        v.started = query.value(6).toInt();
        versions.push_back(v);
    }
    return versions;
}

// Gathers a version in four selects: its questions, its runs, their responses, and the unfinished
// runs of the same test. The responses need the runs to be there first.
ClassResults ResultsStore::Load(const TestVersion& version) const {
    ClassResults results;
    results.version = version;
    QSqlQuery query(Db());
    // Rows are read once from first to last, so Qt need not keep those already passed.
    query.setForwardOnly(true);
    Select(query, kSelectQuestions, version.id);
    while (query.next())
        results.version.questions.push_back(
            {query.value(0).toInt(), query.value(1).toString(), query.value(2).toDouble()});

    Select(query, kSelectPupils, version.id);
    // Maps a run's id to its position in the pupils. Positions stay right while the vector grows,
    // where pointers into it would not.
    QHash<int, size_t> index;
    while (query.next()) {
        PupilRun p;
        p.id = query.value(0).toInt();
        p.workPlace = query.value(1).toString();
        p.pupilClass = query.value(2).toString();
        p.pupilNumber = query.value(3).toString();
        p.pupilName = query.value(4).toString();
        p.finishedAt = QDateTime::fromString(query.value(5).toString(), kTimeForm);
        p.percent = query.value(6).toInt();
        p.grade = query.value(7).toString();
        p.fileName = query.value(8).toString();
        index.insert(p.id, results.pupils.size());
        results.pupils.push_back(std::move(p));
    }

    Select(query, kSelectResponses, version.id);
    while (query.next()) {
        const auto at = index.constFind(query.value(0).toInt());
        if (at == index.constEnd()) continue;
        Response r;
        r.marks = query.value(2).toString();
        r.validity = query.value(3).toInt();
        r.seconds = query.value(4).toInt();
        r.attempts = query.value(5).toInt();
        r.help = query.value(6).toString();
        r.argued = query.value(7).toInt() != 0;
        r.argument = query.value(8).toString();
        results.pupils[*at].responses.push_back(std::move(r));
    }
    // Every run of a version answers each of its questions; a run the database holds otherwise (changed
    // by another program) is left out rather than misread.
    const size_t questions = results.version.questions.size();
    // Compares only the count: with three questions, a run with two responses is dropped. It must
    // wait until all responses are placed, because erasing shifts the positions that the index
    // holds.
    std::erase_if(results.pupils, [&](const PupilRun& p) { return p.responses.size() != questions; });

    // Chosen by test, so each version of a test gets the same list of unfinished runs.
    Select(query, kSelectStarted, version.testId);
    while (query.next())
        results.started.push_back({query.value(0).toInt(), query.value(1).toString(),
                                   QDateTime::fromString(query.value(2).toString(), kTimeForm),
                                   query.value(3).toString(), query.value(4).toString()});
    return results;
}

} // namespace izpit::analysis
