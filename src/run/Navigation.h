// Answering and moving between questions: answer clicks, next and previous.
#pragma once

namespace izpit {

class Test_Nach;

void OptionClick(Test_Nach& w, int d);
void CheckClick(Test_Nach& w, int d);
void NextQuestion(Test_Nach& w);
void PreviousQuestion(Test_Nach& w);

} // namespace izpit
