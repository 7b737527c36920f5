// What went wrong in the collection, in Bulgarian for the teacher: a damaged file, a busy or full disk,
// a server that cannot be reached, a role without the right it needs.
#pragma once

#include "analysis/StoreAddress.h"

#include <QSqlError>
#include <QString>

namespace izpit::analysis {

// What the program was doing when the database refused, so that the message can say it.
enum class StoreAction { Open, Prepare, Read, Add };

// The teacher's sentence for a database error; only an error it does not know keeps the driver's own
// text after it, for whoever looks after the database. A password never appears: drivers repeat none.
QString StoreErrorText(const StoreAddress& address, StoreAction action, const QSqlError& error);

} // namespace izpit::analysis
