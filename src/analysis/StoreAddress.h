// Where the collection of runs lives, as the teacher names it with --db: a SQLite file (or memory) for
// one teacher, a PostgreSQL server for a district ("postgresql://USER@HOST:PORT/DB?sslmode=...", and
// the usual PG* variables for what the address leaves out).
#pragma once

#include <QString>
#include <optional>

namespace izpit::analysis {

struct StoreAddress {
    enum class Kind { Memory, SQLite, PostgreSQL };
    Kind kind = Kind::Memory;
    QString path; // the SQLite file
    // The server's parts; empty ones are left to libpq (PGHOST, PGUSER, ..., ~/.pgpass).
    QString host;
    int port = -1;
    QString user;
    QString database;
    QString options; // libpq's "key=value" pairs, space-separated, only the ones allowed below
    QString shown;   // the address as every output shows it: never with a password

    bool IsServer() const { return kind == Kind::PostgreSQL; }
};

// Reads --db's value (an empty one keeps the collection in memory). Besides the host, only libpq's TLS,
// time-out, application-name and session-kind settings are taken, and every part must be made of
// letters, digits and . _ - + : / ~ (nothing that could change the connection string libpq is given).
// A password in the address or in PGPASSWORD is refused: a password is read only from ~/.pgpass or the file
// PGPASSFILE names, never from a command line, which other users of the machine can see. A server that is not
// on this machine is reached over TLS with its certificate checked (sslmode=verify-full) unless the address
// or PGSSLMODE says otherwise. The reason of a refusal is in Bulgarian.
std::optional<StoreAddress> ParseStoreAddress(const QString& text, QString* problem);

// The text with every password in it made "***": a "password=..." setting (quoted or not) and the
// password of a "scheme://user:password@" address. Whatever shows an address or a driver's message
// about a connection goes through it.
QString MaskPasswords(const QString& text);

// True for a host on this machine: none (the socket), a socket folder, localhost, 127.0.0.1, ::1.
bool IsLocalHost(const QString& host);

} // namespace izpit::analysis
