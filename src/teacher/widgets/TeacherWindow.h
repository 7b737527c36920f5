// The teacher's window "Изпит — учител": the File and Edit menus over one test being edited, and its pages.
#pragma once

#include "teacher/SourceDocument.h"

#include <QMainWindow>
#include <QMessageBox>
#include <functional>

class QTabWidget;
class QAction;

namespace izpit {

// The boxes the window asks with; tests put their own answers in.
struct TeacherDialogs {
    std::function<QString(QWidget* parent, const QString& title, const QString& filter)> openFile;
    std::function<QString(QWidget* parent, const QString& title, const QString& suggested,
                          const QString& filter)>
        saveFile;
    // Save, Discard or Cancel.
    std::function<QMessageBox::StandardButton(QWidget* parent, const QString& text)> askUnsaved;
    std::function<void(QWidget* parent, const QString& text)> tell;
};
TeacherDialogs StandardTeacherDialogs();

inline constexpr const char* kTeacherWindowTitle = "Изпит — учител";

class TeacherWindow : public QMainWindow {
  public:
    explicit TeacherWindow(TeacherDialogs dialogs = StandardTeacherDialogs(), QWidget* parent = nullptr);
    ~TeacherWindow() override;

    SourceDocument& Document() { return m_document; }
    TeacherDialogs& Dialogs() { return m_dialogs; }

    // Adds a page with its tab (TeacherPages.h adds them all); `name` is the tab's text and the page's
    // accessible name.
    void AddPage(QWidget* page, const QString& name);
    QTabWidget& Pages() { return *m_pages; }
    // Shows the page of that name; false when there is none.
    bool ShowPage(const QString& name);
    // The page of that name, or nothing.
    QWidget* Page(const QString& name) const;
    template <class P> P* PageOf(const QString& name) const { return dynamic_cast<P*>(Page(name)); }

    // The question chosen on the questions page (1..), 0 when the test has none.
    int SelectedQuestion() const { return m_selected; }
    void SetSelectedQuestion(int question);
    void OnQuestionSelected(std::function<void(int)> listener) {
        m_selectionListeners.push_back(std::move(listener));
    }

    // The File menu's work without its boxes: false, with the reason told, when it fails.
    bool OpenFile(const QString& path);
    bool SaveTo(const QString& path);
    bool ImportFile(const QString& path, std::optional<int> format = std::nullopt); // QuizFormat
    // Save when there are unsaved changes and the teacher wants to; false when the teacher cancels.
    bool MaySetAside();

    void New();
    void Open();
    bool Save();
    bool SaveAs();
    void Import(int format);

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void UpdateTitle();
    QAction* MenuAction(QMenu* menu, const QString& text, const QKeySequence& keys,
                        std::function<void()> act);

    SourceDocument m_document;
    TeacherDialogs m_dialogs;
    QTabWidget* m_pages = nullptr;
    int m_selected = 1;
    std::vector<std::function<void(int)>> m_selectionListeners;
};

} // namespace izpit
