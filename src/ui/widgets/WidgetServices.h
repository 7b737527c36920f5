// The real message box, clipboard and installed-fonts services (they need the widget toolkit).
#pragma once

#include "platform/Services.h"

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

class WidgetClipboard : public Clipboard {
  public:
    void Clear() override;
};

class WidgetFonts : public Fonts {
  public:
    QStringList Installed() const override;
};

} // namespace izpit
