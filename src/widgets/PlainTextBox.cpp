// A multi-line box of plain text that takes only the text of what enters it.
#include "widgets/PlainTextBox.h"

#include <QMimeData>

namespace izpit {

bool PlainTextBox::canInsertFromMimeData(const QMimeData* source) const {
    return source && source->hasText();
}

void PlainTextBox::insertFromMimeData(const QMimeData* source) {
    if (!(textInteractionFlags() & Qt::TextEditable) || !source || !source->hasText()) return;
    insertPlainText(source->text()); // the selection, if any, is replaced, as by typing
    // A drop inserts inside the toolkit's edit block, where the box's lines are not laid out again until
    // the block closes: the caret is brought into sight after that, not on lines that are gone.
    QMetaObject::invokeMethod(this, &QPlainTextEdit::ensureCursorVisible, Qt::QueuedConnection);
}

} // namespace izpit
