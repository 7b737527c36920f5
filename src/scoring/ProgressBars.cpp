// The answers bar, the time bar and the closing bar.
#include "scoring/ProgressBars.h"

#include "answers/AnswerState.h"
#include "common/Numbers.h"
#include "model/Test_Nach.h"

namespace izpit {
// Each completed call moves one AnswerStep out of the white part and into green or red, depending
// on whether a new correct answer has turned up.
void AdvanceAnswerBar(Test_Nach& w) {
    RunRecord& run = w.run;
    BarState& b = run.bars;
    run.Counters[BarCalls] += 1;
    // BarCalls counts every call, even those that stop here. A third call at position 2 draws
    // nothing, so going back and forth does not fill the bar.
    if (run.Counter(Position) < run.Counter(BarCalls)) return;
    const bool shown = run.Counter(Position) >= run.MandatoryCount;
    for (int i = WrongShape; i <= RemainingShape; ++i)
        w.Shape_Lenta(i).visible = shown;
    if (shown) w.Label1(2).visible = true;
    int correct = 0;
    for (int k = 1; k <= run.QuestionCount; ++k)
        if (run.Answers[k] == run.AnswerKey[k] && !IsUnanswered(w, k)) ++correct;
    // Correct answers are recounted over all questions, but one call draws at most one of them:
    // with 4 correct and 2 drawn, CorrectDrawn becomes 3.
    const bool green = correct > b.CorrectDrawn;
    if (green) b.CorrectDrawn += 1;
    if (b.RedHeight < b.CorrectDrawn) {
        b.RedTop += b.RedHeight;
        b.RedHeight = 0;
    }
    if (b.GreenHeight < b.CorrectDrawn) {
        b.GreenTop += b.GreenHeight;
        b.GreenHeight = 0;
    }
    // Tops are measured downwards, so growing upwards means a smaller top and a larger height.
    b.GreenTop -= b.AnswerStep;
    b.GreenHeight += b.AnswerStep;
    w.Shape_Lenta(CorrectShape).top = b.GreenTop;
    w.Shape_Lenta(CorrectShape).height = b.GreenHeight;
    b.WhiteHeight -= b.AnswerStep;
    if (b.WhiteHeight >= 0) w.Shape_Lenta(RemainingShape).height = b.WhiteHeight;
    // Green gives its new height back but keeps the raised top, which leaves room for red below.
    // With a step of 10, green goes from top 200, height 30 to top 190, height 30, while red's top
    // rises by 10 and its height grows by 10.
    if (!green) {
        b.GreenHeight -= b.AnswerStep;
        w.Shape_Lenta(CorrectShape).height = b.GreenHeight;
        b.RedTop -= b.AnswerStep;
        b.RedHeight += b.AnswerStep;
        w.Shape_Lenta(WrongShape).top = b.RedTop;
        w.Shape_Lenta(WrongShape).height = b.RedHeight;
    }
}

// A limit on the whole test must run on across questions, so the bar restarts only when there is
// none.
void ResetTimeBar(Test_Nach& w) {
    RunRecord& run = w.run;
    if (run.settings.TestMinutes() > 0) return;
    // The ratios are divisors of the window height: a height of 6000 with a ratio of 4 gives 1500.
    const LayoutRatio& left = run.LayoutRatios[run.LayoutRow];
    const LayoutRatio& used = run.LayoutRatios[run.LayoutRow + 1];
    const float ch = w.clientHeight;
    BarState& b = run.bars;
    b.TimeUsedTop = ch / used.top;
    b.TimeLeftHeight = ch / left.height;
    b.TimeUsedHeight = ch / used.height;
    b.TimeBarTicks = 0;
    b.TimeStep = WholeTwipsDivided(ch / left.height, run.TimeLimitSeconds);
}

void StepTimeBar(Test_Nach& w) {
    RunRecord& run = w.run;
    BarState& b = run.bars;
    // Start-up leaves the limit at 1 second when no minutes are set, which keeps the bar hidden
    // here.
    const bool shown = run.settings.TimeBar() && run.TimeLimitSeconds >= 3;
    w.Shape_Lenta(TimeLeftShape).visible = shown;
    w.Shape_Lenta(TimeUsedShape).visible = shown;
    // With a limit of 120 the last step is taken at tick 119, and later calls leave the bar as it
    // is.
    if (b.TimeBarTicks > run.TimeLimitSeconds - 1) return;
    b.TimeBarTicks += 1;
    b.TimeUsedTop -= b.TimeStep;
    b.TimeLeftHeight -= b.TimeStep;
    // Rounding in the step can leave a sliver or a negative height, so anything below 1 becomes 0.
    if (b.TimeLeftHeight < 1) b.TimeLeftHeight = 0;
    b.TimeUsedHeight += b.TimeStep;
    w.Shape_Lenta(TimeLeftShape).height = b.TimeLeftHeight;
    w.Shape_Lenta(TimeUsedShape).top = b.TimeUsedTop;
    w.Shape_Lenta(TimeUsedShape).height = b.TimeUsedHeight;
}

// The finished part gains the width that the rest loses, and the rest's left edge moves by the
// same step so that the two stay joined.
void StepCloseBar(Test_Nach& w) {
    RunRecord& run = w.run;
    BarState& b = run.bars;
    w.Shape_Lenta(CloseRestShape).visible = true;
    w.Shape_Lenta(CloseDoneShape).visible = true;
    if (b.CloseTicks > run.TimeLimitSeconds - 1) return;
    b.CloseTicks += 1;
    b.CloseLeft += b.CloseStep;
    b.CloseRestWidth -= b.CloseStep;
    if (b.CloseRestWidth < 1) b.CloseRestWidth = 0;
    b.CloseDoneWidth += b.CloseStep;
    w.Shape_Lenta(CloseRestShape).left = b.CloseLeft;
    w.Shape_Lenta(CloseRestShape).width = b.CloseRestWidth;
    w.Shape_Lenta(CloseDoneShape).width = b.CloseDoneWidth;
}

} // namespace izpit
