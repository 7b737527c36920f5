// The state of the answers of the question on display, below navigation, scoring and explanations.
#pragma once

#include <QString>

namespace izpit {

class Test_Nach;

inline constexpr const char* kUnanswered = "000000";
bool IsUnanswered(const Test_Nach& w, int question);
// The answer controls of the question on display, the "?" button and the argument box: read-only,
// or open again.
void LockAnswers(Test_Nach& w);
void UnlockAnswers(Test_Nach& w);
// Sets the answer controls from the stored answer of the question on display.
void RestoreAnswers(Test_Nach& w);
void ClearScoreBoxes(Test_Nach& w);
// Copies the argument box into row 7 of the question's answers list when the question asks for one.
// Explanations appended to the box after the separator line are not part of the pupil's argument.
void StoreArgument(Test_Nach& w);
inline constexpr const char* kExplanationSeparator = "\r\n==========\r\n";
QString ArgumentOf(const QString& box);

} // namespace izpit
