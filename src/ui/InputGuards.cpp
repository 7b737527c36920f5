// Guards against carrying texts out of the window.
#include "ui/InputGuards.h"

#include "model/Test_Nach.h"

namespace izpit {
namespace {

void CutSelection(const QString& text, int& selStart, int& selLength) {
    selLength = selStart < text.size() ? 1 : 0;
}

} // namespace

void CutFocusedSelection(Test_Nach& w) {
    const QString& name = w.focusedControl;
    for (auto& t : w.Text_otg)
        if (t.ObjectName() == name) return CutSelection(t.text, t.selStart, t.selLength);
    for (auto& t : w.Text_Dru)
        if (t.ObjectName() == name) return CutSelection(t.text, t.selStart, t.selLength);
    for (auto& c : w.klas)
        if (c.ObjectName() == name) return CutSelection(c.text, c.selStart, c.selLength);
}

void GuardKeyDown(Test_Nach& w, int keyCode) {
    if (w.run.settings.CopyAllowed() || keyCode != kKeyCtrl) return;
    CutFocusedSelection(w);
    w.services.clipboard.Clear();
}

void GuardTextMouseDown(Test_Nach& w, int index, int button) {
    if (w.run.settings.CopyAllowed() || button > kButtonRight) return;
    if (w.Text_otg(index).selLength > 1) CutFocusedSelection(w);
    if (button == kButtonRight) w.services.clipboard.Clear();
}

void BackgroundMouseDown(Test_Nach& w, int button, float x, float y) {
    if (button != kButtonRight) return;
    w.PopupMenu(w.mnu_help, x, y);
    w.services.clipboard.Clear();
}

} // namespace izpit
