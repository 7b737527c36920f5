// Ending the test.
#include "run/Ending.h"

#include "answers/AnswerState.h"
#include "messages/MessageCatalogue.h"
#include "model/Test_Nach.h"
#include "results/ResultsFile.h"

namespace izpit {

void mnuKrajtest(Test_Nach& w) {
    // A written argument is kept even when the pupil then decides to go on.
    if (!w.Text_otg(7).locked) StoreArgument(w);
    ExitRun(w);
}

void ExitRun(Test_Nach& w) {
    if (AskMessage(w, 2) != Reply::Yes) return;
    const bool removeMarker = w.run.OnFixedDisk();
    if (removeMarker) w.services.files.CloseMarker(false);
    FinishRun(w, removeMarker);
}

void FinishRun(Test_Nach& w, bool removeMarker) {
    SaveRunEnd(w, w.run.settings.ResultsOn(), removeMarker);
    w.EndProgram();
}

} // namespace izpit
