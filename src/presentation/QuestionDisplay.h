// Showing the question at the current position: texts, labels, tooltips, counter, key and argument box.
#pragma once

#include <QString>

namespace izpit {

class ContentBundle;
class Settings;
class Test_Nach;

inline constexpr const char* kHelpHint =
    "Можете да получите чрез менюто Помощ допълнителна информация по въпроса";

void DisplayQuestion(Test_Nach& w);

// The five-character label in front of the answer at display position d for style `style` (setting 41).
QString AnswerLabel(int style, int d);

// Offers the per-question help of the question on display and records the offer in HelpUsed.
void HelpAvailability(Test_Nach& w);

// Mode 1 marks correct answers bold and chosen wrong ones underlined; mode 2 removes all marks.
void HighlightAnswers(Test_Nach& w, int mode);

// Whether the key row of a content question asks for a written argument under the regime.
bool QuestionAsksForArgument(const ContentBundle& content, const Settings& settings, int question);

} // namespace izpit
