// The results file for the teacher: the start line at registration, the whole results at the end.
#pragma once

#include <QString>
#include <QStringList>

namespace izpit {

class Test_Nach;

// Composes ResultsPath and, on a fixed disk, clears the attributes of an existing file (which the
// next write replaces in one step).
void ResultsPathPrepare(Test_Nach& w);
void WriteStartRecord(Test_Nach& w);
// Writes the results of a registered pupil; before registration nothing is written.
void WriteResults(Test_Nach& w);
// The end of a run on disk: the results when `results` (as WriteResults) and, when `removeMarker`, the
// deletion of the in-progress marker. A failure of either is shown with its path and reason and tried
// again while the pupil answers "Да".
void SaveRunEnd(Test_Nach& w, bool results, bool removeMarker);

QString StripCommas(const QString& text);
// A text typed by the pupil that a spreadsheet would take for a formula gets a leading apostrophe.
QString GuardFormula(const QString& text);
// The field separator of setting 37: "," for 1 and 2, a tab otherwise.
QChar Separator(int resultsForm);

// The lines of the two forms of the file, without line ends.
QString StartLine(const Test_Nach& w);
QStringList ResultLines(Test_Nach& w);

} // namespace izpit
