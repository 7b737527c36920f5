// The readable report of a configuration file that "izpit-cfg show" prints.
#pragma once

#include <QByteArray>
#include <QString>

namespace izpit {

// Every record by number, the settings with their meaning, the decoded identifier, version and grade
// rows, and what the program would refuse. `testId` (may be empty) is checked against record 54.
QString ConfigReport(const QByteArray& file, const QString& testId);

} // namespace izpit
