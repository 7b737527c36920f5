// Small pieces the teacher's pages „Режим“, „Към учениците“ and „Резултати“ share: named buttons, the
// status line and tables whose every part has a name for assistive technology.
#pragma once

#include <QString>

class QLabel;
class QPushButton;
class QTableWidget;
class QWidget;

namespace izpit {

// A button with its object name; its accessible name is its text without the mnemonic and the dots.
QPushButton* PageButton(const QString& text, const QString& objectName, QWidget* parent);
// The page's status line: the text (also its accessible name, so that it is announced), in dark red
// when something failed.
QLabel* PageStatusLine(const QString& objectName, QWidget* parent);
void ShowPageStatus(QLabel* status, const QString& text, bool failed);
// Names the corner button that selects the whole table.
void NameTableCorner(QTableWidget* table);

} // namespace izpit
