// Small pieces the teacher's pages share.
#include "teacher/widgets/PageWidgets.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace izpit {

// Gives the pages their buttons, status lines and table names in one uniform, accessible form.
QPushButton* PageButton(const QString& text, const QString& objectName, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(objectName);
    // Screen readers get the caption without the shortcut mark and the dots: "Избери т&еста…" is
    // named "Избери теста".
    b->setAccessibleName(QString(text).remove(u'&').remove(QStringLiteral("…")));
    return b;
}

QLabel* PageStatusLine(const QString& objectName, QWidget* parent) {
    auto* status = new QLabel(parent);
    status->setObjectName(objectName);
    status->setWordWrap(true);
    status->setFocusPolicy(Qt::TabFocus);
    status->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    return status;
}

// Failures are shown in dark red. Otherwise the colour is taken from the parent, not from the
// label, whose own palette may still hold the red of an earlier failure; the label therefore needs
// a parent.
void ShowPageStatus(QLabel* status, const QString& text, bool failed) {
    status->setText(text);
    status->setAccessibleName(text);
    QPalette p = status->palette();
    p.setColor(QPalette::WindowText, failed ? QColor(0xa0, 0x10, 0x10)
                                            : status->parentWidget()->palette().color(QPalette::WindowText));
    status->setPalette(p);
}

void NameTableCorner(QTableWidget* table) {
    // QTableWidget has no accessor for its corner button, so it is looked up among the children.
    for (QAbstractButton* corner : table->findChildren<QAbstractButton*>())
        corner->setAccessibleName(QStringLiteral("Избери цялата таблица"));
}

} // namespace izpit
