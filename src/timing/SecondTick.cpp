// The one-second clock of the run.
#include "timing/SecondTick.h"

#include "common/Numbers.h"
#include "messages/MessageCatalogue.h"
#include "model/Test_Nach.h"
#include "run/Ending.h"
#include "run/Navigation.h"
#include "scoring/ProgressBars.h"

#include <vector>

namespace izpit {
namespace {

// Advances the run by one second per call of Timer1Tick: it counts, refreshes the label and the
// time bar, and then decides on the hold, the prompt for the next question and the end of the run.
// All state lives in the RunRecord of the window, and the order matters, because PenaltyHold sets
// QuestionTicks back to 0 before the later checks read it. HoldStart is 0 while no hold runs and
// otherwise keeps the second at which it began.
constexpr Color kTextModePalette[16] = {
    Rgb(0, 0, 0),       Rgb(0, 0, 128),   Rgb(0, 128, 0),   Rgb(0, 128, 128),
    Rgb(128, 0, 0),     Rgb(128, 0, 128), Rgb(128, 128, 0), Rgb(192, 192, 192),
    Rgb(128, 128, 128), Rgb(0, 0, 255),   Rgb(0, 255, 0),   Rgb(0, 255, 255),
    Rgb(255, 0, 0),     Rgb(255, 0, 255), Rgb(255, 255, 0), Rgb(255, 255, 255)};

// Products of 16-bit fields are formed in 32 bits, so that no run length can overflow them.
int32_t HoldTarget(const RunRecord& run) {
    // With 10 questions reached and a pace of 30 seconds, the target is second 300 of the whole
    // run.
    return static_cast<int32_t>(run.Counter(MaxReached)) * run.settings.PaceSeconds();
}

} // namespace

void Timer1Tick(Test_Nach& w) {
    RunRecord& run = w.run;
    run.QuestionTicks += 1;
    run.TotalTicks += 1;
    ShowTimeLabel(w);
    if (run.settings.TimeBar()) StepTimeBar(w);
    // A hold can occur only while MaxReached is a multiple of 5, and it ends by itself: with a
    // target of 300 it still applies at second 299 and no longer at 300.
    const bool hold =
        run.Counter(MaxReached) % 5 == 0 && run.settings.PenaltyHold() && HoldTarget(run) > run.TotalTicks;
    if (!hold) {
        w.Text_Dru(4).visible = false;
        w.cmdTest(NextButton).enabled = true;
        run.Counters[HoldStart] = 0;
    } else {
        // Stored on the first tick of a hold only, so that PenaltyHold can measure from it;
        // TotalTicks is already at least 1 in a run counted from 0, which keeps it distinct from
        // "no hold".
        if (run.Counter(HoldStart) == 0) run.Counters[HoldStart] = ToInt16(run.TotalTicks);
        PenaltyHold(w);
    }
    // The test for more than 0 matters because 0 is also a multiple of the limit, and a hold has
    // just reset the count to 0. With a limit of 120 the prompt comes at 120 and, if declined
    // while the count runs on, again at 240.
    const bool due = run.QuestionTicks % run.TimeLimitSeconds == 0 && run.QuestionTicks > 0;
    if (due && run.settings.QuestionMinutes() > 0 && run.settings.SkipAllowed() &&
        run.Counter(MaxReached) < run.QuestionCount) {
        if (AskMessage(w, msg::NextQuestionDue) == Reply::Yes) {
            run.QuestionTicks = 0;
            NextQuestion(w);
        }
    }
    // Strictly greater: with a limit of 600 the run ends on tick 601.
    if (run.QuestionTicks > run.TimeLimitSeconds && run.settings.TestMinutes() > 0) FinishRun(w);
}

void ShowTimeLabel(Test_Nach& w) {
    RunRecord& run = w.run;
    int16_t& seconds = run.QuestionSeconds[run.Counter(Current)];
    // Counted even when the label is not updated; the count stops at 32767 instead of wrapping to
    // a negative number.
    if (seconds < INT16_MAX) seconds += 1;
    if (!run.settings.TimeLabelUpdated()) return;
    int32_t value = 0, limit = 0;
    if (run.settings.QuestionMinutes() > 0) {
        value = seconds;
        limit = run.settings.QuestionMinutes() * 60;
    } else {
        value = run.QuestionTicks;
        limit = run.settings.TestMinutes() * 60;
    }
    Label& label = w.Label1(0);
    if (run.settings.CountDown()) {
        label.border = true;
        label.autoSize = true;
        label.caption = QStringLiteral(" T: %1 s ").arg(limit - run.QuestionTicks);
    } else {
        label.border = false;
        label.caption = QStringLiteral(" t: %1/%2 s ").arg(value).arg(limit);
    }
}

void PenaltyHold(Test_Nach& w) {
    RunRecord& run = w.run;
    // Equal only on the tick that started the hold, so the noise is drawn once and not every
    // second.
    if (run.Counter(HoldStart) == run.TotalTicks) NoiseEffect(w);
    w.Text_Dru(4).visible = true;
    w.cmdTest(NextButton).enabled = false;
    const int32_t target = HoldTarget(run);
    // For a hold begun at second 240 with target 300, second 250 shows 50 when counting down and
    // 10/60 otherwise.
    if (run.settings.CountDown())
        w.Text_Dru(4).text = QStringLiteral("Наказателно задържане от: %1 [s]").arg(target - run.TotalTicks);
    else
        w.Text_Dru(4).text = QStringLiteral("Наказателно задържане от: %1/%2 [s]")
                                 .arg(run.TotalTicks - run.Counter(HoldStart))
                                 .arg(target - run.Counter(HoldStart));
    // The seconds of a hold are not charged to the question: both counts and the time bar restart
    // on each tick of it.
    run.QuestionTicks = 0;
    run.QuestionSeconds[run.Counter(Current)] = 0;
    ResetTimeBar(w);
}

void NoiseEffect(Test_Nach& w) {
    Random& random = w.services.random;
    std::vector<BackgroundPoint> points(kNoisePoints);
    for (BackgroundPoint& p : points) {
        p.x = random.Next() * w.clientWidth;
        p.y = random.Next() * w.clientHeight;
        // The index must stay within the 16 entries, hence the factor 15; a draw of 0.5 gives 7.5,
        // which rounds to the even 8.
        p.color = kTextModePalette[static_cast<int>(RoundHalfEven(random.Next() * 15.0))];
    }
    w.services.canvas.DrawPoints(points, kNoisePointWidth);
    w.services.canvas.Clear();
}

} // namespace izpit
