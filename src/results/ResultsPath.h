// The name of the results file of this work place.
#pragma once

#include <QString>
#include <cstdint>

namespace izpit {

// "\TEST\" + test identifier + work-place number (setting 33, sign slot "0") + ".CSV" (setting 37
// is 1 or 2) or ".TXT".
QString ResultsFileName(const QString& testId, int16_t workPlace, int16_t resultsForm);

} // namespace izpit
