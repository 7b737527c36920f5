// Proportional layout: the ratios of every managed control to the client area, and the bar geometry.
#pragma once

namespace izpit {

class Test_Nach;
struct Control;

inline constexpr int kLayoutSlots = 49; // slots 0..48
inline constexpr int kTimeBarLayoutRow = 42;

// The control of a layout slot, in the order capture and resize visit them.
Control& LayoutControl(Test_Nach& w, int slot);

void CaptureLayout(Test_Nach& w);
// Moves every managed control to its captured proportions of the current client area; nothing
// before the capture.
void ApplyLayout(Test_Nach& w);

} // namespace izpit
