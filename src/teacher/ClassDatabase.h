// The class database of the page „Резултати“: results files added in batches that can be stopped, the
// tests it holds, and one test's pupils, item analysis, charts, workbook and report.
#pragma once

#include "analysis/Import.h"
#include "analysis/ItemAnalysis.h"
#include "analysis/ReportTables.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace izpit {

// How far an import is, and whether the teacher asked to stop it. Both may be empty; they are called
// on the thread that imports.
struct ImportProgress {
    std::function<void(int done, int total)> report;
    std::function<bool()> cancelled;
};

// Files taken in one transaction: a stopped import keeps every batch it finished.
inline constexpr int kImportBatch = 200;

struct ClassImport {
    analysis::ImportOutcome outcome; // summed over the batches done
    int total = 0;                   // results files found
    bool cancelled = false;
};

// Adds every results file under `paths` to the database at `databasePath` (created when missing).
// Opens its own connection, so that it can run on a thread of its own.
ClassImport ImportIntoDatabase(const QString& databasePath, const QStringList& paths,
                               const ImportProgress& progress);
// What the import did, for the teacher: new runs, runs cut short, copies, skipped files with why.
QString ImportSummary(const ClassImport& import);

// One chart: a count per labelled bar.
struct ChartSeries {
    QString title;
    QStringList labels;
    std::vector<int> counts;
};

// How much a flagged question asks for a look: a key or a distractor that works against the test is
// a warning, the others a notice.
enum class FlagSeverity { None, Notice, Warning };
FlagSeverity SeverityOf(const analysis::ItemFigures& item);

// One test version of the class as the page shows it.
struct ClassView {
    analysis::ClassResults results;
    analysis::ClassAnalysis analysis;
    analysis::Table pupils;
    analysis::Table items;
    analysis::Table figures;
    ChartSeries grades;
    ChartSeries percents;
};
ClassView ViewOf(analysis::ClassResults results);

// The workbook with the sheets of izpit-results (Тест, Ученици, Въпроси, Аргументи), and the report.
bool WriteClassWorkbook(const ClassView& view, const QString& path, QString* error);
bool WriteClassReport(const ClassView& view, const QString& path, QString* error);

// The database as the page reads it, on the interface thread.
class ClassDatabase {
  public:
    bool Open(const QString& path, QString* error);
    bool IsOpen() const { return m_store != nullptr; }
    const QString& Path() const { return m_path; }
    // The tests held, read again (after an import).
    const std::vector<analysis::TestVersion>& Versions();
    ClassView Load(const analysis::TestVersion& version) const;

  private:
    QString m_path;
    std::unique_ptr<analysis::ResultsStore> m_store;
    std::vector<analysis::TestVersion> m_versions;
};

} // namespace izpit
