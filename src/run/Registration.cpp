// Registration of the pupil and the start of the run.
#include "run/Registration.h"

#include "answers/AnswerState.h"
#include "config/RunGuards.h"
#include "messages/MessageCatalogue.h"
#include "model/Test_Nach.h"
#include "presentation/QuestionOrder.h"
#include "results/ResultsFile.h"
#include "run/Navigation.h"
#include "scoring/Scoring.h"

namespace izpit {

// The combo boxes are scanned after both sets of text boxes, so an empty one turns an earlier 2
// into 1. Register only tests for a result other than 0.
int FormCheck(const Test_Nach& w) {
    int result = 0;
    for (const auto& t : w.Text_otg)
        if (t.text.isEmpty()) result = 2;
    for (const auto& t : w.Text_Dru)
        if (t.text.isEmpty()) result = 2;
    for (const auto& c : w.klas)
        if (c.text.isEmpty()) result = 1;
    return result;
}

// Index 0 is cleared along with the questions 1 to QuestionCount. The answer key is blanked as
// well, so the keys have to be filled in after this call, and anything GenerateOrders left in
// these four fields would be lost.
void Poema_Nastrojki(Test_Nach& w) {
    RunRecord& run = w.run;
    ResetGradeBase(w);
    w.caption = w.content.Row(tables::List_awtori, 0, 1);
    GenerateOrders(w);
    for (int q = 0; q <= run.QuestionCount; ++q) {
        run.Answers[q] = QStringLiteral("000000");
        run.AnswerKey[q] = QStringLiteral("000000");
        run.Eliminated[q] = 0;
        run.HelpUsed[q] = QStringLiteral("00000");
    }
    ClearScoreBoxes(w);
    // Has to follow the loop, which has just written zeros to index 0. The text is padded to the
    // same six characters as the other answers.
    run.Answers[0] = QStringLiteral("7     ");
}

QString DamagedPictureText(int question) {
    return QStringLiteral("Тестът е повреден: картината на въпрос %1 не е цяла. Копирайте теста отново от "
                          "учителя.")
        .arg(question);
}

void Register(Test_Nach& w) {
    RunRecord& run = w.run;
    TextBox& name = w.Text_Dru(0);
    // With this setting off only the name matters, and an empty one is replaced. With it on, one
    // empty field stops the registration before anything in the window or the run has changed.
    if (!run.settings.RegistrationComplete()) {
        if (name.text.isEmpty()) name.text = QString::fromUtf8(kAnonymous);
    } else if (FormCheck(w) != 0) {
        AskMessage(w, msg::RegistrationIncomplete);
        return;
    }
    // The pictures were checked while the pupil filled in the form; a damaged one ends the start here, as
    // the other refused starts end, with nothing left behind that would count as a run.
    if (const std::optional<int> question = w.services.pictures.DamagedQuestion())
        RefuseStart(w, DamagedPictureText(*question));
    // The name box doubles as the status line while the run is prepared. The pupil's name waits
    // here and is put back before the start record is written.
    const QString pupil = name.text;
    name.text = QStringLiteral("Генерирам последователността на въпросите");
    // Both kinds of answer control are enabled, because whether a question takes one answer or
    // several is decided per question. EliminateWrongAnswer later disables one of them.
    for (int d = 1; d <= run.AnswerCount; ++d) {
        w.Otgowor_E(d).enabled = true;
        w.Otgowor_M(d).enabled = true;
    }
    name.pointer = Pointer::NoDrop;
    if (!run.settings.HelpButton()) {
        w.cmdTest(EnterButton).enabled = false;
        w.cmdTest(EnterButton).visible = false;
    } else {
        w.cmdTest(EnterButton).caption = QStringLiteral("Помощ");
        w.cmdTest(EnterButton).tooltip =
            QStringLiteral(" Ще покаже допълнително обяснение (ако е въведено такова)");
    }
    if (run.settings.ArgumentAlways())
        w.Text_otg(7).tooltip = QStringLiteral(" Изложете аргументите за избрания от Вас отговор! ");
    w.Text_Dru(4).visible = false;
    w.Text_Dru(4).enabled = false;
    // Row 0 takes over the text shown, and an empty list gets its first row. The loop below can
    // therefore read rows[0] in every combo box.
    for (auto& combo : w.klas) {
        if (combo.rows.isEmpty())
            combo.rows << combo.text;
        else
            combo.rows[0] = combo.text;
    }
    name.enabled = false;
    for (auto& combo : w.klas) {
        combo.text = combo.rows[0];
        combo.enabled = false;
    }
    Poema_Nastrojki(w);
    run.Registered = true;
    w.Label1(0).visible = true;
    w.Label1(3).visible = true;
    w.Label1(1).visible = false;
    w.cmdTest(EvaluateButton).enabled = run.settings.EvaluationOn();
    w.cmdTest(ExplainButton).enabled = run.settings.TeachingMode() || run.settings.MarkAfterExplanation();
    w.cmdTest(PreviousButton).enabled = run.settings.MayGoBack();
    w.cmdTest(NextButton).enabled = true;
    w.Timer1.enabled = true;
    // This assignment decides whether Label1(0) stays visible, as it comes after the one that
    // shows it.
    w.Label1(0).visible = run.settings.TimeLabelShown();
    w.cmdTest(EliminateButton).visible = run.settings.EliminationButton();
    // Must come before WriteStartRecord, or the box would still hold the progress text when the
    // start is recorded.
    name.text = pupil;
    WriteStartRecord(w);
    NextQuestion(w);
}

} // namespace izpit
