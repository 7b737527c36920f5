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

// Turns a command button's index into one call on the window, letting the run's counters decide
// where a button depends on the state; an index outside the enumeration does nothing.
void DispatchCommand(Test_Nach& w, int index) {
    switch (index) {
    case EnterButton:
        if (w.run.Counter(Current) == 0)
            Register(w);
        else
            w.PopupMenuAtCursor(w.mnu_help);
        break;
    case EvaluateButton:
        // An unanswered question brings only the message; once it is answered, the press still
        // does nothing while MaxReached is 1 or less.
        if (IsUnanswered(w, w.run.Counter(Current)))
            AskMessage(w, msg::AnswerFirst);
        else if (w.run.Counter(MaxReached) > 1)
            Evaluate(w, false);
        break;
    case ExplainButton:
        ShowExplanations(w);
        break;
    case PreviousButton:
        PreviousQuestion(w);
        break;
    case NextButton:
        NextQuestion(w);
        break;
    case EliminateButton:
        EliminateWrongAnswer(w);
        break;
    default:
        break;
    }
}

} // namespace izpit
