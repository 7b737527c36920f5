// The class database of the page „Резултати“ over the results library's public operations.
#include "teacher/ClassDatabase.h"

#include "analysis/PdfReport.h"
#include "analysis/ResultsStore.h"
#include "analysis/Workbook.h"

#include <algorithm>

namespace izpit {

using namespace analysis;

// A database that cannot be opened is reported through outcome.failure, with total left at 0, so
// the caller checks the result and needs no separate error channel.
ClassImport ImportIntoDatabase(const QString& databasePath, const QStringList& paths, ImportOptions options) {
    ClassImport out;
    QString error;
    const std::unique_ptr<ResultsStore> store = ResultsStore::Open(databasePath, &error);
    if (!store) {
        out.outcome.failure = error;
        return out;
    }
    // The caller's callback is copied before options.progress is replaced; otherwise the wrapper
    // would have nothing but itself to pass the report on to.
    const std::function<void(int, int)> report = options.progress;
    // The wrapper writes into the local result by reference, so it may be called only while this
    // function runs. Without a single progress report, total stays 0.
    options.progress = [&out, report](int done, int total) {
        out.total = total;
        if (report) report(done, total);
    };
    out.outcome = ImportResults(*store, paths, options);
    return out;
}

// A failure and a stop come first, because they explain why the counts below them may be lower
// than expected.
QString ImportSummary(const ClassImport& import) {
    const ImportOutcome& o = import.outcome;
    QStringList lines;
    // Duplicates are included so that the figure compares with the total found: 5 finished, 2 cut
    // short and 3 already held, out of 40, reads as 10 of 40.
    const int added = o.finished + o.started + o.duplicates;
    if (!o.failure.isEmpty())
        lines << QStringLiteral("Базата не прие записа: %1. Добавеното преди това остава в базата.")
                     .arg(o.failure);
    if (o.cancelled)
        lines << QStringLiteral("Спряно: добавени са %1 от %2 опита; добавеното дотук остава в базата, а "
                                "следващото добавяне на същите файлове не го брои два пъти.")
                     .arg(added)
                     .arg(import.total);
    lines << QStringLiteral("Файлове: %1; нови завършени опити: %2; прекъснати: %3; вече в базата: %4.")
                 .arg(o.files)
                 .arg(o.finished)
                 .arg(o.started)
                 .arg(o.duplicates);
    if (!o.skipped.empty()) {
        lines << QStringLiteral("Пропуснати файлове (%1):").arg(o.skipped.size());
        // A line number above 0 points to a place in the file; otherwise the reason concerns the
        // file as a whole and no line is given.
        for (const SkippedFile& s : o.skipped)
            lines << (s.line > 0 ? QStringLiteral("  %1, ред %2: %3").arg(s.path).arg(s.line).arg(s.reason)
                                 : QStringLiteral("  %1: %2").arg(s.path, s.reason));
    }
    return lines.join(u'\n');
}

// One warning flag settles the result at once, wherever it stands in the list; other flags give a
// notice, and an empty list gives none.
FlagSeverity SeverityOf(const ItemFigures& item) {
    FlagSeverity severity = FlagSeverity::None;
    for (const Flag& f : item.flags) {
        if (f.kind == FlagKind::NegativeDiscrimination || f.kind == FlagKind::DistractorAboveKey)
            return FlagSeverity::Warning;
        severity = FlagSeverity::Notice;
    }
    return severity;
}

// The results are moved into the view first, and everything after that reads v.results, because
// the parameter no longer holds them. The analysis must precede the item and test tables, which
// are built from it.
ClassView ViewOf(ClassResults results) {
    ClassView v;
    v.results = std::move(results);
    v.analysis = AnalyseClass(v.results);
    v.pupils = PupilTable(v.results);
    v.items = ItemTable(v.results, v.analysis);
    v.figures = TestTable(v.results, v.analysis);
    v.grades.title = QStringLiteral("Разпределение на оценките");
    for (const GradeCount& g : v.analysis.test.grades) {
        v.grades.labels << g.grade;
        v.grades.counts.push_back(g.count);
    }
    v.percents.title = QStringLiteral("Процент успеваемост");
    // Bars are ten points wide: index 3 is labelled 30–39. Index 9 takes in 100 as well, so its
    // label is written out separately.
    for (int i = 0; i < static_cast<int>(v.analysis.test.histogram.size()); ++i) {
        v.percents.labels << (i < 9 ? QStringLiteral("%1–%2").arg(i * 10).arg(i * 10 + 9)
                                    : QStringLiteral("90–100"));
        v.percents.counts.push_back(v.analysis.test.histogram[static_cast<std::size_t>(i)]);
    }
    return v;
}

// The argument table is built at this point from the raw results, as the view does not keep one.
bool WriteClassWorkbook(const ClassView& view, const QString& path, QString* error) {
    return WriteWorkbook(path, {view.figures, view.pupils, view.items, ArgumentTable(view.results)}, error);
}

bool WriteClassReport(const ClassView& view, const QString& path, QString* error) {
    return WritePdfReport(path, view.results, view.analysis, error);
}

// The old connection and its list are dropped before the new path is tried, so a failure leaves
// nothing of the previous database except that Path() already names the new one. The list stays
// empty until Read is called.
bool ClassDatabase::Open(const QString& path, QString* error) {
    m_store.reset();
    m_versions.clear();
    m_path = path;
    m_store = ResultsStore::Open(path, error);
    return m_store != nullptr;
}

// Clearing first means that a failed read leaves an empty list, not an outdated one. A database
// that is not open counts as success with no tests. References taken from Versions() become
// invalid here.
bool ClassDatabase::Read(QString* error) {
    m_versions.clear();
    if (!m_store) return true;
    std::optional<std::vector<TestVersion>> versions = m_store->Versions(error);
    if (!versions) return false;
    m_versions = std::move(*versions);
    return true;
}

// Without an open database the result is empty and the error text is left untouched, so an empty
// result does not always come with a reason.
std::optional<ClassView> ClassDatabase::Load(const TestVersion& version, QString* error) const {
    if (!m_store) return std::nullopt;
    std::optional<ClassResults> results = m_store->Load(version, error);
    if (!results) return std::nullopt;
    return ViewOf(std::move(*results));
}

} // namespace izpit
