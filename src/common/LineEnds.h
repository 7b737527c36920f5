// Line ends as teachers' editors write them: CR LF, LF, or CR alone (old Mac files).
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace izpit {

// The text with every CR LF and every lone CR made one LF; nothing else changes, so the lines, and
// the columns within them, stay where they were.
QByteArray WithLfLineEnds(const QByteArray& bytes);
QString WithLfLineEnds(const QString& text);

// The lines of a text, whichever of the three line ends it uses (mixed too), without their ends.
QStringList SplitLines(const QString& text);

} // namespace izpit
