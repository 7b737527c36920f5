// Streaming rows into PostgreSQL with COPY.
#include "analysis/ServerCopy.h"

#include <QSqlDriver>
#include <QVariant>
#ifdef IZPIT_HAVE_LIBPQ
#include <libpq-fe.h>
#endif

namespace izpit::analysis {
#ifdef IZPIT_HAVE_LIBPQ
namespace {

// Sends rows to PostgreSQL through the libpq connection that Qt's driver holds. CopyRows starts
// the COPY, lets the caller write each row through a CopyLine into a shared buffer, sends the
// buffer in pieces and ends the COPY; Finish then collects the server's verdict. Errors come back
// as QSqlError with the SQLSTATE as the code when the server gave one. Without libpq, CopyRows
// only reports an error.
QSqlError ErrorOf(PGconn* conn, PGresult* result) {
    const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    const QString text =
        QString::fromUtf8(result ? PQresultErrorMessage(result) : PQerrorMessage(conn)).trimmed();
    return QSqlError(QStringLiteral("COPY"), text.isEmpty() ? QString::fromUtf8(PQerrorMessage(conn)) : text,
                     QSqlError::StatementError, QString::fromLatin1(state ? state : ""));
}

// Reads every result the COPY left; false with the first error.
bool Finish(PGconn* conn, QSqlError* error) {
    bool ok = true;
    // libpq takes no new command until PQgetResult has returned null, so the loop goes on after an
    // error, keeping only the first.
    while (PGresult* result = PQgetResult(conn)) {
        if (ok && PQresultStatus(result) != PGRES_COMMAND_OK) {
            *error = ErrorOf(conn, result);
            ok = false;
        }
        PQclear(result);
    }
    return ok;
}

} // namespace
#endif

void CopyLine::Separate() {
    if (!m_first) m_out += '\t';
    m_first = false;
}

CopyLine& CopyLine::operator<<(int number) {
    Separate();
    m_out += QByteArray::number(number);
    return *this;
}

CopyLine& CopyLine::operator<<(const QString& text) {
    Separate();
    const QByteArray bytes = text.toUtf8();
    // Going byte by byte works because these four characters are single bytes that never occur
    // inside a longer UTF-8 sequence. Unescaped, a tab would start a new field and a line feed a
    // new row.
    for (const char c : bytes) {
        switch (c) {
        case '\\':
            m_out += "\\\\";
            break;
        case '\t':
            m_out += "\\t";
            break;
        case '\n':
            m_out += "\\n";
            break;
        case '\r':
            m_out += "\\r";
            break;
        default:
            m_out += c;
        }
    }
    return *this;
}

#ifndef IZPIT_HAVE_LIBPQ
// A build without the PostgreSQL client (the Windows one) has no server to copy to.
bool CopyRows(const QSqlDatabase&, const char*, size_t, const std::function<void(size_t, CopyLine&)>&,
              QSqlError* error) {
    *error = QSqlError(QStringLiteral("COPY"), QStringLiteral("no PostgreSQL client in this build"),
                       QSqlError::ConnectionError);
    return false;
}
#else
bool CopyRows(const QSqlDatabase& db, const char* statement, size_t count,
              const std::function<void(size_t, CopyLine&)>& row, QSqlError* error) {
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() ||
        (qstrcmp(handle.typeName(), "PGconn*") != 0 && qstrcmp(handle.typeName(), "pg_conn*") != 0)) {
        *error =
            QSqlError(QStringLiteral("COPY"),
                      QStringLiteral("no PostgreSQL connection: ") + QString::fromLatin1(handle.typeName()),
                      QSqlError::ConnectionError);
        return false;
    }
    // The variant holds the connection pointer itself, so its data is a pointer to that pointer.
    // The connection still belongs to the driver and is not closed here.
    PGconn* conn = *static_cast<PGconn* const*>(handle.data());
    PGresult* started = PQexec(conn, statement);
    if (PQresultStatus(started) != PGRES_COPY_IN) {
        *error = ErrorOf(conn, started);
        PQclear(started);
        Finish(conn, error);
        return false;
    }
    PQclear(started);
    QByteArray buffer;
    buffer.reserve(1 << 20);
    const auto send = [&] {
        const bool sent =
            buffer.isEmpty() || PQputCopyData(conn, buffer.constData(), static_cast<int>(buffer.size())) == 1;
        buffer.clear();
        return sent;
    };
    bool ok = true;
    for (size_t i = 0; i < count && ok; ++i) {
        CopyLine line(buffer);
        row(i, line);
        buffer += '\n';
        // Sends once a mebibyte has gathered, which bounds the memory however many rows there are;
        // the remainder goes after the loop.
        if (buffer.size() >= (1 << 20)) ok = send();
    }
    ok = ok && send();
    // A message in place of null makes the server fail the whole COPY, so a partly sent batch is
    // not kept.
    if (PQputCopyEnd(conn, ok ? nullptr : "the rows could not be sent") != 1) ok = false;
    if (!Finish(conn, error)) return false;
    if (!ok) *error = ErrorOf(conn, nullptr);
    return ok;
}

#endif

} // namespace izpit::analysis
