// The readable report of a configuration file that "izpit-cfg show" prints.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace izpit {

// Every record by number, the settings with their meaning, the decoded identifier, version and grade
// rows, and what the program would refuse. `testId` (may be empty) is checked against record 54.
QString ConfigReport(const QByteArray& file, const QString& testId);

struct DecodedConfiguration;
// Why the program would refuse the file, one reason each with the message it shows; empty when it
// accepts it. `d` is the file decoded for `testId`.
QStringList ConfigRefusals(const QByteArray& file, const DecodedConfiguration& d, const QString& testId);

} // namespace izpit
