// "Обясни": the explanation of the question on display.
#include "presentation/Explanations.h"

#include "answers/AnswerState.h"
#include "common/Numbers.h"
#include "messages/MessageCatalogue.h"
#include "model/Test_Nach.h"
#include "presentation/QuestionDisplay.h"
#include "ui/PictureViewer.h"
#include "ui/RevealEffect.h"

namespace izpit {
namespace {

// After the explanations: the explanation picture wins over the question picture, revealed cell by
// cell when the regime says so.
void ShowExplanationPicture(Test_Nach& w) {
    RunRecord& run = w.run;
    const int current = run.Counter(Current);
    // The later check wins: 0 is no picture, 1 the question's, 2 the explanation's, also when both
    // exist.
    run.PictureKind = 0;
    if (LeadingNumber(w.content.Row(tables::Grafika_Spi_W, 0, current)) > 0) run.PictureKind = 1;
    if (LeadingNumber(w.content.Row(tables::Grafika_Spi_O, 0, current)) > 0) run.PictureKind = 2;
    if (run.PictureKind == 0) {
        w.Picture_T.visible = false;
        return;
    }
    // The question's own picture needs no new drawing here, so the picture box stays as it is.
    if (run.PictureKind == 1) return;
    if (run.settings.RevealEffects()) {
        StartReveal(w);
    } else {
        PrepareViewer(w);
        PaintViewer(w);
    }
    w.Picture_T.visible = true;
}

} // namespace

void ShowExplanations(Test_Nach& w) {
    RunRecord& run = w.run;
    const int current = run.Counter(Current);
    if (IsUnanswered(w, current)) {
        AskMessage(w, msg::AnswerFirst);
        return;
    }
    // HelpAvailability marks this help '1' when it is on offer; '2' replaces that, and its check
    // for less than '1' keeps the '2' when the question is shown again.
    if (run.settings.TeachingMode()) run.SetHelp(current, 5, u'2');
    TextBox& box = w.Text_otg(7);
    if (run.ArgumentRequired()) {
        // The explanation goes into the same box as the argument, so the argument is stored before
        // anything is appended to it.
        StoreArgument(w);
        box.text += QString::fromLatin1(kExplanationSeparator);
    }
    const int rows = w.content.RowCount(tables::Text_Opis, current);
    // Row 0 is left out: it is the text HelpAvailability offers through the menu. With one row or
    // none, nothing is added.
    for (int i = 1; i < rows; ++i)
        box.text += QStringLiteral("\r\n") + w.content.Row(tables::Text_Opis, current, i);
    LockAnswers(w);
    ShowExplanationPicture(w);
    if (run.settings.MarkAfterExplanation()) HighlightAnswers(w, 1);
}

} // namespace izpit
