// Ending the test.
#include "run/Ending.h"

#include "answers/AnswerState.h"
#include "messages/MessageCatalogue.h"
#include "model/Test_Nach.h"
#include "results/ResultsFile.h"
#include "scoring/ProgressBars.h"
#include "scoring/Scoring.h"

#include <optional>

namespace izpit {

void mnuKrajtest(Test_Nach& w) {
    // A written argument is kept even when the pupil then decides to go on.
    if (!w.Text_otg(7).locked) StoreArgument(w);
    ExitRun(w);
}

void ExitRun(Test_Nach& w) {
    if (AskMessage(w, msg::ConfirmExit) != Reply::Yes) return;
    const bool removeMarker = w.run.OnFixedDisk();
    if (removeMarker) w.services.files.CloseMarker(false);
    FinishRun(w, removeMarker);
}

// The end of every run, once, down the floors: the last score, the closing bar stepped once per
// question written, the results computed from the run as it then stands, and the saving.
void FinishRun(Test_Nach& w, bool removeMarker) {
    std::optional<QStringList> lines;
    if (ResultsDue(w.run)) {
        // The start line is replaced in one step by the results, so it is not deleted first.
        ResultsPathPrepare(w.run, w.services.files);
        FinalScore(w);
        for (int q = 1; q <= w.run.QuestionCount; ++q)
            StepCloseBar(w);
        // The bar as the steps leave it is on the screen while the results are written. The steps
        // themselves are painted as one: the write takes a few milliseconds, so that each would be
        // seen no more than the last, and a paint a step would only hold the write back.
        w.services.display.ShowNow();
        lines = ResultLines(w.run, w.content, PupilOf(w));
    }
    SaveRunEnd(w.run, w.services, lines ? &*lines : nullptr, removeMarker);
    w.EndProgram();
}

} // namespace izpit
