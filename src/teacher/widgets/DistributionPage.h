// The page „Към учениците“ of the teacher's window: the test, its programs and its configuration put
// on a stick or into a folder, with progress and a cancel, refused as izpit-make-stick refuses.
#pragma once

#include "teacher/Distribution.h"
#include "teacher/widgets/PageDialogs.h"

#include <QFutureWatcher>
#include <QTemporaryDir>
#include <QWidget>
#include <atomic>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace izpit {

class DistributionPage : public QWidget {
    Q_OBJECT
  public:
    // `regime` gives the regime of the page „Режим“, the configuration unless a file is chosen.
    explicit DistributionPage(std::function<Regime()> regime, QWidget* parent = nullptr,
                              PageDialogs dialogs = DesktopDialogs());
    ~DistributionPage() override;

    // The test the window has open: its source file or folder, or a test program.
    void setTest(const QString& path);
    // Makes the stick off the interface thread; finished follows.
    void makeStick();
    bool busy() const { return m_run.isRunning(); }

  signals:
    void finished(bool ok);

  private:
    void Done();
    void SetStatus(const QString& text, bool bad);

    std::function<Regime()> m_regime;
    PageDialogs m_dialogs;
    QFutureWatcher<StickOutcome> m_run;
    std::shared_ptr<std::atomic_bool> m_cancel = std::make_shared<std::atomic_bool>(false);
    std::unique_ptr<QTemporaryDir> m_scratch;

    QLineEdit* m_test = nullptr;
    QComboBox* m_target = nullptr;
    QLineEdit* m_configuration = nullptr;
    QCheckBox* m_windows = nullptr;
    QPushButton* m_make = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QProgressBar* m_progress = nullptr;
    QLabel* m_step = nullptr;
    QLabel* m_status = nullptr;
    QListWidget* m_written = nullptr;
};

} // namespace izpit
