// The main window with its event entry points: what the binding and the tests call when the pupil
// acts or a timer fires. Each event runs its handler at the window's dispatch boundary and calls down
// into the floors below; nothing below this floor calls an event.
#pragma once

#include "model/Test_Nach.h"

namespace izpit {

class WindowEvents : public Test_Nach {
  public:
    using Test_Nach::Test_Nach;

    void Form_Load();
    void mnuKrajtest_Click();
    void Form_Resize(float width, float height); // the client area in twips
    // Key codes are the platform's virtual-key codes (17 is Ctrl); shift is 1 Shift, 2 Ctrl, 4 Alt.
    void Form_KeyDown(int keyCode, int shift);
    // Buttons: 1 left, 2 right, 4 middle; positions in twips.
    void Form_MouseDown(int button, int shift, float x, float y);
    void Text_otg_MouseDown(int index, int button, int shift, float x, float y);
    void cmdTest_Click(int index);
    void Otgowor_E_Click(int d);
    void Otgowor_M_Click(int d);
    void Timer1_Timer();
    void Timer2_Timer();
    void Picture_T_Click();
    void HScroll_T_Change();
    void VScroll_T_Change();
    void mnu_help_dopuln_wypros_Click();
    void mnu_Test_Dis_OtgoworiN_Click();
    void mnu_help_dopuln_pomoshN_Click();
    void mnu_cwiat_fint_Click();
    void mnu_help_Za_Test_Click();
    void mnu_Revim_na_Test_Click();
    void mnu_Test_Dis_Otgowori0_Click();
    void mnu_help_Ochakw_rez_Click();
    void mnu_help_dopuln_pomosh_Click();
};

} // namespace izpit
