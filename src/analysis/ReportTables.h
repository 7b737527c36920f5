// The tables every output shows, built once: the pupils, the questions, the written arguments and the
// figures of the test. The workbook, the printed report and the terminal each lay them out their way.
#pragma once

#include "analysis/ItemAnalysis.h"

#include <QDateTime>
#include <QStringList>
#include <vector>

namespace izpit::analysis {

struct Cell {
    enum class Kind { Empty, Text, Number, DateTime };
    Kind kind = Kind::Empty;
    QString text;
    double number = 0;
    int decimals = 0;
    QDateTime time;
    bool marked = false; // the key among the answers

    static Cell Of(const QString& text);
    // A number with `decimals` places; NaN gives an empty cell.
    static Cell Of(double number, int decimals = 0);
    static Cell Of(const QDateTime& time);
    // The cell as text: numbers with a decimal comma, date and time as dd.MM.yyyy HH:mm.
    QString Text() const;
};

struct Table {
    QString title;
    QStringList headers;
    std::vector<std::vector<Cell>> rows;
};

// Work place, class, number, name, date and time, percentage, grade, total seconds, eliminations,
// helps, complete; then the runs cut short.
Table PupilTable(const ClassResults& results);
// Per question: answered, correct, difficulty, discrimination, point-biserial, the key, how often each
// answer was chosen (the key marked), mean seconds and clicks, help and elimination, the flags.
Table ItemTable(const ClassResults& results, const ClassAnalysis& analysis);
// One row per written argument.
Table ArgumentTable(const ClassResults& results);
// The test's figures and its grade distribution.
Table TestTable(const ClassResults& results, const ClassAnalysis& analysis);

// How a report over many schools or classes groups its pupils.
enum class GroupBy { None, School, Class };
// One row per school (or class), by name, and a last row of all: pupils, the mean, median and standard
// deviation of the percentage, the mean number correct and KR-20, each computed as for one class.
Table GroupTable(const ClassResults& results, GroupBy by);

// A text on one line of a table: a line break shows as "↵", a tab and other control characters as a
// space, so that a name typed with a line break keeps its row in the terminal and in the report.
QString OneLine(const QString& text);

// The key of a question in letters: "В", "А, В".
QString KeyLetters(const QString& key);
// A number with a decimal comma, "—" for NaN.
QString Figure(double value, int decimals);

} // namespace izpit::analysis
