// The command buttons' Click handler.
#include "events/CommandButtons.h"

#include "answers/AnswerState.h"
#include "messages/MessageCatalogue.h"
#include "model/Test_Nach.h"
#include "presentation/Explanations.h"
#include "run/Elimination.h"
#include "run/Navigation.h"
#include "run/Registration.h"
#include "scoring/Scoring.h"

namespace izpit {

void DispatchCommand(Test_Nach& w, int index) {
    switch (index) {
    case 0:
        if (w.run.Counter(Current) == 0)
            Register(w);
        else
            w.PopupMenuAtCursor(w.mnu_help);
        break;
    case 1:
        if (IsUnanswered(w, w.run.Counter(Current)))
            AskMessage(w, 24);
        else if (w.run.Counter(MaxReached) > 1)
            Evaluate(w, false);
        break;
    case 2:
        ShowExplanations(w);
        break;
    case 3:
        PreviousQuestion(w);
        break;
    case 4:
        NextQuestion(w);
        break;
    case 5:
        EliminateWrongAnswer(w);
        break;
    default:
        break;
    }
}

} // namespace izpit
