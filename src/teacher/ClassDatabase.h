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
#include <optional>
#include <vector>

namespace izpit {

struct ClassImport {
    analysis::ImportOutcome outcome;
    int total = 0; // results runs found, as the last progress report gave them
};

// Adds every results file under `paths` to the database at `databasePath` (created when missing),
// with the progress and the stop of `options`, called on the importing thread. Opens its own
// connection, so that it can run on a thread of its own.
ClassImport ImportIntoDatabase(const QString& databasePath, const QStringList& paths,
                               analysis::ImportOptions options);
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
    // Reads again the tests held (after an import); false with the reason when the database fails.
    bool Read(QString* error);
    const std::vector<analysis::TestVersion>& Versions() const { return m_versions; }
    std::optional<ClassView> Load(const analysis::TestVersion& version, QString* error) const;

  private:
    QString m_path;
    std::unique_ptr<analysis::ResultsStore> m_store;
    std::vector<analysis::TestVersion> m_versions;
};

} // namespace izpit
