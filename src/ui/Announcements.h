// What a screen reader is told when the window changes without the pupil's focus on the change: the
// question that is now shown, a text put in the help box (help, explanations), the result of an
// evaluation, the last minute of the time allowed.
#pragma once

#include <QString>
#include <vector>

namespace izpit {

class Test_Nach;

// The part of the window that a seeing pupil notices changing.
struct SpokenState {
    QString counter;  // "№2/2/22"
    QString question; // the question text
    QString help;     // the text of the help, explanation and argument box
    QString percent;  // "50%", empty until an evaluation
    QString grade;
    int secondsLeft = 0; // of the time allowed for the test or the question
    bool clockRunning = false;
    bool operator==(const SpokenState&) const = default;
};

SpokenState SpokenStateOf(const Test_Nach& w);

struct SpokenChange {
    bool newQuestion = false;           // the focus goes to the question, which is then read
    bool helpShown = false;             // the focus goes to the help box, whose new text is then read
    std::vector<QString> announcements; // read out wherever the focus is
};

// What changed from `before` to `now` that is to be read out.
SpokenChange WhatToSay(const SpokenState& before, const SpokenState& now);

// "Въпрос 2 от 22" for the counter "№2/2/22"; empty for a counter that shows no question.
QString SpokenCounter(const QString& counter);

inline constexpr int kLastMinuteSeconds = 60;

} // namespace izpit
