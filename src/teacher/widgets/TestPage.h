// The page "Тест": the test's own fields (title lines, subject, author, code, the texts of the Help menu).
#pragma once

#include <QWidget>
#include <map>

namespace izpit {

class TeacherWindow;

class TestPage : public QWidget {
  public:
    explicit TestPage(TeacherWindow& window);
    // The editor of a field of the test (keys::Title, ...), or nothing.
    QWidget* FieldEditor(const QString& key) const;

  private:
    void Refresh();

    TeacherWindow& m_window;
    std::map<QString, QWidget*> m_editors; // by key
};

} // namespace izpit
