// Answering and moving between questions.
#include "run/Navigation.h"

#include "answers/AnswerState.h"
#include "presentation/Explanations.h"

#include "messages/MessageCatalogue.h"
#include "model/Test_Nach.h"
#include "presentation/QuestionDisplay.h"
#include "run/Ending.h"
#include "scoring/ProgressBars.h"
#include "scoring/Scoring.h"
#include "ui/PictureViewer.h"

namespace izpit {
namespace {

// The counter is one byte wide and stops at 255, because one more step would wrap it to 0 and lose
// the record of many attempts.
void CountClick(Test_Nach& w) {
    uint8_t& attempts = w.run.Attempts[w.run.Counter(Current)];
    if (attempts != 255) ++attempts;
}

// An answered question that the pupil comes back to is read-only while the regime evaluates, marks or
// teaches.
void ApplyReadOnlyRule(Test_Nach& w) {
    // Position below MaxReached is what marks a revisited question, so both counters must already
    // be updated when this runs. The other branch unlocks explicitly, since the same answer
    // controls serve each question in turn.
    const RunRecord& run = w.run;
    if (!IsUnanswered(w, run.Counter(Current)) && run.settings.LockRevisitedAnswers() &&
        run.Counter(Position) < run.Counter(MaxReached))
        LockAnswers(w);
    else
        UnlockAnswers(w);
}

} // namespace

// The whole answer is rebuilt from the unanswered pattern, so an earlier choice vanishes; position
// 3 sets the character at index 2.
void OptionClick(Test_Nach& w, int d) {
    const int current = w.run.Counter(Current);
    QString answer = QString::fromLatin1(kUnanswered);
    answer[d - 1] = u'1';
    w.run.Answers[current] = answer;
    // One option button of the frame is on at a time.
    for (int i = 1; i <= 6; ++i)
        w.Otgowor_E(i).value = i == d;
    CountClick(w);
}

// Unlike OptionClick, this rewrites a single character and keeps the other ticks, since several
// answers may be chosen.
void CheckClick(Test_Nach& w, int d) {
    const int current = w.run.Counter(Current);
    QString& answer = w.run.Answers[current];
    // A shorter stored answer is filled up first, so that index d - 1 exists for d from 1 to 6.
    if (answer.size() < 6) answer = answer.leftJustified(6, u'0');
    answer[d - 1] = QChar(u'0' + (w.Otgowor_M(d).value != 0 ? 1 : 0));
    CountClick(w);
}

// Register also calls this to bring up the first question. Several exits leave Position unchanged,
// but by then the argument has already been stored and, where one is required, its box locked.
void NextQuestion(Test_Nach& w) {
    RunRecord& run = w.run;
    w.mnu_help.enabled = true;
    StoreArgument(w);
    if (run.ArgumentRequired()) w.Text_otg(7).locked = true;
    const int current = run.Counter(Current);
    if (run.HelpAt(current, 5) == u'1' && run.settings.TeachingMode()) {
        if (AskMessage(w, msg::ExplanationsRecommended) == Reply::No) {
            ShowExplanations(w);
            return;
        }
    }
    // FinishRun does not return, so nothing below runs once this ending is taken.
    if (run.Counter(Position) == run.MandatoryCount && run.settings.EndAtMandatory() &&
        !run.settings.MayGoBack()) {
        FinishRun(w);
    }
    if (run.Counter(Position) == run.QuestionCount) {
        AskMessage(w, msg::LastQuestion);
        return;
    }
    // Taken before the display changes, because the decision concerns the question being left.
    const bool unanswered = IsUnanswered(w, current);
    if (unanswered && !run.settings.MayGoBack() && AskMessage(w, msg::LeaveUnanswered) == Reply::No) return;
    // When skipping is not allowed, an unanswered question keeps its Position and is simply
    // displayed again.
    if ((!unanswered || run.settings.SkipAllowed()) && run.Counter(Position) < run.QuestionCount)
        run.Counters[Position] += 1;
    if (run.Counter(Position) > run.Counter(MaxReached)) run.Counters[MaxReached] = run.Counter(Position);
    DisplayQuestion(w);
    RestoreAnswers(w);
    ShowQuestionPicture(w);
    ClearScoreBoxes(w);
    HelpAvailability(w);
    ApplyReadOnlyRule(w);
    if (run.settings.QuestionMinutes() > 0) run.QuestionTicks = 0;
    // Evaluate leaves BarAdvanced at 1 when it has moved the bar for this question, so the bar is
    // not moved twice; the flag is then cleared for the next one.
    if (run.bars.BarAdvanced < 1 && run.settings.ProgressBar() && run.Counter(MaxReached) > 1)
        AdvanceAnswerBar(w);
    else
        run.bars.BarAdvanced = 0;
    if (run.Counter(MaxReached) > 1) ResetTimeBar(w);
    // EliminateWrongAnswer disables its button on use, so it has to be offered again here.
    w.cmdTest(EliminateButton).enabled = true;
}

// MaxReached is left alone, which is how ApplyReadOnlyRule later recognises the step back. Without
// permission to go back the question stays, and only its picture, lock and help state are
// refreshed.
void PreviousQuestion(Test_Nach& w) {
    RunRecord& run = w.run;
    if (run.Counter(MaxReached) < 2) return;
    StoreArgument(w);
    if (run.ArgumentRequired()) w.Text_otg(7).locked = false;
    if (run.settings.MayGoBack()) {
        ClearScoreBoxes(w);
        if (run.Counter(Position) > 1) run.Counters[Position] -= 1;
        DisplayQuestion(w);
        RestoreAnswers(w);
    }
    ShowQuestionPicture(w);
    ApplyReadOnlyRule(w);
    HelpAvailability(w);
    if (run.settings.QuestionMinutes() > 0) run.QuestionTicks = 0;
}

} // namespace izpit
