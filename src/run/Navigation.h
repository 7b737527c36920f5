// Answering and moving between questions: the command-button dispatcher, answer clicks, next and previous.
#pragma once

#include <QString>

namespace izpit {

class Test_Nach;

void DispatchCommand(Test_Nach& w, int index);
void OptionClick(Test_Nach& w, int d);
void CheckClick(Test_Nach& w, int d);
void NextQuestion(Test_Nach& w);
void PreviousQuestion(Test_Nach& w);

void LockAnswers(Test_Nach& w);
void UnlockAnswers(Test_Nach& w);
void RestoreAnswers(Test_Nach& w);
void ClearScoreBoxes(Test_Nach& w);
// Copies the argument box into row 7 of the question's answers list when the question asks for one.
// Explanations appended to the box after the separator line are not part of the pupil's argument.
void StoreArgument(Test_Nach& w);
inline constexpr const char* kExplanationSeparator = "\r\n==========\r\n";
QString ArgumentOf(const QString& box);

inline constexpr const char* kUnanswered = "000000";
bool IsUnanswered(const Test_Nach& w, int question);

} // namespace izpit
