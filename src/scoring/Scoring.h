// The weighted percentage of success and the grade word.
#pragma once

namespace izpit {

class Test_Nach;

// silent: called by the results writer (no message 25).
void Evaluate(Test_Nach& w, bool silent);
void ShowGrade(Test_Nach& w);
void ResetGradeBase(Test_Nach& w);
// The percentage as the score box shows it: sign slot and "%".
void ShowPercent(Test_Nach& w);

} // namespace izpit
