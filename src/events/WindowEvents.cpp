// The window's event entry points: each runs its handler at the dispatch boundary and calls down
// into the subsystems.
#include "events/WindowEvents.h"

#include "events/CommandButtons.h"

#include "run/Ending.h"
#include "run/Navigation.h"
#include "startup/Startup.h"
#include "timing/SecondTick.h"
#include "ui/ColourDialog.h"
#include "ui/HelpMenus.h"
#include "ui/InputGuards.h"
#include "ui/Layout.h"
#include "ui/PictureViewer.h"
#include "ui/RevealEffect.h"

namespace izpit {

// Forwards each window event to a free function that works on the window itself, wrapped in a
// lambda that runs through Dispatch. Event arguments the handler needs are captured by value, and
// the others are dropped at this point. State that a handler needs but is not passed, such as the
// client size, is stored in the window first. Two events also check that their timer or menu item
// is enabled before they go on.
void WindowEvents::Form_Load() {
    Dispatch([this] { LoadMainWindow(*this); });
}

void WindowEvents::mnuKrajtest_Click() {
    // The izpit:: prefix picks the namespace's function; an unqualified name would be looked up in
    // the class first.
    Dispatch([this] { izpit::mnuKrajtest(*this); });
}

void WindowEvents::Form_Resize(float width, float height) {
    Dispatch([this, width, height] {
        // The new size must be stored before ApplyLayout, which is given only the window and no
        // measurements.
        clientWidth = width;
        clientHeight = height;
        ApplyLayout(*this);
    });
}

void WindowEvents::Form_KeyDown(int keyCode, int /*shift*/) {
    Dispatch([this, keyCode] { GuardKeyDown(*this, keyCode); });
}

void WindowEvents::Form_MouseDown(int button, int /*shift*/, float x, float y) {
    Dispatch([this, button, x, y] { BackgroundMouseDown(*this, button, x, y); });
}

void WindowEvents::Text_otg_MouseDown(int index, int button, int /*shift*/, float /*x*/, float /*y*/) {
    Dispatch([this, index, button] { GuardTextMouseDown(*this, index, button); });
}

void WindowEvents::cmdTest_Click(int index) {
    Dispatch([this, index] { DispatchCommand(*this, index); });
}

void WindowEvents::Otgowor_E_Click(int d) {
    Dispatch([this, d] { OptionClick(*this, d); });
}

void WindowEvents::Otgowor_M_Click(int d) {
    Dispatch([this, d] { CheckClick(*this, d); });
}

void WindowEvents::Timer1_Timer() {
    Dispatch([this] {
        // The test runs inside the dispatched lambda, so a tick that arrives after the timer was
        // switched off is dropped.
        if (Timer1.enabled) Timer1Tick(*this);
    });
}

void WindowEvents::Timer2_Timer() {
    Dispatch([this] { RevealTick(*this); });
}

void WindowEvents::Picture_T_Click() {
    Dispatch([this] { OpenFullSizePicture(*this); });
}

void WindowEvents::HScroll_T_Change() {
    // Both scroll bars lead to the same repaint, and neither passes its new position.
    Dispatch([this] { PaintViewer(*this); });
}

void WindowEvents::VScroll_T_Change() {
    Dispatch([this] { PaintViewer(*this); });
}

void WindowEvents::mnu_help_dopuln_wypros_Click() {
    // Table and number belong together in these three events: Text_wyp with 2, Distrak with 3,
    // Text_Opis with 4.
    Dispatch([this] { ShowQuestionHelp(*this, tables::Text_wyp, 2); });
}

void WindowEvents::mnu_Test_Dis_OtgoworiN_Click() {
    Dispatch([this] { ShowQuestionHelp(*this, tables::Distrak, 3); });
}

void WindowEvents::mnu_help_dopuln_pomoshN_Click() {
    Dispatch([this] { ShowQuestionHelp(*this, tables::Text_Opis, 4); });
}

void WindowEvents::mnu_cwiat_fint_Click() {
    Dispatch([this] {
        // A click that arrives while the item is disabled opens nothing.
        if (mnu_cwiat_fint.enabled) OpenColourDialog(*this);
    });
}

void WindowEvents::mnu_help_Za_Test_Click() {
    Dispatch([this] { ShowGeneralHelp(*this); });
}

void WindowEvents::mnu_Revim_na_Test_Click() {
    Dispatch([this] { ShowRegime(*this); });
}

void WindowEvents::mnu_Test_Dis_Otgowori0_Click() {
    // The list events use the same three tables as the question help, but with 0 as the last
    // argument.
    Dispatch([this] { ShowHelpList(*this, tables::Distrak, 0); });
}

void WindowEvents::mnu_help_Ochakw_rez_Click() {
    Dispatch([this] { ShowHelpList(*this, tables::Text_wyp, 0); });
}

void WindowEvents::mnu_help_dopuln_pomosh_Click() {
    Dispatch([this] { ShowHelpList(*this, tables::Text_Opis, 0); });
}

} // namespace izpit
