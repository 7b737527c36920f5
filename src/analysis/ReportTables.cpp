// The tables every output shows.
#include "analysis/ReportTables.h"

#include <cmath>
#include <map>

namespace izpit::analysis {

// Turns an analysed class into plain tables that carry no layout. The Of() overloads decide what
// kind of cell a value becomes, and an unusable value becomes an empty cell. The table builders
// take the results, in some cases with their analysis, and push rows whose cells stand in the
// order of the headers, so a column is added or moved in both places at once. Numbers stay numbers
// with a count of decimals until Cell::Text() or Figure() writes them out. GroupTable() runs
// AnalyseClass() itself for each group, while ItemTable() and TestTable() read an analysis the
// caller has already made from the same results.
Cell Cell::Of(const QString& text) {
    Cell c;
    c.kind = Kind::Text;
    c.text = text;
    return c;
}

Cell Cell::Of(double number, int decimals) {
    Cell c;
    // NaN marks a figure that could not be computed; the default cell returned here keeps
    // Kind::Empty, so it is not mistaken for a zero.
    if (std::isnan(number)) return c;
    c.kind = Kind::Number;
    c.number = number;
    c.decimals = decimals;
    return c;
}

Cell Cell::Of(const QDateTime& time) {
    Cell c;
    if (!time.isValid()) return c;
    c.kind = Kind::DateTime;
    c.time = time;
    return c;
}

// An empty cell gives an empty string, so a NaN that came through Of() prints as nothing here,
// while Figure() called directly on NaN gives a dash.
QString Cell::Text() const {
    switch (kind) {
    case Kind::Empty:
        return QString();
    case Kind::Text:
        return text;
    case Kind::Number:
        return Figure(number, decimals);
    case Kind::DateTime:
        return time.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    }
    // Reached only if kind holds a value outside the enum; the switch has no default, which lets a
    // compiler warn when a new kind is not handled.
    return QString();
}

QString Figure(double value, int decimals) {
    if (std::isnan(value)) return QStringLiteral("—");
    // QString::number ignores the locale and writes a dot without thousands separators, so one
    // replacement is enough: 1234.5 with 2 decimals becomes "1234,50".
    return QString::number(value, 'f', decimals).replace(u'.', u',');
}

QString OneLine(const QString& text) {
    QString line;
    line.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // The "\r" of a "\r\n" pair is dropped and the "\n" after it makes the mark, so "a\r\nb"
        // becomes "a↵b" with one arrow; a lone "\r" falls through and gets its own.
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') continue;
        // Line breaks are tested before the control category, because "\r" and "\n" belong to that
        // category too and would otherwise turn into spaces. The two code points are Unicode's
        // line and paragraph separators.
        if (c == u'\r' || c == u'\n' || c == QChar(0x2028) || c == QChar(0x2029))
            line += QChar(0x21B5);
        else if (c.category() == QChar::Other_Control)
            line += u' ';
        else
            line += c;
    }
    return line;
}

// Splits the finished pupils by name and analyses each part as a class of its own. Any `by` other
// than School groups by class, so the caller has to rule out GroupBy::None first. Runs cut short
// are not copied, and no column here counts them.
Table GroupTable(const ClassResults& results, GroupBy by) {
    Table t;
    const QString what = by == GroupBy::School ? QStringLiteral("Училище") : QStringLiteral("Клас");
    t.title = by == GroupBy::School ? QStringLiteral("Училища") : QStringLiteral("Класове");
    t.headers = {what,
                 QStringLiteral("Ученици"),
                 QStringLiteral("Среден процент"),
                 QStringLiteral("Медиана"),
                 QStringLiteral("Стандартно отклонение"),
                 QStringLiteral("Среден брой верни"),
                 QStringLiteral("KR-20")};
    // The map orders the rows by comparing character codes, not by the rules of a language, and an
    // empty name comes first.
    std::map<QString, ClassResults> groups;
    for (const PupilRun& p : results.pupils) {
        // Class names are trimmed, so "8А" and "8А " share one row; school names are compared as
        // they stand.
        const QString key = by == GroupBy::School ? p.school : p.pupilClass.trimmed();
        ClassResults& group = groups[key];
        // AnalyseClass() needs the version along with the pupils. Setting it again for each pupil
        // is harmless and spares a check for a new group.
        group.version = results.version;
        group.pupils.push_back(p);
    }
    const auto row = [&](const QString& name, const ClassResults& group) {
        const TestFigures f = AnalyseClass(group).test;
        t.rows.push_back({Cell::Of(name), Cell::Of(f.pupils), Cell::Of(f.meanPercent, 1),
                          Cell::Of(f.medianPercent, 1), Cell::Of(f.sdPercent, 1), Cell::Of(f.meanScore, 2),
                          Cell::Of(f.kr20, 2)});
    };
    for (const auto& [name, group] : groups)
        row(name.isEmpty() ? QStringLiteral("(без име)") : name, group);
    // The last row is computed from all pupils together and not from the rows above: a median or a
    // KR-20 of the whole cannot be had by averaging those of the groups.
    ClassResults all;
    all.version = results.version;
    all.pupils = results.pupils;
    row(QStringLiteral("Всички"), all);
    return t;
}

// The key holds one character per answer, "1" for a right one. For "101" the positions 0 and 2
// match and become OptionLetter(1) and OptionLetter(3), as letters are counted from 1. A key
// without "1" gives an empty string.
QString KeyLetters(const QString& key) {
    QStringList letters;
    for (qsizetype i = 0; i < key.size(); ++i)
        if (key[i] == u'1') letters << OptionLetter(static_cast<int>(i) + 1);
    return letters.join(QStringLiteral(", "));
}

Table PupilTable(const ClassResults& results) {
    Table t;
    t.title = QStringLiteral("Ученици");
    t.headers = {QStringLiteral("Работно място"), QStringLiteral("Клас"),       QStringLiteral("№ в клас"),
                 QStringLiteral("Име"),           QStringLiteral("Дата и час"), QStringLiteral("Процент"),
                 QStringLiteral("Оценка"),        QStringLiteral("Верни"),      QStringLiteral("Секунди"),
                 QStringLiteral("Премахвания"),   QStringLiteral("Помощи"),     QStringLiteral("Завършен")};
    for (const PupilRun& p : results.pupils)
        t.rows.push_back({Cell::Of(p.workPlace), Cell::Of(p.pupilClass.trimmed()),
                          Cell::Of(p.pupilNumber.trimmed()), Cell::Of(p.pupilName), Cell::Of(p.finishedAt),
                          Cell::Of(p.percent), Cell::Of(p.grade), Cell::Of(p.Score()),
                          Cell::Of(p.TotalSeconds()), Cell::Of(p.EliminationsUsed()), Cell::Of(p.HelpsUsed()),
                          Cell::Of(QStringLiteral("да"))});
    // An interrupted run fills the same twelve columns. What is not known about it is an empty
    // cell, not 0, so that it cannot pass for a pupil who scored nothing.
    for (const StartedRun& s : results.started)
        t.rows.push_back({Cell::Of(s.workPlace), Cell(), Cell(), Cell::Of(QStringLiteral("(прекъснат опит)")),
                          Cell::Of(s.startedAt), Cell(), Cell(), Cell(), Cell(), Cell(), Cell(),
                          Cell::Of(QStringLiteral("не"))});
    return t;
}

// The width depends on the test: seven fixed columns, one per answer, then five more, so four
// answers make 16. Items and questions are paired by index, which needs `analysis` to come from
// these same `results`.
Table ItemTable(const ClassResults& results, const ClassAnalysis& analysis) {
    Table t;
    t.title = QStringLiteral("Въпроси");
    const int answers = results.version.AnswerCount();
    t.headers = {
        QStringLiteral("Въпрос"),     QStringLiteral("Отговорили"),      QStringLiteral("Верни"),
        QStringLiteral("Трудност p"), QStringLiteral("Дискриминация D"), QStringLiteral("Точкобисериална r"),
        QStringLiteral("Ключ")};
    for (int o = 1; o <= answers; ++o)
        t.headers << QStringLiteral("Избрали ") + OptionLetter(o);
    t.headers << QStringLiteral("Средно секунди") << QStringLiteral("Средно кликвания")
              << QStringLiteral("Помощ") << QStringLiteral("Премахване") << QStringLiteral("Забележки");
    for (size_t q = 0; q < analysis.items.size(); ++q) {
        const ItemFigures& item = analysis.items[q];
        std::vector<Cell> row = {Cell::Of(item.question),
                                 Cell::Of(item.answered),
                                 Cell::Of(item.correct),
                                 Cell::Of(item.difficulty, 2),
                                 Cell::Of(item.discrimination, 2),
                                 Cell::Of(item.pointBiserial, 2),
                                 Cell::Of(KeyLetters(results.version.questions[q].key))};
        for (int o = 0; o < answers; ++o) {
            // A question with fewer answers than the test's AnswerCount() gets empty cells for the
            // rest, so the columns after them stay in line.
            Cell c = o < static_cast<int>(item.options.size()) ? Cell::Of(item.options[o].chosen) : Cell();
            c.marked = o < static_cast<int>(item.options.size()) && item.options[o].key;
            row.push_back(c);
        }
        QStringList flags;
        for (const Flag& f : item.flags)
            flags << FlagText(f);
        row.push_back(Cell::Of(item.meanSeconds, 1));
        row.push_back(Cell::Of(item.meanAttempts, 1));
        row.push_back(Cell::Of(item.helpUsed));
        row.push_back(Cell::Of(item.eliminationUsed));
        row.push_back(Cell::Of(flags.join(QStringLiteral("; "))));
        t.rows.push_back(std::move(row));
    }
    return t;
}

// Questions form the outer loop, so all arguments on one question stand together, in the order of
// the pupils. Each pupil must have a response for every question of the version, since responses
// are read by the question's index.
Table ArgumentTable(const ClassResults& results) {
    Table t;
    t.title = QStringLiteral("Аргументи");
    t.headers = {QStringLiteral("Въпрос"), QStringLiteral("Работно място"), QStringLiteral("Клас"),
                 QStringLiteral("Име"),    QStringLiteral("Валидност"),     QStringLiteral("Аргумент")};
    for (size_t q = 0; q < results.version.questions.size(); ++q)
        for (const PupilRun& p : results.pupils) {
            const Response& r = p.responses[q];
            // Responses without a written argument give no row, so the table may hold headers
            // alone.
            if (!r.argued) continue;
            t.rows.push_back(
                {Cell::Of(results.version.questions[q].number), Cell::Of(p.workPlace),
                 Cell::Of(p.pupilClass.trimmed()), Cell::Of(p.pupilName), Cell::Of(r.validity),
                 Cell::Of(QString(r.argument).replace(QStringLiteral("\r\n"), QStringLiteral("\n")))});
        }
    return t;
}

Table TestTable(const ClassResults& results, const ClassAnalysis& analysis) {
    const TestFigures& f = analysis.test;
    Table t;
    t.title = QStringLiteral("Тест");
    t.headers = {QStringLiteral("Показател"), QStringLiteral("Стойност")};
    t.rows = {{Cell::Of(QStringLiteral("Тест")), Cell::Of(results.version.Name())},
              {Cell::Of(QStringLiteral("Въпроси")),
               Cell::Of(static_cast<double>(results.version.questions.size()))},
              {Cell::Of(QStringLiteral("Завършили ученици")), Cell::Of(f.pupils)},
              {Cell::Of(QStringLiteral("Прекъснати опити")), Cell::Of(f.started)},
              {Cell::Of(QStringLiteral("Среден процент")), Cell::Of(f.meanPercent, 1)},
              {Cell::Of(QStringLiteral("Медиана на процента")), Cell::Of(f.medianPercent, 1)},
              {Cell::Of(QStringLiteral("Стандартно отклонение на процента")), Cell::Of(f.sdPercent, 1)},
              {Cell::Of(QStringLiteral("Среден брой верни")), Cell::Of(f.meanScore, 2)},
              {Cell::Of(QStringLiteral("Надеждност KR-20 (алфа на Кронбах)")), Cell::Of(f.kr20, 2)},
              {Cell::Of(QStringLiteral("Ученици в горната и долната група (27 %)")), Cell::Of(f.groupSize)}};
    // The grade rows follow the order of f.grades, one for each entry, and their number is not
    // fixed.
    for (const GradeCount& g : f.grades)
        t.rows.push_back({Cell::Of(QStringLiteral("Оценка ") + g.grade), Cell::Of(g.count)});
    return t;
}

} // namespace izpit::analysis
