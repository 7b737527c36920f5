// Writing a test source in its one canonical form (imports write their result with it).
#pragma once

#include "testsource/TestSource.h"

#include <QByteArray>

namespace izpit {

// The UTF-8 text of the source; reading it back gives the same test.
QByteArray WriteTestSource(const TestSource& source);

} // namespace izpit
