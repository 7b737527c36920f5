// The readable report of a configuration file that "izpit-cfg show" prints.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace izpit {

// Every record by number, the settings with their meaning, the decoded identifier, version and grade
// rows, and what the program would refuse. `testId` (may be empty) is checked against record 54, and
// record 58 against the version the test requires (empty: the program's own).
QString ConfigReport(const QByteArray& file, const QString& testId,
                     const QString& requiredVersion = QString());

struct DecodedConfiguration;
// Why the program would refuse the file, one reason each with the message it shows; empty when it
// accepts it. `d` is the file decoded for `testId` and `requiredVersion` (empty: the program's own).
QStringList ConfigRefusals(const QByteArray& file, const DecodedConfiguration& d, const QString& testId,
                           const QString& requiredVersion = QString());

} // namespace izpit
