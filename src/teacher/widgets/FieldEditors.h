// Editors of the teacher's pages: each named for screen readers, each passing what the teacher types on,
// and each shown a text of the test without taking it for typing.
#pragma once

#include <QString>
#include <functional>

class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace izpit {

using TextEdited = std::function<void(const QString&)>;

// One line; `edited` runs on each change the teacher makes.
QLineEdit* LineEditor(const QString& accessibleName, TextEdited edited);
// Many lines; Tab moves on to the next control rather than writing a tab.
QPlainTextEdit* LinesEditor(const QString& accessibleName, TextEdited edited);
// Shows `text` in an editor made above, unless it already shows it (the cursor stays where it is).
void ShowText(QWidget* editor, const QString& text);

} // namespace izpit
