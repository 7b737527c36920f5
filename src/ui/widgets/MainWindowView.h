// The real main window: shows the window model maximised, with its caption, background and menus.
#pragma once

#include <QMainWindow>

namespace izpit {

class Test_Nach;

class MainWindowView : public QMainWindow {
  public:
    explicit MainWindowView(Test_Nach& model);

    // Copies the model's window state to the widgets.
    void Refresh();
    // Opens maximised; without a window manager also takes the screen's available geometry.
    void ShowMaximised();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void BuildMenus();
    void AfterEvent();

    Test_Nach& m_model;
};

} // namespace izpit
