// The names of the run's files and whether a file is there, shared by the configuration and the results.
#pragma once

#include <QString>
#include <cstdint>

namespace izpit {

class FileSystem;

// 0 when the file exists, 1 when it does not.
uint8_t ReportFileStatus(const FileSystem& files, const QString& filespec);

// "\TEST\" + test identifier + work-place number (setting 33, sign slot "0") + ".CSV" (setting 37
// is 1 or 2) or ".TXT".
QString ResultsFileName(const QString& testId, int16_t workPlace, int16_t resultsForm);

} // namespace izpit
