// A multi-line box of plain text, for every such box of the pupil's and the teacher's windows.
#pragma once

#include <QPlainTextEdit>

class QMimeData;

namespace izpit {

// What is pasted, dropped or middle-clicked into the box is the plain text of that data, and only while
// the box can be typed in. The toolkit's own insertion reads the first of the data's formats without
// asking whether there is one, and the X clipboard that nobody owns (emptied, or its program gone) has
// none: a paste then ended the program.
class PlainTextBox : public QPlainTextEdit {
  public:
    explicit PlainTextBox(QWidget* parent = nullptr) : QPlainTextEdit(parent) {}

  protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
};

} // namespace izpit
