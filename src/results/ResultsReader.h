// Reading a results file back: the start line of a run in progress or the whole results of a finished run.
#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <optional>
#include <vector>

namespace izpit {

// One question's row of a finished run, in content order.
struct ResultsRow {
    int question = 0;
    QString marks; // the answer characters "0"/"1" of the pupil, without the padding
    QString key;   // the key in the same form
    int validity = 0;
    double weight = 0;
    int seconds = 0;
    int attempts = 0;
    QString help;        // the five help flags
    bool argued = false; // a written argument followed the row
    QString argument;    // its lines joined by CR LF, the formula guard removed
};

struct ResultsRecord {
    enum class Kind { Started, Finished };
    Kind kind = Kind::Started;
    QChar separator;
    QString fileName; // the name without folders, as given
    QString
        workPlace; // the work-place part of the name ("05", "-3"); empty when the name is not the program's
    // A started run: the start line.
    QDate date;
    QTime time;
    QString answerOrder;
    // A finished run.
    QString testId;
    QString pupilClass;
    QString pupilNumber;
    QString pupilName;
    int percent = 0;
    QString grade;
    std::vector<ResultsRow> rows;
};

// Where a file departs from the form the program writes: line 1.. (0 for the whole file) and what the
// reader expected there, in words for the teacher.
struct ResultsError {
    int line = 0;
    QString expected;
};

struct ResultsRead {
    std::optional<ResultsRecord> record;
    std::optional<ResultsError> error;
};

// Reads the bytes of one results file; the file name (with or without folders) gives the form
// (".CSV" comma-separated, ".TXT" tab-separated) and the work place. Never touches a file.
ResultsRead ReadResultsFile(const QByteArray& bytes, const QString& fileName);

// The pupil's typed text as the pupil typed it: the apostrophe the writer puts before a text that a
// spreadsheet would take for a formula is taken away again.
QString UnguardFormula(const QString& text);

// The work-place part of a file's base name (without extension) for a test identifier: "05" for
// "QV_TAKE305" and "QV_TAKE3"; empty when the name is not the identifier followed by a work place.
QString WorkPlaceOf(const QString& baseName, const QString& testId);
// The test identifier and work place of a base name when the identifier is not known: the shortest
// work place the writer could have written ends the name.
std::pair<QString, QString> SplitResultsName(const QString& baseName);

} // namespace izpit
