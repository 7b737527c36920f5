// Revealing an explanation picture cell by cell.
#include "ui/RevealEffect.h"

#include "ui/PictureViewer.h"

#include "common/Numbers.h"
#include "model/Test_Nach.h"

namespace izpit {
namespace {

// Uncovers a picture as a 10 by 10 grid, one cell per timer tick, in the order a table gives for
// the chosen effect. StartReveal picks the effect and makes the first tick itself; later ticks
// advance EffectStep until step 100 stops Timer2, starts Timer1 and hands the picture back to the
// ordinary viewer.
constexpr int kLastStep = 100;
constexpr int kSlowestStep = 52; // the interval grows until this step, then shrinks
constexpr int kIntervalChange = 2;

void SetViewerEnabled(Test_Nach& w, bool enabled) {
    w.HScroll_T.enabled = enabled;
    w.VScroll_T.enabled = enabled;
    w.Picture_T.enabled = enabled;
}

// The cells cover the part of the picture the viewer can show: the smaller of the two sides.
float CellSize(float viewer, float picture) {
    return WholeTwipsDivided(picture >= viewer ? viewer : picture, 10);
}

} // namespace

void StartReveal(Test_Nach& w) {
    RunRecord& run = w.run;
    const int count = std::max<int>(run.EffectCount, 1);
    // Effects are numbered from 1, so a remainder of 0 stands for the last one: with count 5, step
    // 2 and offset 1, question 7 gives 15 % 5 = 0, hence effect 5, and question 8 gives effect 2.
    const int effect = (run.OrderStep * run.Counter(Current) + run.OrderOffset) % count;
    run.CurrentEffect = static_cast<int16_t>(effect == 0 ? count : effect);
    w.Picture_T.picture = nullptr;
    w.Picture_T.cells.clear();
    w.Timer1.enabled = false;
    // RevealTick returns at once while Timer2 is disabled, so this comes before the call below.
    w.Timer2.enabled = true;
    run.EffectStep = 0;
    RevealTick(w);
}

void RevealTick(Test_Nach& w) {
    if (!w.Timer2.enabled) return;
    RunRecord& run = w.run;
    w.cmdTest(NextButton).enabled = false;
    SetViewerEnabled(w, false);
    if (run.EffectStep > 0) PaintRevealCell(w, run.EffectStep);
    run.EffectStep += 1;
    // New steps 1 to 51 add 2 each, 102 in all; from step 52 on each tick takes 2 off.
    w.Timer2.interval += run.EffectStep < kSlowestStep ? kIntervalChange : -kIntervalChange;
}

void PaintRevealCell(Test_Nach& w, int step) {
    RunRecord& run = w.run;
    const ContentPicture* picture = w.content.Picture(PictureStore::Test_GraO, run.Counter(Current));
    if (picture) {
        const float cellWidth = CellSize(w.Picture_T.width, picture->width);
        const float cellHeight = CellSize(w.Picture_T.height, picture->height);
        for (int i = 0; i < 100; ++i) {
            if (static_cast<int>(LeadingNumber(w.content.Row(tables::Rev_Graf, run.CurrentEffect, i))) !=
                step)
                continue;
            // Cell 37 is column 7, row 3.
            const float c = static_cast<float>(i % 10), r = static_cast<float>(i / 10);
            w.Picture_T.cells.push_back({picture, cellWidth * c, cellHeight * r,
                                         w.VScroll_T.width + cellWidth * c,
                                         w.HScroll_T.height + cellHeight * r, cellWidth, cellHeight});
            break;
        }
    }
    // Outside the picture check, so the reveal also ends when there is no picture.
    if (step == kLastStep) {
        w.Timer2.enabled = false;
        w.Timer1.enabled = true;
        SetViewerEnabled(w, true);
        w.Picture_T.cells.clear();
        PrepareViewer(w);
        PaintViewer(w);
    }
}

} // namespace izpit
