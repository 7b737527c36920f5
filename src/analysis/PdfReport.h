// The printed report for a staff meeting: A4 pages in Bulgarian with the test's figures, the grade
// distribution and percentage histogram, the difficulty against discrimination plot, the class table,
// the question table and a page for every question to look at. Needs a QGuiApplication for its fonts.
#pragma once

#include "analysis/ReportTables.h"

namespace izpit::analysis {

// `groups`, when given, is the table of schools or classes side by side, printed after the figures.
bool WritePdfReport(const QString& path, const ClassResults& results, const ClassAnalysis& analysis,
                    QString* error, const Table* groups = nullptr);

} // namespace izpit::analysis
