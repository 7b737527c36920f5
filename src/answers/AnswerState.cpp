// The state of the answers of the question on display: unanswered, locked, restored, the argument.
#include "answers/AnswerState.h"

#include "model/Test_Nach.h"

namespace izpit {
namespace {

// Moves the state of the current question between the stored run and the controls on display.
// Single-answer questions use the Otgowor_E controls, the others Otgowor_M, and both are numbered
// from 1.
bool SingleAnswer(const Test_Nach& w) {
    return w.run.SingleAnswer();
}

void SetAnswerControlsEnabled(Test_Nach& w, bool enabled) {
    for (int d = 1; d <= w.run.AnswerCount; ++d) {
        if (SingleAnswer(w))
            w.Otgowor_E(d).enabled = enabled;
        else
            w.Otgowor_M(d).enabled = enabled;
    }
}

} // namespace

bool IsUnanswered(const Test_Nach& w, int question) {
    return w.run.Answers[question] == QString::fromLatin1(kUnanswered);
}

QString ArgumentOf(const QString& box) {
    const qsizetype separator = box.indexOf(QString::fromLatin1(kExplanationSeparator));
    // The first separator ends the argument; a box without one is returned whole.
    return separator < 0 ? box : box.left(separator);
}

void StoreArgument(Test_Nach& w) {
    if (w.run.ArgumentRequired())
        w.content.SetArgument(w.run.Counter(Current), ArgumentOf(w.Text_otg(7).text));
}

void LockAnswers(Test_Nach& w) {
    SetAnswerControlsEnabled(w, false);
    w.cmdTest(EliminateButton).enabled = false;
    w.Text_otg(7).locked = true;
    w.mnu_help.enabled = true;
}

// Reopens the answer controls alone; the other controls that LockAnswers sets are not touched
// here.
void UnlockAnswers(Test_Nach& w) {
    SetAnswerControlsEnabled(w, true);
}

void RestoreAnswers(Test_Nach& w) {
    // Pads a short answer, so "01" reads as "010000" and an empty one as six zeros.
    const QString answer = w.run.Answers[w.run.Counter(Current)].leftJustified(6, u'0');
    // For Otgowor_M a non-digit has digitValue -1, which max turns into 0.
    for (int d = 1; d <= w.run.AnswerCount; ++d) {
        if (SingleAnswer(w))
            w.Otgowor_E(d).value = answer[d - 1] == u'1';
        else
            w.Otgowor_M(d).value = std::max(0, answer[d - 1].digitValue());
    }
}

void ClearScoreBoxes(Test_Nach& w) {
    w.Text_Dru(2).text.clear();
    w.Text_Dru(3).text.clear();
}

} // namespace izpit
