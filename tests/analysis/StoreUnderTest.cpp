// The two databases every store test runs on.
#include "analysis/StoreUnderTest.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QUuid>

namespace izpit::analysis::test {
namespace {

// Gives a store test an address to run on: a SQLite path in the test's folder, or a PostgreSQL
// database newly created on the server. The server's place is read once from a file and kept for
// the whole process, along with the reason when there is none. FreshStore turns that reason into a
// skip text, while ServerHost and ServerPort turn it into empty strings. OtherConnection takes an
// address FreshStore made and splits it back into connection settings.
struct Server {
    QString host;
    QString port;
    QString unavailable;
};

// The cluster's "env" file (PGHOST=..., PGPORT=...) named by IZPIT_TEST_PG; read once.
const Server& TheServer() {
    // The static's initializer runs on the first call only, so the changes it makes to the process
    // environment also happen once, before the first PostgreSQL connection made here.
    static const Server server = [] {
        Server s;
        const QString file = qEnvironmentVariable("IZPIT_TEST_PG");
        if (file.isEmpty()) {
            s.unavailable = QStringLiteral("IZPIT_TEST_PG is not set (ctest starts a server with "
                                           "scripts/pg-cluster.sh and sets it)");
            return s;
        }
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly)) {
            s.unavailable = QStringLiteral("no server: %1 cannot be read").arg(file);
            return s;
        }
        for (const QString& line : QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
            if (line.startsWith(QStringLiteral("unavailable: "))) s.unavailable = line;
            if (line.startsWith(QStringLiteral("PGHOST="))) s.host = line.mid(7);
            if (line.startsWith(QStringLiteral("PGPORT="))) s.port = line.mid(7);
        }
        if (s.unavailable.isEmpty() && (s.host.isEmpty() || s.port.isEmpty()))
            s.unavailable = QStringLiteral("no server: %1 names none").arg(file);
        // libpq takes its host and port from these variables, which is why the connections below
        // set only a user and a database name. The three removed variables would otherwise supply
        // defaults from the surrounding shell.
        if (s.unavailable.isEmpty()) {
            qputenv("PGHOST", s.host.toUtf8());
            qputenv("PGPORT", s.port.toUtf8());
            qunsetenv("PGUSER");
            qunsetenv("PGDATABASE");
            qunsetenv("PGSSLMODE");
        }
        return s;
    }();
    return server;
}

} // namespace

std::string BackendName(const testing::TestParamInfo<Backend>& info) {
    return info.param == Backend::SQLite ? "SQLite" : "PostgreSQL";
}

void PrintTo(Backend backend, std::ostream* os) {
    *os << (backend == Backend::SQLite ? "SQLite" : "PostgreSQL");
}

QString ServerHost() {
    return TheServer().unavailable.isEmpty() ? TheServer().host : QString();
}

QString ServerPort() {
    return TheServer().unavailable.isEmpty() ? TheServer().port : QString();
}

// The SQLite path is the same for the same folder, so a second empty store needs another
// QTemporaryDir; PostgreSQL gets a new name on each call.
QString FreshStore(Backend backend, const QTemporaryDir& dir, QString* skip) {
    if (backend == Backend::SQLite) return dir.filePath(QStringLiteral("term.sqlite"));
    const Server& server = TheServer();
    if (!server.unavailable.isEmpty()) {
        *skip = QStringLiteral("PostgreSQL: ") + server.unavailable;
        // CI asks for the server: there its absence is a failure, not a skip.
        if (!qEnvironmentVariableIsEmpty("IZPIT_REQUIRE_PG")) ADD_FAILURE() << skip->toStdString();
        return QString();
    }
    // Hex digits after a lower-case prefix form a plain SQL identifier, so CREATE DATABASE can
    // take the name unquoted.
    const QString name = QStringLiteral("izpit_t_") + QUuid::createUuid().toString(QUuid::Id128).left(16);
    const QString connection = QStringLiteral("fresh-") + name;
    bool made = false;
    QString why;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection);
        db.setUserName(QStringLiteral("postgres"));
        db.setDatabaseName(QStringLiteral("postgres"));
        if (db.open()) {
            QSqlQuery query(db);
            made = query.exec(QStringLiteral("CREATE DATABASE ") + name);
            why = query.lastError().text();
        } else {
            why = db.lastError().text();
        }
        db.close();
    }
    // Qt wants no QSqlDatabase or QSqlQuery left on a connection when it is removed; the block
    // above ends both first.
    QSqlDatabase::removeDatabase(connection);
    if (!made) {
        *skip = QStringLiteral("PostgreSQL: the test database could not be made: ") + why;
        ADD_FAILURE() << skip->toStdString(); // the server is there: this is a fault, not a skip
        return QString();
    }
    return QStringLiteral("postgresql://postgres@/") + name;
}

QSqlDatabase OtherConnection(Backend backend, const QString& address, const QString& name) {
    QSqlDatabase db = QSqlDatabase::addDatabase(
        backend == Backend::SQLite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL"), name);
    if (backend == Backend::SQLite) {
        db.setDatabaseName(address);
    } else {
        const QUrl url(address);
        db.setUserName(url.userName());
        // The URL path is "/izpit_t_..."; mid(1) drops the slash.
        db.setDatabaseName(url.path().mid(1));
    }
    return db;
}

} // namespace izpit::analysis::test
