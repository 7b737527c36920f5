// Registration of the pupil and the start of the run.
#include "run/Registration.h"

#include "answers/AnswerState.h"
#include "messages/MessageCatalogue.h"
#include "model/Test_Nach.h"
#include "presentation/QuestionOrder.h"
#include "results/ResultsFile.h"
#include "run/Navigation.h"
#include "scoring/Scoring.h"

namespace izpit {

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
    run.Answers[0] = QStringLiteral("7     ");
}

void Register(Test_Nach& w) {
    RunRecord& run = w.run;
    TextBox& name = w.Text_Dru(0);
    if (!run.settings.RegistrationComplete()) {
        if (name.text.isEmpty()) name.text = QString::fromUtf8(kAnonymous);
    } else if (FormCheck(w) != 0) {
        AskMessage(w, 4);
        return;
    }
    const QString pupil = name.text;
    name.text = QStringLiteral("Генерирам последователността на въпросите");
    for (int d = 1; d <= run.AnswerCount; ++d) {
        w.Otgowor_E(d).enabled = true;
        w.Otgowor_M(d).enabled = true;
    }
    name.pointer = Pointer::NoDrop;
    if (!run.settings.HelpButton()) {
        w.cmdTest(0).enabled = false;
        w.cmdTest(0).visible = false;
    } else {
        w.cmdTest(0).caption = QStringLiteral("Помощ");
        w.cmdTest(0).tooltip = QStringLiteral(" Ще покаже допълнително обяснение (ако е въведено такова)");
    }
    if (run.settings.ArgumentAlways())
        w.Text_otg(7).tooltip = QStringLiteral(" Изложете аргументите за избрания от Вас отговор! ");
    w.Text_Dru(4).visible = false;
    w.Text_Dru(4).enabled = false;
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
    w.cmdTest(1).enabled = run.settings.Get(4) >= 1;
    w.cmdTest(2).enabled = run.settings.Get(6) >= 1 || run.settings.Get(5) >= 1;
    w.cmdTest(3).enabled = run.settings.Get(3) >= 1;
    w.cmdTest(4).enabled = true;
    w.Timer1.enabled = true;
    w.Label1(0).visible = run.settings.TimeLabelShown();
    w.cmdTest(5).visible = run.settings.Get(20) >= 1;
    name.text = pupil;
    WriteStartRecord(w);
    NextQuestion(w);
}

} // namespace izpit
