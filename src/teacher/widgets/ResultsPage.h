// The page „Резултати“ of the teacher's window: folders or sticks of results files added to the class
// database, the pupils, the item analysis with its flags, the charts, the workbook and the report.
#pragma once

#include "teacher/ClassDatabase.h"
#include "teacher/widgets/PageDialogs.h"

#include <QFutureWatcher>
#include <QWidget>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QTabWidget;

class QChartView;

namespace izpit {

class ResultsPage : public QWidget {
    Q_OBJECT
  public:
    explicit ResultsPage(QWidget* parent = nullptr, PageDialogs dialogs = DesktopDialogs());
    ~ResultsPage() override;

    // Opens (creating when missing) the database named in its box.
    bool openDatabase();
    // Adds the results files under `paths` off the interface thread; importFinished follows.
    void importPaths(const QStringList& paths);
    bool importing() const;
    const std::optional<ClassView>& view() const { return m_view; }

  signals:
    void importFinished();

  private:
    void ImportDone();
    void SetImporting(bool importing);
    void ShowVersions();
    void ShowVersion(int index);
    // Asks where to write an output of the class (beside the database by default) and writes it; the
    // path written, or an empty text.
    QString SaveOutput(const QString& what, const QString& extension,
                       const std::function<bool(const ClassView&, const QString&, QString*)>& write);
    void SaveWorkbook();
    void SaveReport();
    void SetStatus(const QString& text, bool bad);

    PageDialogs m_dialogs;
    ClassDatabase m_database;
    std::optional<ClassView> m_view;
    QString m_reportPath;
    QFutureWatcher<ClassImport> m_import;
    std::shared_ptr<std::atomic_bool> m_stopAsked = std::make_shared<std::atomic_bool>(false);

    QLineEdit* m_databasePath = nullptr;
    QPushButton* m_chooseDatabase = nullptr;
    QPushButton* m_openDatabase = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_stop = nullptr;
    QProgressBar* m_progress = nullptr;
    QComboBox* m_versions = nullptr;
    QPushButton* m_saveWorkbook = nullptr;
    QPushButton* m_saveReport = nullptr;
    QPushButton* m_openReport = nullptr;
    QLabel* m_status = nullptr;
    QPlainTextEdit* m_summary = nullptr;
    QTabWidget* m_tabs = nullptr;
    QTableWidget* m_pupils = nullptr;
    QTableWidget* m_items = nullptr;
    QTableWidget* m_figures = nullptr;
    QChartView* m_gradeChart = nullptr;
    QChartView* m_percentChart = nullptr;
};

} // namespace izpit
