// The "?" button: one wrong answer struck out, at a cost to the question's credit.
#pragma once

namespace izpit {

class Test_Nach;

// The display position of the answer to strike out: from Current mod AnswerCount forward, with
// wrap-around, the first answer the key marks wrong; 0 when every answer is correct.
int EliminatedPosition(const Test_Nach& w);
void EliminateWrongAnswer(Test_Nach& w);

} // namespace izpit
