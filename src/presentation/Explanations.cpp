// "Обясни": the explanation of the question on display.
#include "presentation/Explanations.h"

#include "messages/MessageCatalogue.h"
#include "presentation/QuestionDisplay.h"
#include "run/Navigation.h"
#include "ui/PictureViewer.h"
#include "ui/Test_Nach.h"

namespace izpit {

void ShowExplanations(Test_Nach& w) {
    RunRecord& run = w.run;
    const int current = run.Counter(Current);
    if (IsUnanswered(w, current)) {
        Greska_Otgowor1(w, 24);
        return;
    }
    if (run.settings.TeachingMode()) run.SetHelp(current, 5, u'2');
    TextBox& box = w.Text_otg(7);
    if (run.QuestionFlags[1] != 0) {
        StoreArgument(w);
        box.text += QString::fromLatin1(kExplanationSeparator);
    }
    const int rows = w.content.RowCount(tables::Text_Opis, current);
    for (int i = 1; i < rows; ++i)
        box.text += QStringLiteral("\r\n") + w.content.Row(tables::Text_Opis, current, i);
    LockAnswers(w);
    ShowExplanationPicture(w);
    if (run.settings.MarkAfterExplanation()) HighlightAnswers(w, 1);
}

} // namespace izpit
