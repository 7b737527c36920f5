// The size a one-line text is shown at so that it is shown whole.
#pragma once

#include <QFont>
#include <QSizeF>
#include <QString>

namespace izpit {

// The font `text` is shown in within `room`: `font` itself where the room holds the text at its size;
// otherwise the largest size below it, in half points, that the room holds (1 pt where none does).
// The room holds a text when its width holds the text's advance and its height one line.
QFont FittedFont(const QString& text, QSizeF room, QFont font);

} // namespace izpit
