// The real message box, clipboard and installed-fonts services (they need the widget toolkit).
#pragma once

#include "platform/Services.h"

#include <QClipboard>
#include <QObject>
#include <functional>

class QWidget;

namespace izpit {

class WidgetMessageBox : public MessageBox {
  public:
    explicit WidgetMessageBox(QWidget* parent = nullptr) : m_parent(parent) {}
    void SetParent(QWidget* parent) { m_parent = parent; }
    Reply Show(const QString& text, int flags, const QString& title) override;
    void Notice(const QString& text) override;
    bool Open() const { return m_open > 0; } // a modal box is on screen

  private:
    QWidget* m_parent;
    int m_open = 0;
};

// The desktop's clipboards: the system clipboard and, where the platform has one, the mouse selection
// that a middle click pastes into any program.
class ClipboardModes {
  public:
    virtual ~ClipboardModes() = default;
    virtual bool HasSelection() const = 0;  // the platform keeps a mouse selection
    virtual bool OwnsSelection() const = 0; // it holds a text of this program
    virtual void Clear(QClipboard::Mode mode) = 0;
};

class SystemClipboardModes : public ClipboardModes {
  public:
    bool HasSelection() const override;
    bool OwnsSelection() const override;
    void Clear(QClipboard::Mode mode) override;
};

// Emptying the clipboard empties both: what Ctrl+C and what a middle click would paste.
class WidgetClipboard : public Clipboard {
  public:
    explicit WidgetClipboard(ClipboardModes& modes) : m_modes(modes) {}
    void Clear() override;

  private:
    ClipboardModes& m_modes;
};

// While the text guards hold, a selection made in this program's text boxes never stays in the mouse
// selection: each one the toolkit publishes is withdrawn at once. Selections of other programs are
// left alone.
class SelectionGuard : public QObject {
  public:
    SelectionGuard(ClipboardModes& modes, std::function<bool()> holds);
    void SelectionChanged();

  private:
    ClipboardModes& m_modes;
    std::function<bool()> m_holds;
};

class WidgetFonts : public Fonts {
  public:
    QStringList Installed() const override;
};

} // namespace izpit
