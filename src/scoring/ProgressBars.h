// The answers bar, the time bar and the closing bar.
#pragma once

namespace izpit {

class Test_Nach;

void AdvanceAnswerBar(Test_Nach& w);
void ResetTimeBar(Test_Nach& w);
void StepTimeBar(Test_Nach& w);
void StepCloseBar(Test_Nach& w);

} // namespace izpit
