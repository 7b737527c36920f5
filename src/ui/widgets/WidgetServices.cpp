// The real message box, clipboard and installed-fonts services.
#include "ui/widgets/WidgetServices.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QMessageBox>
#include <QPushButton>

namespace izpit {
namespace {

// A screen reader announces the box as a dialog by its title and reads its text at once.
void ReadAsDialog(QMessageBox& box) {
    // The accessible name falls back to a fixed word, because a box shown without a title would
    // otherwise be announced with no name.
    box.setAccessibleName(box.windowTitle().isEmpty() ? QStringLiteral("Съобщение") : box.windowTitle());
    box.setAccessibleDescription(box.text());
}

} // namespace

// The flags are read bit by bit: 4 asks for the two buttons, 16 for the critical icon, 256 makes
// "Не" the default. So 260 (4 + 256) is a yes/no question where Enter answers no; 256 without 4
// has no effect.
Reply WidgetMessageBox::Show(const QString& text, int flags, const QString& title) {
    QMessageBox box(m_parent);
    box.setWindowTitle(title);
    // The replacement works on a copy, as QString::replace changes the string it is called on.
    box.setText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    box.setIcon((flags & 16) ? QMessageBox::Critical : QMessageBox::NoIcon);
    // Called after the title and text are set, since it copies both from the box.
    ReadAsDialog(box);
    const bool yesNo = (flags & 4) != 0;
    if (yesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        // The button objects exist only once the standard buttons are set, so their captions come
        // after that.
        box.button(QMessageBox::Yes)->setText(QStringLiteral("Да"));
        box.button(QMessageBox::No)->setText(QStringLiteral("Не"));
        box.setDefaultButton((flags & 256) ? QMessageBox::No : QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No); // Escape or closing the box answers "No"
    } else {
        box.setStandardButtons(QMessageBox::Ok);
        box.setDefaultButton(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Ok);
    }
    // exec() runs its own event loop, in which a second box may open. A count keeps Open() true
    // until the last one closes, where a flag would be cleared by the first.
    ++m_open;
    const int result = box.exec();
    --m_open;
    // A box with only OK returns Reply::No however it is closed.
    return yesNo && result == QMessageBox::Yes ? Reply::Yes : Reply::No;
}

void WidgetMessageBox::Notice(const QString& text) {
    QMessageBox box(m_parent);
    box.setWindowTitle(QApplication::applicationDisplayName()); // the platform's default: the program's name
    box.setText(text);
    box.setIcon(QMessageBox::NoIcon);
    box.setStandardButtons(QMessageBox::Ok);
    ReadAsDialog(box);
    ++m_open;
    box.exec();
    --m_open;
}

bool SystemClipboardModes::HasSelection() const {
    return QApplication::clipboard()->supportsSelection();
}

bool SystemClipboardModes::OwnsSelection() const {
    return QApplication::clipboard()->ownsSelection();
}

void SystemClipboardModes::Clear(QClipboard::Mode mode) {
    QApplication::clipboard()->clear(mode);
}

void WidgetClipboard::Clear() {
    m_modes.Clear(QClipboard::Clipboard);
    if (m_modes.HasSelection()) m_modes.Clear(QClipboard::Selection);
}

SelectionGuard::SelectionGuard(ClipboardModes& modes, std::function<bool()> holds)
    : m_modes(modes), m_holds(std::move(holds)) {
    // Passing `this` as the context ends the connection when the guard is destroyed.
    connect(QApplication::clipboard(), &QClipboard::selectionChanged, this, [this] { SelectionChanged(); });
}

void SelectionGuard::SelectionChanged() {
    // The guard's condition is asked first, so the clipboard is not queried while the guards are
    // off.
    if (m_holds() && m_modes.HasSelection() && m_modes.OwnsSelection()) m_modes.Clear(QClipboard::Selection);
}

QStringList WidgetFonts::Installed() const {
    return QFontDatabase::families();
}

} // namespace izpit
