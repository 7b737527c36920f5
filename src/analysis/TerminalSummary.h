// The summary printed in a terminal: the test's figures, one line per pupil, the runs cut short and
// the questions to look at.
#pragma once

#include "analysis/ItemAnalysis.h"

namespace izpit::analysis {

QString TerminalSummary(const ClassResults& results, const ClassAnalysis& analysis);

} // namespace izpit::analysis
