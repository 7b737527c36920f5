// The class workbook: a sheet of the test's figures, of pupils, of questions and of written arguments,
// with real cell types (text stays text, numbers are numbers, no formula ever).
#pragma once

#include "analysis/ReportTables.h"

namespace izpit::analysis {

// Writes the workbook to `path`; false with the reason in `error` when it cannot.
bool WriteWorkbook(const QString& path, const std::vector<Table>& sheets, QString* error);

} // namespace izpit::analysis
