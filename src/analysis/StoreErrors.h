// What went wrong in the collection, in Bulgarian for the teacher: a damaged file, a busy or full disk,
// a server that cannot be reached, a role without the right it needs.
#pragma once

#include "analysis/StoreAddress.h"

#include <QSqlError>
#include <QString>

namespace izpit::analysis {

// What the program was doing when the database refused, so that the message can say it.
enum class StoreAction { Open, Prepare, Read, Add, SetUp };

// The teacher's sentence for a database error; only an error it does not know keeps the driver's own
// text after it, for whoever looks after the database. A password never appears: drivers repeat none.
QString StoreErrorText(const StoreAddress& address, StoreAction action, const QSqlError& error);

// True when the server says the database the connection names does not exist.
bool IsMissingDatabase(const QSqlError& error);

// Setup refused to a role that is not the database's owner (`owner`).
QString NotOwnerText(const StoreAddress& address, const QString& owner);

// Why libpq passes over the password file (PGPASSFILE, or ~/.pgpass), in the teacher's words with the
// command that mends it; empty when it reads it. libpq ignores a file that others may read or write,
// and one that is not a plain file, saying so only on the terminal.
QString PasswordFileFault();

} // namespace izpit::analysis
