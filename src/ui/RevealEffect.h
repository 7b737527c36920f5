// Revealing an explanation picture cell by cell, in the order of one of the effect tables.
#pragma once

namespace izpit {

class Test_Nach;

void StartReveal(Test_Nach& w);
void RevealTick(Test_Nach& w);
void PaintRevealCell(Test_Nach& w, int step);

} // namespace izpit
