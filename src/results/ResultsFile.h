// The results file for the teacher: the start line at registration, the whole results at the end.
#pragma once

#include <QString>
#include <QStringList>

namespace izpit {

class ContentBundle;
class FileSystem;
struct RunRecord;
struct Services;
class Test_Nach;

// Who took the test, as registered: the name box, the number in class and the class.
struct ResultsPupil {
    QString name, number, form;
};
ResultsPupil PupilOf(const Test_Nach& w);

// Whether the end of this run writes results: a registered pupil under a results form (setting 37).
bool ResultsDue(const RunRecord& run);
// Composes ResultsPath and, on a fixed disk, clears the attributes of an existing file (which the
// next write replaces in one step).
void ResultsPathPrepare(RunRecord& run, FileSystem& files);
void WriteStartRecord(Test_Nach& w);
// The end of a run on disk: the results file's lines (when given) and, when `removeMarker`, the
// deletion of the in-progress marker. A failure of either is shown with its path and reason and tried
// again while the pupil answers "Да".
void SaveRunEnd(const RunRecord& run, Services& services, const QStringList* lines, bool removeMarker);

QString StripCommas(const QString& text);
// A text typed by the pupil that a spreadsheet would take for a formula gets a leading apostrophe.
QString GuardFormula(const QString& text);
// The field separator of setting 37: "," for 1 and 2, a tab otherwise.
QChar Separator(int resultsForm);

// The lines of the two forms of the file, without line ends. The results are computed from the run
// as its end leaves it (scored, FinalScore) and change nothing: the answers in content order, each
// question's validity, weight, time, attempts and help, and the argument where one is asked for.
QString StartLine(const Test_Nach& w);
QStringList ResultLines(const RunRecord& run, const ContentBundle& content, const ResultsPupil& pupil);

} // namespace izpit
