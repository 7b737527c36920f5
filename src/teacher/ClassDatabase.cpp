// The class database of the page „Резултати“ over the results library's public operations.
#include "teacher/ClassDatabase.h"

#include "analysis/PdfReport.h"
#include "analysis/ResultsStore.h"
#include "analysis/Workbook.h"

#include <algorithm>

namespace izpit {

using namespace analysis;

ClassImport ImportIntoDatabase(const QString& databasePath, const QStringList& paths,
                               const ImportProgress& progress) {
    ClassImport out;
    ImportOutcome& sum = out.outcome;
    const QStringList files = CollectResultsFiles(paths, &sum.skipped);
    out.total = static_cast<int>(files.size());
    if (progress.report) progress.report(0, out.total);
    QString error;
    const std::unique_ptr<ResultsStore> store = ResultsStore::Open(databasePath, &error);
    if (!store) {
        sum.failure = error;
        return out;
    }
    for (int first = 0; first < out.total; first += kImportBatch) {
        if (progress.cancelled && progress.cancelled()) {
            out.cancelled = true;
            break;
        }
        const ImportOutcome batch = ImportResults(*store, files.mid(first, kImportBatch));
        sum.files += batch.files;
        sum.finished += batch.finished;
        sum.started += batch.started;
        sum.duplicates += batch.duplicates;
        sum.otherTests += batch.otherTests;
        sum.skipped.insert(sum.skipped.end(), batch.skipped.begin(), batch.skipped.end());
        if (!batch.failure.isEmpty()) {
            sum.failure = batch.failure;
            break;
        }
        if (progress.report) progress.report(std::min(out.total, first + kImportBatch), out.total);
    }
    return out;
}

QString ImportSummary(const ClassImport& import) {
    const ImportOutcome& o = import.outcome;
    QStringList lines;
    if (!o.failure.isEmpty())
        lines << QStringLiteral("Базата не прие записа: %1. Последната група файлове не е добавена.")
                     .arg(o.failure);
    if (import.cancelled)
        lines << QStringLiteral("Спряно: прочетени са %1 от %2 файла; добавеното дотук остава в базата.")
                     .arg(o.files)
                     .arg(import.total);
    lines << QStringLiteral("Файлове: %1; нови завършени опити: %2; прекъснати: %3; вече в базата: %4.")
                 .arg(o.files)
                 .arg(o.finished)
                 .arg(o.started)
                 .arg(o.duplicates);
    if (!o.skipped.empty()) {
        lines << QStringLiteral("Пропуснати файлове (%1):").arg(o.skipped.size());
        for (const SkippedFile& s : o.skipped)
            lines << (s.line > 0 ? QStringLiteral("  %1, ред %2: %3").arg(s.path).arg(s.line).arg(s.reason)
                                 : QStringLiteral("  %1: %2").arg(s.path, s.reason));
    }
    return lines.join(u'\n');
}

FlagSeverity SeverityOf(const ItemFigures& item) {
    FlagSeverity severity = FlagSeverity::None;
    for (const Flag& f : item.flags) {
        if (f.kind == FlagKind::NegativeDiscrimination || f.kind == FlagKind::DistractorAboveKey)
            return FlagSeverity::Warning;
        severity = FlagSeverity::Notice;
    }
    return severity;
}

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
    for (int i = 0; i < static_cast<int>(v.analysis.test.histogram.size()); ++i) {
        v.percents.labels << (i < 9 ? QStringLiteral("%1–%2").arg(i * 10).arg(i * 10 + 9)
                                    : QStringLiteral("90–100"));
        v.percents.counts.push_back(v.analysis.test.histogram[static_cast<std::size_t>(i)]);
    }
    return v;
}

bool WriteClassWorkbook(const ClassView& view, const QString& path, QString* error) {
    return WriteWorkbook(path, {view.figures, view.pupils, view.items, ArgumentTable(view.results)}, error);
}

bool WriteClassReport(const ClassView& view, const QString& path, QString* error) {
    return WritePdfReport(path, view.results, view.analysis, error);
}

bool ClassDatabase::Open(const QString& path, QString* error) {
    m_store.reset();
    m_versions.clear();
    m_path = path;
    m_store = ResultsStore::Open(path, error);
    return m_store != nullptr;
}

const std::vector<TestVersion>& ClassDatabase::Versions() {
    m_versions = m_store ? m_store->Versions() : std::vector<TestVersion>{};
    return m_versions;
}

ClassView ClassDatabase::Load(const TestVersion& version) const {
    return ViewOf(m_store ? m_store->Load(version) : ClassResults{});
}

} // namespace izpit
