// The binding: one widget per control of the window model, kept in step with it; the pupil's input
// enters through the window's events (events/WindowEvents.h).
#pragma once

#include "platform/Services.h"
#include "ui/Announcements.h"
#include "ui/widgets/Accessibility.h"

#include <QMainWindow>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <functional>
#include <vector>

#include <QLabel>
#include <QMenu>
#include <QMenuBar>

namespace izpit {

class WindowEvents;
class ClientArea;
class PictureWidget;
class PictureWindowView;
struct Control;
struct MenuItem;

class MainWindowView : public QMainWindow {
  public:
    explicit MainWindowView(WindowEvents& model);
    ~MainWindowView() override;

    // Copies what the pupil changed (typed text, combo text, check state, focus, selection) into the model.
    void PullInput();
    // Copies the model to the widgets; shows a pop-up menu the model asked for.
    void PushState();
    // In the middle of a handler (before a modal box, at each step of the closing bar): shows the model
    // as PushState does and paints it at once.
    void ShowNow();
    // Opens maximised; without a window manager also takes the screen's available geometry.
    void ShowMaximised();

    ClientArea* Client() const { return m_client; }
    // The widget of a control, by its object name ("Text_otg_7"); nullptr when none.
    QWidget* WidgetOf(const QString& objectName) const;
    QMenu* MenuOf(const MenuItem& item) const;
    QMenu* OpenPopup() const { return m_popup; }
    QMenuBar* Menus() const { return m_menuBar; }
    QWidget* FullSizeWindow() const;

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Bound {
        Control* control;
        QWidget* widget;
        // The font last fitted to the widget's one-line text and what it was fitted for: measuring the
        // text is shaping it, too dear to repeat at every event for a text that did not change.
        struct FontFit {
            QString text;
            QSizeF room;
            QFont font;
            QFont fitted;
        };
        mutable FontFit fit;
    };
    struct BoundMenu {
        MenuItem* item;
        QAction* action;
    };

    // The window opens maximised: it takes the screen's available size, and the model is laid out for it,
    // before anything is shown, so that the controls are placed, measured and filled once at their size
    // rather than first at the design's. A window manager's own size for it comes as a resize later.
    void TakeScreenSize();
    void Event(const std::function<void()>& handler);
    void BuildControls();
    void BuildMenus();
    QWidget* ParentOf(const Control& c) const;
    // The background's colours and font.
    void PushBackground();
    void PushControl(const Bound& b);
    // The control a focused widget belongs to (a combo box for its line edit), nullptr for none.
    QWidget* ControlOf(QWidget* focus) const;
    // Shows the model after a handler, and in the middle of one: the focus, the widgets, what a screen
    // reader is told.
    void Present();
    void Tick();

    WindowEvents& m_model;
    QLabel* m_caption = nullptr;
    QMenuBar* m_menuBar = nullptr;
    ClientArea* m_client = nullptr;
    PictureWidget* m_picture = nullptr;
    PictureWindowView* m_fullSize = nullptr;
    FocusFrame* m_focusFrame = nullptr;
    Announcer* m_announcer = nullptr;
    AltTapCopies m_altTapCopies;
    SpokenState m_spoken;
    uint32_t m_fullSizeShows = 0;
    std::vector<Bound> m_bound;
    std::vector<BoundMenu> m_menus;
    std::vector<std::pair<MenuItem*, QMenu*>> m_submenus;
    QPointer<QMenu> m_popup;
    QTimer m_timer1;
    QTimer m_timer2;
    QFont m_captionFont, m_menuFont; // at their own size, before the text scale
    float m_textScale = 1;           // the one they are shown at
    int m_heldTicks = 0;             // ticks that came while a handler (or its modal box) was running
    bool m_inEvent = false;
};

// The display service of the program: forwards to the main window once it exists.
class WindowDisplay : public Display {
  public:
    void SetTarget(MainWindowView* target) { m_target = target; }
    void ShowNow() override {
        if (m_target) m_target->ShowNow();
    }

  private:
    MainWindowView* m_target = nullptr;
};

} // namespace izpit
