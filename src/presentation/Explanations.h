// "Обясни": the explanation lines of the question on display, its picture and the marks on its answers.
#pragma once

namespace izpit {

class Test_Nach;

void ShowExplanations(Test_Nach& w);

} // namespace izpit
