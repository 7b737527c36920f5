// The summary printed in a terminal: the test's figures, one line per pupil, the runs cut short and
// the questions to look at.
#pragma once

#include "analysis/ItemAnalysis.h"
#include "analysis/ReportTables.h"

namespace izpit::analysis {

QString TerminalSummary(const ClassResults& results, const ClassAnalysis& analysis);
// A table with its title, columns padded, numbers to the right, each cell on one line.
QString TerminalTable(const Table& table);

} // namespace izpit::analysis
