// The one-second clock of the run: time counts, the time label, the prompts, the test-time end, the hold.
#pragma once

namespace izpit {

class Test_Nach;

inline constexpr int kNoisePoints = 30000;
inline constexpr int kNoisePointWidth = 15;

void Timer1Tick(Test_Nach& w);
void ShowTimeLabel(Test_Nach& w);
void PenaltyHold(Test_Nach& w);
// 30000 points in the 16 text-mode colours over the client area, drawn at once, then cleared.
void NoiseEffect(Test_Nach& w);

} // namespace izpit
