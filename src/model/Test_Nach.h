// The main window model: its controls in their design state, the run record, the content and the services.
#pragma once

#include "common/Version.h"
#include "content/ContentBundle.h"
#include "model/Controls.h"
#include "model/Cwiat.h"
#include "model/RunRecord.h"
#include "platform/Services.h"

#include <functional>

namespace izpit {

// The command buttons cmdTest(0)..cmdTest(5).
enum CommandButtonIndex : int {
    EnterButton = 0,    // "Въведи": registration, then the Help menu
    EvaluateButton = 1, // "Оцени"
    ExplainButton = 2,  // "Обясни"
    PreviousButton = 3,
    NextButton = 4,
    EliminateButton = 5 // "?": removes a wrong answer
};

// The bar shapes Shape_Lenta(0)..Shape_Lenta(6).
enum BarShapeIndex : int {
    TimeLeftShape = 0,
    TimeUsedShape = 1,
    WrongShape = 2,     // the answers bar: wrong answers (red)
    CorrectShape = 3,   // correct answers (green)
    RemainingShape = 4, // still to answer (white)
    CloseRestShape = 5, // the closing bar: what is still to be written
    CloseDoneShape = 6
};

inline constexpr float kDesignClientWidth = 11880;
inline constexpr float kDesignClientHeight = 8310;

class Test_Nach {
  public:
    Test_Nach(ContentBundle& content, Services& services);
    Test_Nach(const Test_Nach&) = delete;
    Test_Nach& operator=(const Test_Nach&) = delete;

    // Window properties.
    QString caption;
    Color backColor = Rgb(65, 0, 0);
    Color foreColor = Rgb(224, 224, 224);
    Color fillColor = Rgb(192, 192, 192);
    FontSpec font;
    // The size of every text the pupil reads beside the text boxes (fields, buttons, the clock, the
    // menus and the caption), as a share of its design size: the chosen size of the text boxes ÷ their
    // design 12 points. Kept by the appearance (ui/Appearance.cpp).
    float textScale = 1;
    Pointer pointer = Pointer::Arrow;
    bool keyPreview = false;
    float clientWidth = kDesignClientWidth; // the client area in twips
    float clientHeight = kDesignClientHeight;

    // Controls.
    ControlArray<TextBox, 0, 7> Text_otg;
    ControlArray<OptionButton, 1, 6> Otgowor_E;
    ControlArray<CheckBox, 1, 6> Otgowor_M;
    ControlArray<FrameBox, 1, 2> Frame;
    ControlArray<CommandButton, 0, 5> cmdTest;
    ControlArray<TextBox, 0, 4> Text_Dru;
    ControlArray<ComboBox, 0, 1> klas;
    ControlArray<Label, 0, 3> Label1;
    ControlArray<Shape, 0, 6> Shape_Lenta;
    PictureBox Picture_T;
    ScrollBar HScroll_T;
    ScrollBar VScroll_T;
    ListBox List_font;
    Timer Timer1;
    Timer Timer2;

    // The full-size picture window (the window of the store Test_GraO); its display area is the
    // content's Grafika(0) of that store.
    struct PictureWindow {
        QString caption = QStringLiteral("Максимален размер на графиката");
        Color backColor = Rgb(134, 0, 0);
        bool visible = false;
        float width = 0, height = 0; // twips
        uint32_t shows = 0;          // counts the showings, so that the binding knows when to show it again
    };
    PictureWindow Test_GraO;
    // The colour and font dialog; its own events run while it is open, inside mnu_cwiat_fint_Click.
    Cwiat cwiat;

    // Menus, in menu-bar order.
    MenuItem mnuKrajtest, mnu_cwiat_fint, mnu_help, mnu_awtori;
    MenuItem mnu_help_Za_Test, mnu_Revim_na_Test, mnu_Test_Dis_Otgowori0, mnu_help_Ochakw_rez,
        mnu_help_dopuln_pomosh, mnu_help_dopuln_wypros, mnu_Test_Dis_OtgoworiN, mnu_help_dopuln_pomoshN;
    MenuItem awtor_T, awtor_P;
    std::vector<MenuItem*> MenuBar() { return {&mnuKrajtest, &mnu_cwiat_fint, &mnu_help, &mnu_awtori}; }

    // The control that has the focus (its object name), as the binding last reported it.
    QString focusedControl;
    // A pop-up menu the binding is to show at a place of the client area (twips), once.
    struct PopupRequest {
        MenuItem* menu = nullptr;
        float x = 0, y = 0;
        bool atCursor = false; // at the mouse pointer rather than at (x, y)
    };
    PopupRequest pendingPopup;
    void PopupMenu(MenuItem& menu, float x, float y) { pendingPopup = {&menu, x, y, false}; }
    void PopupMenuAtCursor(MenuItem& menu) { pendingPopup = {&menu, 0, 0, true}; }

    RunRecord run;
    ContentBundle& content;
    Services& services;

    // Runs a handler at the event boundary: nothing runs once the program has ended, and an end inside
    // the handler unwinds to here. The window's events (events/WindowEvents.h) all enter through it.
    void Dispatch(const std::function<void()>& handler);

    // Ends the program at once: the marker is closed with its line (unless it was deleted), the event
    // loop is told to quit and the running handler unwinds to the dispatch boundary.
    [[noreturn]] void EndProgram();
    bool Ended() const { return m_ended; }

    // Bumped after every dispatched event, so that the binding knows when to copy the model out.
    uint64_t Revision() const { return m_revision; }

  private:
    bool m_ended = false;
    uint64_t m_revision = 0;
};

} // namespace izpit
