// The texts of the Help menu, written into the help area Text_otg(7).
#pragma once

#include "content/ContentBundle.h"

namespace izpit {

class Test_Nach;

// "Общи положения": a space, then every row of the general instructions on a line of its own.
void ShowGeneralHelp(Test_Nach& w);

// Selector 0: a space, then every row of list 0 of the family, each followed by a line break;
// selector k >= 1: row 0 of list k only.
void ShowHelpList(Test_Nach& w, TableRef family, int selector);

// "Описание режима на теста": the regime in plain words, composed from the settings.
void ShowRegime(Test_Nach& w);

// One of the three per-question items: row 0 of the question's list of the family, and the help
// recorded as used in position `helpPosition` of HelpUsed.
void ShowQuestionHelp(Test_Nach& w, TableRef family, int helpPosition);

} // namespace izpit
