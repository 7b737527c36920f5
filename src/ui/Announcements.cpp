// What a screen reader is told when the window changes.
#include "ui/Announcements.h"

#include "model/Test_Nach.h"

#include <algorithm>

namespace izpit {

SpokenState SpokenStateOf(const Test_Nach& w) {
    const RunRecord& run = w.run;
    SpokenState s;
    s.counter = w.Text_Dru(1).text;
    s.question = w.Text_otg(0).text;
    s.help = w.Text_otg(7).text;
    s.percent = w.Text_Dru(2).text.trimmed();
    s.grade = w.Text_Dru(3).text.trimmed();
    s.clockRunning = w.Timer1.enabled && run.TimeLimitSeconds > 0;
    s.secondsLeft = run.TimeLimitSeconds - run.QuestionTicks;
    return s;
}

namespace {

// One or more ASCII digits.
bool IsNumber(QStringView part) {
    return !part.isEmpty() &&
           std::all_of(part.begin(), part.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

// The counter reads "№question/answered/questions", numbers only. It is read by hand: a pattern would
// bring the whole regular-expression engine into every start for one field.
QString SpokenCounter(const QString& counter) {
    const QStringView text = QStringView(counter).trimmed();
    if (!text.startsWith(u'№')) return {};
    const QList<QStringView> parts = text.mid(1).split(u'/');
    if (parts.size() != 3 || !std::all_of(parts.begin(), parts.end(), IsNumber)) return {};
    return QStringLiteral("Въпрос %1 от %2").arg(parts[0], parts[2]);
}

SpokenChange WhatToSay(const SpokenState& before, const SpokenState& now) {
    SpokenChange change;
    const bool shown = !SpokenCounter(now.counter).isEmpty();
    change.newQuestion = shown && (now.counter != before.counter || now.question != before.question);
    // A new question brings its own argument box; otherwise a new text there is the help or the
    // explanation that was asked for.
    change.helpShown = !change.newQuestion && now.help != before.help && !now.help.trimmed().isEmpty();
    if (!now.percent.isEmpty() && !now.grade.isEmpty() &&
        (now.percent != before.percent || now.grade != before.grade))
        change.announcements.push_back(
            QStringLiteral("Успеваемост %1, оценка %2").arg(now.percent, now.grade));
    const bool lastMinute = now.clockRunning && now.secondsLeft > 0 && now.secondsLeft <= kLastMinuteSeconds;
    const bool wasLastMinute =
        before.clockRunning && before.secondsLeft > 0 && before.secondsLeft <= kLastMinuteSeconds;
    // Once per stretch of time: a new question's own limit starts the count again.
    if (lastMinute && (!wasLastMinute || now.secondsLeft > before.secondsLeft))
        change.announcements.push_back(now.secondsLeft == kLastMinuteSeconds
                                           ? QStringLiteral("Остава една минута")
                                           : QStringLiteral("Остават %1 секунди").arg(now.secondsLeft));
    return change;
}

} // namespace izpit
