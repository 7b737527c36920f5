// Applying the appearance table.
#include "ui/Appearance.h"

#include "common/Numbers.h"
#include "model/AppearanceTable.h"
#include "model/Test_Nach.h"

#include <cmath>

namespace izpit {
namespace {

using namespace appearance;

void CaptureColor(Test_Nach& w, ColourTarget target, Color c) {
    const qint64 value = c;
    w.content.SetAppearanceRow(ColourRow(target), QString::number(value));
    w.content.SetAppearanceRow(ComponentRow(target, 0), QString::number(value % 256));
    w.content.SetAppearanceRow(ComponentRow(target, 1), QString::number((value / 256) % 256));
    w.content.SetAppearanceRow(ComponentRow(target, 2), QString::number((value / 65536) % 256));
}

Color ColourOf(const Test_Nach& w, ColourTarget target) {
    return ToInt32(LeadingNumber(w.content.Row(tables::List_font, 1, ColourRow(target))));
}

constexpr float kDesignTextSize = 12; // the text boxes' design size

// Every other text the pupil reads grows and shrinks with the text boxes: each takes its design size
// (a whole number of quarter points) in the proportion of the chosen size to the design's.
void ScaleOtherTexts(Test_Nach& w, float scale) {
    const auto rescale = [&w, scale](Control& c) {
        const float design = std::round(c.font.size / w.textScale * 4) / 4;
        c.font.size = design * scale;
    };
    for (int i = 0; i <= w.run.ControlBounds[BoundText_Dru]; ++i)
        rescale(w.Text_Dru(i));
    for (int i = 0; i <= w.run.ControlBounds[BoundKlas]; ++i)
        rescale(w.klas(i));
    for (int i = 0; i <= w.run.ControlBounds[BoundCmdTest]; ++i)
        rescale(w.cmdTest(i));
    rescale(w.Label1(0)); // the clock; the other labels show no text
    w.textScale = scale;
}

} // namespace

void CaptureAppearance(Test_Nach& w) {
    CaptureColor(w, WindowColour, w.backColor);
    CaptureColor(w, BoxBackColour, w.Text_otg(0).backColor);
    CaptureColor(w, BoxTextColour, w.Text_otg(0).foreColor);
    CaptureColor(w, ButtonColour, w.cmdTest(EnterButton).backColor);
    ApplyAppearance(w);
}

void ApplyAppearance(Test_Nach& w) {
    const Color window = ColourOf(w, WindowColour);
    w.backColor = window;
    w.Frame(1).backColor = window;
    w.Frame(2).backColor = window;
    w.Picture_T.backColor = window;
    const Color boxBack = ColourOf(w, BoxBackColour);
    const Color boxText = ColourOf(w, BoxTextColour);
    const float size = static_cast<float>(LeadingNumber(w.content.Row(tables::List_font, 1, kFontSizeRow)));
    const QString fontName = w.content.Row(tables::List_font, 1, kFontNameRow);
    for (int i = 0; i <= w.run.ControlBounds[BoundText_otg]; ++i) {
        TextBox& t = w.Text_otg(i);
        t.backColor = boxBack;
        t.foreColor = boxText;
        t.font.size = size;
        if (!fontName.isEmpty()) t.font.name = fontName;
    }
    if (size > 0) ScaleOtherTexts(w, size / kDesignTextSize);
    const Color button = ColourOf(w, ButtonColour);
    for (int i = 0; i <= w.run.ControlBounds[BoundCmdTest]; ++i)
        w.cmdTest(i).backColor = button;
}

} // namespace izpit
