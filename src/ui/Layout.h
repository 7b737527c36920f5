// Proportional layout: the ratios of every managed control to the client area, and the bar geometry.
#pragma once

namespace izpit {

class Test_Nach;
struct Control;

inline constexpr int kLayoutSlots = 49; // slots 0..48
// Shape_Lenta(i) (a BarShapeIndex) has the layout slot kShapeLayoutSlot + i.
inline constexpr int kShapeLayoutSlot = 42;
constexpr int ShapeLayoutSlot(int shape) {
    return kShapeLayoutSlot + shape;
}
// The row of the time bar's ratios: Shape_Lenta(0), then Shape_Lenta(1) after it.
inline constexpr int kTimeBarLayoutRow = kShapeLayoutSlot;

// The control of a layout slot, in the order capture and resize visit them.
Control& LayoutControl(Test_Nach& w, int slot);

void CaptureLayout(Test_Nach& w);
// Moves every managed control to its captured proportions of the current client area; nothing
// before the capture.
void ApplyLayout(Test_Nach& w);

} // namespace izpit
