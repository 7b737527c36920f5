// A new configuration description for a teacher: every setting the program acts on, at its shipped
// value, each with a line on what it does.
#pragma once

#include <QString>

namespace izpit {

// The text "izpit-cfg new TEST_ID" prints; "izpit-cfg write" reads it as it is.
QString NewConfigDescription(const QString& testId);

} // namespace izpit
