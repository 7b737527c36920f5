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

// Reads --db's value (an empty one keeps the collection in memory). A password in the address or in
// PGPASSWORD is refused: a password is read only from ~/.pgpass or the file PGPASSFILE names, never
// from a command line, which other users of the machine can see. A server that is not on this machine
// is reached over TLS with its certificate checked (sslmode=verify-full) unless the address or PGSSLMODE
// says otherwise. The reason of a refusal is in Bulgarian.
std::optional<StoreAddress> ParseStoreAddress(const QString& text, QString* problem);

// True for a host on this machine: none (the socket), a socket folder, localhost, 127.0.0.1, ::1.
bool IsLocalHost(const QString& host);

} // namespace izpit::analysis
