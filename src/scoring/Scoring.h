// The weighted percentage of success and the grade word.
#pragma once

#include <QString>

namespace izpit {

struct RunRecord;
class Test_Nach;

// silent: called by the results writer (no message 25).
void Evaluate(Test_Nach& w, bool silent);
void ShowGrade(Test_Nach& w);
void ResetGradeBase(Test_Nach& w);
// The percentage as the score box shows it: sign slot and "%".
void ShowPercent(Test_Nach& w);
QString PercentText(const RunRecord& run);
// The grade word of the percentage on the run's grade scale.
QString GradeText(const RunRecord& run);
// The last evaluation, at the end of the run: silent, its percentage and grade in the score boxes.
void FinalScore(Test_Nach& w);

} // namespace izpit
