// The page „Режим“ of the teacher's window: every setting of the configuration in its group with its
// meaning, the grade scale, the work place; opens a configuration file and writes one.
#pragma once

#include "teacher/Regime.h"

#include <QWidget>
#include <map>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QTabWidget;

namespace izpit {

class RegimePage : public QWidget {
    Q_OBJECT
  public:
    explicit RegimePage(QWidget* parent = nullptr);

    const Regime& regime() const { return m_regime; }
    // The test the file is for; the window gives the identifier of the test it has open.
    void setTestId(const QString& testId);
    // The version the test's configuration must name; empty: the program's own.
    void setTestVersion(const QString& version);
    // Opens or writes the file named in the path box; a dialog asks when the box is empty.
    bool openFile();
    bool writeFile();

  signals:
    void regimeChanged();

  private:
    QWidget* SettingRow(const SettingEntry& e);
    QWidget* GradePanel();
    void Show(const Regime& regime);
    void ShowGrades();
    void GradesEdited();
    void Refresh();
    void SetStatus(const QString& text, bool bad);

    Regime m_regime;
    bool m_showing = false; // while the controls are being set from the regime
    QLineEdit* m_testId = nullptr;
    QLabel* m_version = nullptr;
    QLineEdit* m_path = nullptr;
    QPushButton* m_write = nullptr;
    QTabWidget* m_tabs = nullptr;
    std::map<int, QCheckBox*> m_switches;
    std::map<int, QSpinBox*> m_numbers;
    std::map<int, QLabel*> m_valueTexts;
    QTableWidget* m_grades = nullptr;
    QListWidget* m_faults = nullptr;
    QPlainTextEdit* m_report = nullptr;
    QLabel* m_status = nullptr;
};

} // namespace izpit
