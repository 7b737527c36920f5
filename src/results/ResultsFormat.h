// The form of a results file, shared by the writer and the reader: the fixed titles, the date and time
// forms, the formula guard and the validity of a question's marks.
#pragma once

#include <QString>
#include <QStringList>

namespace izpit::results_format {

// The start line: fields 1..6 are titles, then date, " Час ", time, " Вид пермутация ", the answer
// order and " Допълнителни ".
inline QStringList StartLeadTitles() {
    return {QStringLiteral("Име на теста"),
            QStringLiteral("клас"),
            QStringLiteral("№ в клас"),
            QStringLiteral("Име презиме фамилия"),
            QString(),
            QStringLiteral(" Дата ")};
}
inline QString StartTimeTitle() {
    return QStringLiteral(" Час ");
}
inline QString StartOrderTitle() {
    return QStringLiteral(" Вид пермутация ");
}
inline QString StartMoreTitle() {
    return QStringLiteral(" Допълнителни ");
}
inline constexpr int kStartFields = 12;
inline QString DateForm() {
    return QStringLiteral("MM-dd-yyyy");
}
inline QString TimeForm() {
    return QStringLiteral("HH:mm:ss");
}

// Line 1 of the results: percentage title, percentage, grade title, grade word, then the column titles.
inline QString PercentTitle() {
    return QStringLiteral("% успеваемост: ");
}
inline QString GradeTitle() {
    return QStringLiteral("Словесна оценка ");
}
inline QStringList ColumnTitles() {
    return {QStringLiteral(" Въпрос "), QStringLiteral(" Отговор "), QStringLiteral(" Валидност "),
            QStringLiteral("Тежест "),  QStringLiteral(" Секунди "), QStringLiteral("Опити"),
            QStringLiteral(" указания")};
}
// A question's row: test, class, number, name, question, marks, validity_key, weight, seconds,
// attempts, _help.
inline constexpr int kRowFields = 11;
inline constexpr int kMarksWidth = 6;
inline constexpr int kHelpWidth = 5;

// A typed text starting so would be taken by a spreadsheet for a formula.
inline bool StartsLikeFormula(const QString& text) {
    return !text.isEmpty() && (text[0] == u'=' || text[0] == u'+' || text[0] == u'-' || text[0] == u'@');
}

// 1 when the marks equal the key, -1 when they differ, 0 when no answer is marked.
inline int ValidityOf(const QString& marks, const QString& key) {
    if (!marks.contains(u'1')) return 0;
    return marks == key ? 1 : -1;
}

} // namespace izpit::results_format
