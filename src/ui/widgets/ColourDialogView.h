// The real colour and font dialog, kept in step with the dialog model of the main window.
#pragma once

#include "platform/Services.h"

#include <QDialog>
#include <QPointer>
#include <vector>

class QLabel;
class QListWidget;
class QMenuBar;
class QRadioButton;
class QSlider;
class QLineEdit;

namespace izpit {

class Test_Nach;

class ColourDialogView : public QDialog {
  public:
    ColourDialogView(Test_Nach& model, QWidget* parent);
    void Refresh();
    QMenuBar* Menus() const { return m_menus; }

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void Act(const std::function<void()>& action);

    Test_Nach& m_model;
    QMenuBar* m_menus = nullptr;
    QWidget* m_area = nullptr;
    QWidget* m_preview = nullptr;
    std::vector<QLabel*> m_labels, m_values;
    std::vector<QSlider*> m_sliders;
    std::vector<QRadioButton*> m_options;
    QLineEdit* m_sample = nullptr;
    QListWidget* m_fonts = nullptr;
    QListWidget* m_sizes = nullptr;
    bool m_refreshing = false;
};

// Opens the dialog over the main window; when it closes, the control that last had the focus in the
// window has it again (chosen from the menu bar, whose keys the dialog took, the focus would be lost).
class WidgetDialogHost : public DialogHost {
  public:
    void SetParent(QWidget* parent);
    void RunColourDialog(Test_Nach& w) override;

  private:
    QWidget* m_parent = nullptr;
    QPointer<QWidget> m_lastFocus; // in the window, the menu bar apart
};

} // namespace izpit
