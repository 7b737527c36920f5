// The summary printed in a terminal.
#include "analysis/TerminalSummary.h"

#include "analysis/ReportTables.h"

namespace izpit::analysis {
namespace {

// Columns padded to their widest cell; numbers to the right.
QString Columns(const std::vector<QStringList>& rows, const std::vector<bool>& right) {
    // The size of `right` sets the number of columns. Cells beyond it are neither measured nor
    // printed, and widths are taken after OneLine, just as the cells are printed.
    std::vector<qsizetype> widths(right.size(), 0);
    for (const QStringList& row : rows)
        for (size_t c = 0; c < right.size() && c < static_cast<size_t>(row.size()); ++c)
            widths[c] = std::max(widths[c], OneLine(row[static_cast<qsizetype>(c)]).size());
    QString text;
    for (const QStringList& row : rows) {
        QStringList cells;
        for (size_t c = 0; c < right.size(); ++c) {
            // value() gives an empty string for a missing cell, so a short row is filled out with
            // spaces instead of reading past its end.
            const QString cell = OneLine(row.value(static_cast<qsizetype>(c)));
            const int w = static_cast<int>(widths[c]);
            // The last column, when aligned left, is not padded, which keeps trailing spaces off
            // the lines.
            cells << (right[c]                ? cell.rightJustified(w)
                      : c + 1 == right.size() ? cell
                                              : cell.leftJustified(w));
        }
        text += QStringLiteral("  ") + cells.join(QStringLiteral("  ")) + u'\n';
    }
    return text;
}

} // namespace

// The headings go in as the first row, so they count towards the widths and are aligned like the
// cells under them.
QString TerminalTable(const Table& table) {
    std::vector<QStringList> rows{table.headers};
    std::vector<bool> right(static_cast<size_t>(table.headers.size()), false);
    for (const auto& cells : table.rows) {
        QStringList row;
        for (size_t c = 0; c < cells.size(); ++c) {
            row << cells[c].Text();
            // One number is enough to turn the whole column right, heading included; text cells in
            // it move right too. The bound covers rows longer than the headings.
            if (c < right.size() && cells[c].kind == Cell::Kind::Number) right[c] = true;
        }
        rows.push_back(row);
    }
    return table.title + u'\n' + Columns(rows, right);
}

QString TerminalSummary(const ClassResults& results, const ClassAnalysis& analysis) {
    const TestFigures& t = analysis.test;
    QString text = QStringLiteral("Тест %1: %2 въпроса, %3 завършили, %4 прекъснати опита\n")
                       .arg(results.version.Name())
                       .arg(results.version.questions.size())
                       .arg(t.pupils)
                       .arg(t.started);
    // One arg call with four strings fills all the markers in a single pass, so the inserted
    // figures are not searched for markers again.
    text += QStringLiteral("Среден процент %1, медиана %2, стандартно отклонение %3, надеждност KR-20 %4\n\n")
                .arg(Figure(t.meanPercent, 1), Figure(t.medianPercent, 1), Figure(t.sdPercent, 1),
                     Figure(t.kr20, 2));
    // With no pupils this heading row is still printed, alone.
    std::vector<QStringList> rows{{QStringLiteral("Място"), QStringLiteral("Клас"), QStringLiteral("№"),
                                   QStringLiteral("Име"), QStringLiteral("%"), QStringLiteral("Оценка"),
                                   QStringLiteral("Верни"), QStringLiteral("Секунди"),
                                   QStringLiteral("Кога")}};
    for (const PupilRun& p : results.pupils)
        rows.push_back({p.workPlace, p.pupilClass.trimmed(), p.pupilNumber.trimmed(), p.pupilName,
                        QString::number(p.percent), p.grade, QString::number(p.Score()),
                        QString::number(p.TotalSeconds()),
                        p.finishedAt.toString(QStringLiteral("dd.MM.yyyy HH:mm"))});
    // The cells are already text here, so the alignment is given by hand. The nine flags follow
    // the nine headings in order; a new column needs its flag as well, or Columns leaves it out.
    text += Columns(rows, {false, false, true, false, true, false, true, true, false});
    if (!results.started.empty()) {
        text += QStringLiteral("\nПрекъснати опити (само начален ред):\n");
        for (const StartedRun& s : results.started)
            text += QStringLiteral("  работно място %1, започнат %2 (%3)\n")
                        .arg(s.workPlace.isEmpty() ? QStringLiteral("?") : s.workPlace,
                             s.startedAt.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")), s.fileName);
    }
    // Holds indices into analysis.items, not question numbers; the number printed comes from the
    // item itself.
    const std::vector<int> flagged = analysis.Flagged();
    text += flagged.empty() ? QStringLiteral("\nНяма въпроси за преглед.\n")
                            : QStringLiteral("\nВъпроси за преглед:\n");
    for (int i : flagged) {
        const ItemFigures& item = analysis.items[static_cast<size_t>(i)];
        QStringList reasons;
        for (const Flag& f : item.flags)
            reasons << FlagText(f);
        // The first arg call takes %1 for the question, then the second fills %2 to %4 together:
        // difficulty, discrimination and the joined reasons.
        text += QStringLiteral("  %1 (p %2, D %3): %4\n")
                    .arg(item.question)
                    .arg(Figure(item.difficulty, 2), Figure(item.discrimination, 2),
                         reasons.join(QStringLiteral("; ")));
    }
    return text;
}

} // namespace izpit::analysis
