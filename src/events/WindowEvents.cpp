// The window's event entry points: each runs its handler at the dispatch boundary and calls down
// into the subsystems.
#include "model/Test_Nach.h"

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

void Test_Nach::Form_Load() {
    Dispatch([this] { LoadMainWindow(*this); });
}

void Test_Nach::mnuKrajtest_Click() {
    Dispatch([this] { izpit::mnuKrajtest(*this); });
}

void Test_Nach::Form_Resize(float width, float height) {
    Dispatch([this, width, height] {
        clientWidth = width;
        clientHeight = height;
        ApplyLayout(*this);
    });
}

void Test_Nach::Form_KeyDown(int keyCode, int /*shift*/) {
    Dispatch([this, keyCode] { GuardKeyDown(*this, keyCode); });
}

void Test_Nach::Form_MouseDown(int button, int /*shift*/, float x, float y) {
    Dispatch([this, button, x, y] { BackgroundMouseDown(*this, button, x, y); });
}

void Test_Nach::Text_otg_MouseDown(int index, int button, int /*shift*/, float /*x*/, float /*y*/) {
    Dispatch([this, index, button] { GuardTextMouseDown(*this, index, button); });
}

void Test_Nach::cmdTest_Click(int index) {
    Dispatch([this, index] { DispatchCommand(*this, index); });
}

void Test_Nach::Otgowor_E_Click(int d) {
    Dispatch([this, d] { OptionClick(*this, d); });
}

void Test_Nach::Otgowor_M_Click(int d) {
    Dispatch([this, d] { CheckClick(*this, d); });
}

void Test_Nach::Timer1_Timer() {
    Dispatch([this] {
        if (Timer1.enabled) Timer1Tick(*this);
    });
}

void Test_Nach::Timer2_Timer() {
    Dispatch([this] { RevealTick(*this); });
}

void Test_Nach::Picture_T_Click() {
    Dispatch([this] { OpenFullSizePicture(*this); });
}

void Test_Nach::HScroll_T_Change() {
    Dispatch([this] { PaintViewer(*this); });
}

void Test_Nach::VScroll_T_Change() {
    Dispatch([this] { PaintViewer(*this); });
}

void Test_Nach::mnu_help_dopuln_wypros_Click() {
    Dispatch([this] { ShowQuestionHelp(*this, tables::Text_wyp, 2); });
}

void Test_Nach::mnu_Test_Dis_OtgoworiN_Click() {
    Dispatch([this] { ShowQuestionHelp(*this, tables::Distrak, 3); });
}

void Test_Nach::mnu_help_dopuln_pomoshN_Click() {
    Dispatch([this] { ShowQuestionHelp(*this, tables::Text_Opis, 4); });
}

void Test_Nach::mnu_cwiat_fint_Click() {
    Dispatch([this] {
        if (mnu_cwiat_fint.enabled) OpenColourDialog(*this);
    });
}

void Test_Nach::mnu_help_Za_Test_Click() {
    Dispatch([this] { ShowGeneralHelp(*this); });
}

void Test_Nach::mnu_Revim_na_Test_Click() {
    Dispatch([this] { ShowRegime(*this); });
}

void Test_Nach::mnu_Test_Dis_Otgowori0_Click() {
    Dispatch([this] { ShowHelpList(*this, tables::Distrak, 0); });
}

void Test_Nach::mnu_help_Ochakw_rez_Click() {
    Dispatch([this] { ShowHelpList(*this, tables::Text_wyp, 0); });
}

void Test_Nach::mnu_help_dopuln_pomosh_Click() {
    Dispatch([this] { ShowHelpList(*this, tables::Text_Opis, 0); });
}

} // namespace izpit
