// The page "Въпроси": the list of questions with its operations, the editor of the chosen question and,
// under it, the faults of the test in the check's own words; choosing a fault goes to its field.
#pragma once

#include "testsource/TestSource.h"

#include <QWidget>
#include <array>
#include <map>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTimer;

namespace izpit {

class PicturePicker;
class TeacherWindow;

class QuestionsPage : public QWidget {
  public:
    explicit QuestionsPage(TeacherWindow& window);

    QListWidget& QuestionList() { return *m_list; }
    QListWidget& FaultList() { return *m_faults; }
    QPushButton& AddButton() { return *m_add; }
    QPushButton& RemoveButton() { return *m_remove; }
    QPushButton& DuplicateButton() { return *m_duplicate; }
    QPushButton& UpButton() { return *m_up; }
    QPushButton& DownButton() { return *m_down; }
    QLineEdit& TextEditor() { return *m_text; }
    QSpinBox& AnswerCount() { return *m_answerCount; }
    QLineEdit& AnswerEditor(int item) { return *m_answers[item - 1]; }
    QCheckBox& CorrectBox(int item) { return *m_correct[item - 1]; }
    QSpinBox& WeightEditor() { return *m_weight; }
    QCheckBox& ArgumentBox() { return *m_argument; }
    QPlainTextEdit& ExplanationEditor() { return *m_explanation; }
    PicturePicker& Picture(const QString& key) { return *m_pictures.at(key); }
    // The editor of a question's field (a key of the source; the answers by item), or nothing.
    QWidget* FieldEditor(const QString& key, int item = 0) const;

    // Runs the check now (it also runs a moment after the teacher stops typing).
    void RefreshFaults();
    // What choosing a fault of the list does: its question chosen, its field focused.
    void GoToFault(const SourceField& field);

  private:
    void RefreshList();
    void RefreshEditor();
    void ChoosePicture(const QString& key, const QString& file);
    int Current() const;

    TeacherWindow& m_window;
    QListWidget* m_list = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_remove = nullptr;
    QPushButton* m_duplicate = nullptr;
    QPushButton* m_up = nullptr;
    QPushButton* m_down = nullptr;
    QLabel* m_heading = nullptr;
    QLineEdit* m_text = nullptr;
    QSpinBox* m_answerCount = nullptr;
    std::array<QLineEdit*, 6> m_answers{};
    std::array<QCheckBox*, 6> m_correct{};
    QSpinBox* m_weight = nullptr;
    QCheckBox* m_argument = nullptr;
    QPlainTextEdit* m_explanation = nullptr;
    std::map<QString, PicturePicker*> m_pictures;
    std::map<QString, QLineEdit*> m_helps;
    QListWidget* m_faults = nullptr;
    QLabel* m_faultHeading = nullptr;
    QTimer* m_checkTimer = nullptr;
    bool m_showing = false; // the editor is being filled from the test
};

} // namespace izpit
