// The "?" button.
#include "run/Elimination.h"

#include "messages/MessageCatalogue.h"
#include "model/Test_Nach.h"

namespace izpit {

int EliminatedPosition(const Test_Nach& w) {
    const RunRecord& run = w.run;
    const int count = run.AnswerCount;
    const QString key = run.AnswerKey[run.Counter(Current)].leftJustified(6, u'0');
    int k = run.Counter(Current) % count;
    if (k == 0) k = count;
    // With one correct answer this is the first step past it; with several it keeps going until a
    // wrong one, so the promise of message 22 always holds.
    for (int step = 0; step < count; ++step) {
        if (key[k - 1] != u'1') return k;
        k = k + 1 > count ? 1 : k + 1;
    }
    return 0;
}

void EliminateWrongAnswer(Test_Nach& w) {
    if (AskMessage(w, msg::OfferElimination) != Reply::Yes) return;
    RunRecord& run = w.run;
    w.cmdTest(EliminateButton).enabled = false;
    const int k = EliminatedPosition(w);
    if (k == 0) return; // every answer is correct: nothing to strike out, no penalty
    w.Text_otg(k).font.underline = true;
    if (run.SingleAnswer())
        w.Otgowor_E(k).enabled = false;
    else
        w.Otgowor_M(k).enabled = false;
    const int current = run.Counter(Current);
    run.Eliminated[current] = 1;
    run.SetHelp(current, 1, u'2');
}

} // namespace izpit
