// Guards against carrying texts out of the window.
#include "ui/InputGuards.h"

#include "model/Test_Nach.h"

namespace izpit {
namespace {

// A selection becomes the one character at its start (none at the end of the text). A caret alone
// stays a caret: there is nothing to copy, and a selection made on every Ctrl would be read out by a
// screen reader ("selected") each time its user presses Ctrl to silence it.
void CutSelection(const QString& text, int& selStart, int& selLength) {
    if (selLength > 0) selLength = selStart < text.size() ? 1 : 0;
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
