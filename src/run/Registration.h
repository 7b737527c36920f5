// Registration of the pupil and the start of the run.
#pragma once

#include <QString>

namespace izpit {

class Test_Nach;

// Starts the run once the form is complete and the test's pictures are whole.
void Register(Test_Nach& w);
// The refusal when the picture of a question is not the one packed.
QString DamagedPictureText(int question);
// Resets the run record for the run and draws the orders.
void Poema_Nastrojki(Test_Nach& w);
// 0 when every text box and combo box of the window holds a text; 1 when the last empty one found is
// a combo box, 2 when it is a text box.
int FormCheck(const Test_Nach& w);

inline constexpr const char* kAnonymous = "Анонимен";

} // namespace izpit
