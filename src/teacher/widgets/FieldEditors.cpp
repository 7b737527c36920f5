// Editors of the teacher's pages.
#include "teacher/widgets/FieldEditors.h"

#include "widgets/PlainTextBox.h"

#include <QLineEdit>
#include <QSignalBlocker>

namespace izpit {

// Makes one-line and many-line editors that hand typed text to a callback, and refills them
// through ShowText without running that callback, so text put in by the program is not taken for
// an edit.
QLineEdit* LineEditor(const QString& accessibleName, TextEdited edited) {
    auto* editor = new QLineEdit;
    editor->setAccessibleName(accessibleName);
    QObject::connect(editor, &QLineEdit::textEdited, editor, std::move(edited));
    return editor;
}

QPlainTextEdit* LinesEditor(const QString& accessibleName, TextEdited edited) {
    auto* editor = new PlainTextBox;
    editor->setAccessibleName(accessibleName);
    editor->setTabChangesFocus(true);
    editor->setMinimumHeight(60);
    QObject::connect(editor, &QPlainTextEdit::textChanged, editor,
                     [editor, edited = std::move(edited)] { edited(editor->toPlainText()); });
    return editor;
}

void ShowText(QWidget* editor, const QString& text) {
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        if (line->text() != text) line->setText(text);
    } else if (auto* lines = qobject_cast<QPlainTextEdit*>(editor)) {
        if (lines->toPlainText() == text) return;
        // setPlainText emits textChanged just as typing does, whereas QLineEdit::setText emits no
        // textEdited; without the blocker the shown text would go back to the callback.
        const QSignalBlocker quiet(lines);
        lines->setPlainText(text);
    }
}

} // namespace izpit
