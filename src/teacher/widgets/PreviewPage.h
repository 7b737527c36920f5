// The page "Преглед": the chosen question as the pupil will see it, in the real pupil's program started
// from the test as it is now, on a drive of its own in a temporary folder.
#pragma once

#include <QWidget>
#include <memory>

class QComboBox;
class QLabel;
class QProcess;
class QPushButton;

namespace izpit {

class PreviewDrive;
class TeacherWindow;

class PreviewPage : public QWidget {
  public:
    explicit PreviewPage(TeacherWindow& window);
    ~PreviewPage() override;

    // The pupil's program the preview packs the test onto; by default "izpit" beside this program.
    void SetProgram(const QString& path) { m_program = path; }
    // Starts the preview at the chosen question; false, with the reason shown, when it cannot start.
    bool Start();
    // The drive of the running preview, or nothing.
    const PreviewDrive* Drive() const { return m_drive.get(); }
    QProcess* Process() const { return m_process; }
    void Stop();

    QComboBox& QuestionChoice() { return *m_question; }
    QPushButton& StartButton() { return *m_start; }
    QLabel& Status() { return *m_status; }

  private:
    void RefreshQuestions();

    TeacherWindow& m_window;
    QString m_program;
    QComboBox* m_question = nullptr;
    QPushButton* m_start = nullptr;
    QPushButton* m_stop = nullptr;
    QLabel* m_status = nullptr;
    QProcess* m_process = nullptr;
    std::unique_ptr<PreviewDrive> m_drive;
};

} // namespace izpit
