// Proportional layout.
#include "ui/Layout.h"

#include "common/Numbers.h"
#include "model/Test_Nach.h"

#include <cmath>

namespace izpit {

// Keeps the window's controls in proportion to its client area. CaptureLayout stores for each slot
// the client size divided by the control's place and size, and ApplyLayout divides the new client
// size by those ratios to move the controls. LayoutControl is the single mapping from slot to
// control, so both passes must use the same numbering. The bars also change during the run, so
// their current measures are kept in BarState and scaled separately after the controls are moved.
Control& LayoutControl(Test_Nach& w, int slot) {
    if (slot <= 7) return w.Text_otg(slot);
    if (slot <= 13) return w.cmdTest(slot - 8);
    // These arrays are used from index 1: slot 14 is Otgowor_E(1) and slot 19 is Otgowor_E(6);
    // slots 20 to 25 map to Otgowor_M in the same way.
    if (slot <= 19) return w.Otgowor_E(slot - 13);
    if (slot <= 25) return w.Otgowor_M(slot - 19);
    if (slot <= 29) return w.Label1(slot - 26);
    if (slot <= 34) return w.Text_Dru(slot - 30);
    if (slot <= 36) return w.klas(slot - 35);
    if (slot <= 38) return w.Frame(slot - 36);
    if (slot == 39) return w.Picture_T;
    if (slot == 40) return w.HScroll_T;
    if (slot == 41) return w.VScroll_T;
    // Every slot above 41 ends here, so callers must stay below kLayoutSlots.
    return w.Shape_Lenta(slot - kShapeLayoutSlot);
}

namespace {

void CaptureSlot(Test_Nach& w, int slot) {
    const Control& c = LayoutControl(w, slot);
    // In a client area 800 wide, a left edge at 200 gives the ratio 4; at a width of 1000 the
    // control then goes to 250.
    w.run.LayoutRatios[slot] = {w.clientWidth / c.left, w.clientHeight / c.top, w.clientWidth / c.width,
                                w.clientHeight / c.height};
}

void CaptureBars(Test_Nach& w) {
    // Dividing the client size by a ratio gives back the captured measure, so the shape slots must
    // be captured before this runs.
    const auto& r = w.run.LayoutRatios;
    const float cw = w.clientWidth, ch = w.clientHeight;
    BarState& b = w.run.bars;
    b.CorrectDrawn = 0;
    b.RedTop = ch / r[ShapeLayoutSlot(WrongShape)].top;
    b.GreenTop = ch / r[ShapeLayoutSlot(CorrectShape)].top;
    b.WhiteTop = ch / r[ShapeLayoutSlot(RemainingShape)].top;
    b.RedHeight = ch / r[ShapeLayoutSlot(WrongShape)].height;
    b.GreenHeight = ch / r[ShapeLayoutSlot(CorrectShape)].height;
    b.WhiteHeight = ch / r[ShapeLayoutSlot(RemainingShape)].height;
    // One question's share of the remaining bar; TimeStep and CloseStep are likewise the share of
    // one second of the time limit.
    b.AnswerStep = WholeTwipsDivided(b.WhiteHeight, w.run.QuestionCount);
    b.TimeLeftTop = ch / r[ShapeLayoutSlot(TimeLeftShape)].top;
    b.TimeUsedTop = ch / r[ShapeLayoutSlot(TimeUsedShape)].top;
    b.TimeLeftHeight = ch / r[ShapeLayoutSlot(TimeLeftShape)].height;
    b.TimeUsedHeight = ch / r[ShapeLayoutSlot(TimeUsedShape)].height;
    b.TimeBarTicks = 0;
    b.TimeStep = WholeTwipsDivided(b.TimeLeftHeight, w.run.TimeLimitSeconds);
    b.CloseLeft = cw / r[ShapeLayoutSlot(CloseRestShape)].left;
    b.CloseDoneLeft = cw / r[ShapeLayoutSlot(CloseDoneShape)].left;
    b.CloseRestWidth = cw / r[ShapeLayoutSlot(CloseRestShape)].width;
    b.CloseDoneWidth = cw / r[ShapeLayoutSlot(CloseDoneShape)].width;
    b.CloseTicks = 0;
    b.CloseStep = WholeTwipsDivided(b.CloseRestWidth, w.run.TimeLimitSeconds);
    // The size these measures belong to, from which ScaleBars works out its factors.
    b.ClientWidth = cw;
    b.ClientHeight = ch;
}

// The bars keep what they show when the window changes size: their places and steps are scaled from
// the client size they were in to the new one, and the shapes take them (after the layout put the
// shapes back at their captured places).
void ScaleBars(Test_Nach& w) {
    BarState& b = w.run.bars;
    if (b.ClientWidth <= 0 || b.ClientHeight <= 0) return;
    const float sx = w.clientWidth / b.ClientWidth, sy = w.clientHeight / b.ClientHeight;
    // Only lengths are scaled; the tick and answer counts in BarState do not depend on the
    // window's size.
    for (float* v : {&b.RedTop, &b.GreenTop, &b.WhiteTop, &b.RedHeight, &b.GreenHeight, &b.WhiteHeight,
                     &b.AnswerStep, &b.TimeLeftTop, &b.TimeUsedTop, &b.TimeLeftHeight, &b.TimeUsedHeight,
                     &b.TimeStep})
        *v *= sy;
    for (float* v : {&b.CloseLeft, &b.CloseDoneLeft, &b.CloseRestWidth, &b.CloseDoneWidth, &b.CloseStep})
        *v *= sx;
    // The new size becomes the base of the next resize. Going from 600 to 900 and then to 1200
    // must scale by 1.5 and then by 1.33; with the old base the second factor would be 2.
    b.ClientWidth = w.clientWidth;
    b.ClientHeight = w.clientHeight;
    Shape& red = w.Shape_Lenta(2);
    Shape& green = w.Shape_Lenta(3);
    red.top = b.RedTop;
    red.height = b.RedHeight;
    green.top = b.GreenTop;
    green.height = b.GreenHeight;
    if (b.WhiteHeight >= 0) w.Shape_Lenta(4).height = b.WhiteHeight;
    w.Shape_Lenta(0).height = b.TimeLeftHeight;
    w.Shape_Lenta(1).top = b.TimeUsedTop;
    w.Shape_Lenta(1).height = b.TimeUsedHeight;
    w.Shape_Lenta(5).left = b.CloseLeft;
    w.Shape_Lenta(5).width = b.CloseRestWidth;
    w.Shape_Lenta(6).width = b.CloseDoneWidth;
}

} // namespace

void CaptureLayout(Test_Nach& w) {
    for (int slot = 0; slot <= 7; ++slot)
        CaptureSlot(w, slot);
    if (w.run.settings.OptionButtons())
        w.Frame(2).visible = false;
    else
        w.Frame(1).visible = false;
    const float ch = w.clientHeight;
    // Box 7 moves up over unused answer boxes: with 5 answers it starts at the top of box 6, with
    // fewer at the top of box 5, and it takes the heights of boxes 6 and 7 together. Only the
    // ratios change here; the box itself moves at the next ApplyLayout. This must follow the
    // capture of slot 7, which would overwrite it.
    if (w.run.AnswerCount < 6) {
        const float top = w.run.AnswerCount == 5 ? w.Text_otg(6).top : w.Text_otg(5).top;
        w.run.LayoutRatios[7].top = ch / top;
        w.run.LayoutRatios[7].height = ch / (w.Text_otg(6).height + w.Text_otg(7).height);
    }
    for (int slot = 8; slot < kLayoutSlots; ++slot)
        CaptureSlot(w, slot);
    w.run.LayoutRow = kTimeBarLayoutRow;
    CaptureBars(w);
}

void ApplyLayout(Test_Nach& w) {
    // LayoutRow is set by CaptureLayout; until then there are no ratios to divide by, and a resize
    // leaves the controls where they are.
    if (w.run.LayoutRow == 0) return;
    const float cw = w.clientWidth, ch = w.clientHeight;
    for (int slot = 0; slot < kLayoutSlots; ++slot) {
        const LayoutRatio& r = w.run.LayoutRatios[slot];
        Control& c = LayoutControl(w, slot);
        const bool combo = slot == 35 || slot == 36; // a combo box's height follows its font
        c.Move(cw / r.left, ch / r.top, cw / r.width, combo ? c.height : ch / r.height);
    }
    ScaleBars(w);
}

} // namespace izpit
