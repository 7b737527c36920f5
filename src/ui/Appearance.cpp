// Applying the appearance table.
#include "ui/Appearance.h"

#include "common/Numbers.h"
#include "model/Test_Nach.h"

namespace izpit {
namespace {

void CaptureColor(Test_Nach& w, int row, Color c) {
    const qint64 value = c;
    w.content.SetAppearanceRow(row, QString::number(value));
    w.content.SetAppearanceRow(row + 1, QString::number(value % 256));
    w.content.SetAppearanceRow(row + 2, QString::number((value / 256) % 256));
    w.content.SetAppearanceRow(row + 3, QString::number((value / 65536) % 256));
}

Color ColorRow(const Test_Nach& w, int row) {
    return ToInt32(LeadingNumber(w.content.Row(tables::List_font, 1, row)));
}

} // namespace

void CaptureAppearance(Test_Nach& w) {
    CaptureColor(w, 3, w.backColor);
    CaptureColor(w, 7, w.Text_otg(0).backColor);
    CaptureColor(w, 11, w.Text_otg(0).foreColor);
    CaptureColor(w, 15, w.cmdTest(0).backColor);
    ApplyAppearance(w);
}

void ApplyAppearance(Test_Nach& w) {
    const Color window = ColorRow(w, 3);
    w.backColor = window;
    w.Frame(1).backColor = window;
    w.Frame(2).backColor = window;
    w.Picture_T.backColor = window;
    const Color boxBack = ColorRow(w, 7);
    const Color boxText = ColorRow(w, 11);
    const float size = static_cast<float>(LeadingNumber(w.content.Row(tables::List_font, 1, 2)));
    const QString fontName = w.content.Row(tables::List_font, 1, 1);
    for (int i = 0; i <= w.run.ControlBounds[BoundText_otg]; ++i) {
        TextBox& t = w.Text_otg(i);
        t.backColor = boxBack;
        t.foreColor = boxText;
        t.font.size = size;
        if (!fontName.isEmpty()) t.font.name = fontName;
    }
    const Color button = ColorRow(w, 15);
    for (int i = 0; i <= w.run.ControlBounds[BoundCmdTest]; ++i)
        w.cmdTest(i).backColor = button;
}

} // namespace izpit
