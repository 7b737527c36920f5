// The weighted percentage of success and the grade word.
#include "scoring/Scoring.h"

#include "answers/AnswerState.h"
#include "common/Numbers.h"
#include "messages/MessageCatalogue.h"
#include "model/QuestionMapping.h"
#include "model/Test_Nach.h"
#include "presentation/QuestionOrder.h"
#include "scoring/ProgressBars.h"

#include <cmath>

namespace izpit {

// Entry 0 is the floor of the scale, the grade GradeText gives when the percentage is below every
// threshold.
void ResetGradeBase(Test_Nach& w) {
    w.run.grades.words[0] = QStringLiteral("Слаб (2.00)");
    w.run.grades.thresholds[0] = 0;
}

// Besides computing the percentage, this may advance the answers bar and locks an answered current
// question, so a call is not a mere query.
void Evaluate(Test_Nach& w, bool silent) {
    RunRecord& run = w.run;
    const int position = run.Counter(Position);
    if (position < 1) return;
    // Mandatory questions not yet reached still count: at position 3 with 10 mandatory, the
    // weights of all 10 are summed.
    const int n = std::max<int>(position, run.MandatoryCount);
    double weightSum = 0;
    float credit = 0;
    for (int i = 1; i <= n; ++i) {
        // The loop follows the order shown to the pupil, while answers and keys are stored by
        // content index.
        const int q = ContentIndexOf(run, i);
        const double weight = LeadingNumber(w.content.Row(tables::Otgowori, 1, q));
        weightSum += weight;
        // The weight is already in the sum, so an unanswered question lowers the percentage.
        if (IsUnanswered(w, q)) continue;
        if (run.Answers[q] == run.AnswerKey[q]) {
            // The penalty is in percent: weight 4 with one elimination at 25 earns 4 * 0.75 = 3.
            const double term = weight * (1.0 - run.Eliminated[q] * 0.01 * run.settings.EliminationPenalty());
            credit = credit + static_cast<float>(term);
        }
    }
    // The product in single precision, the division in double: the order is part of the rule. With no
    // weight counted there is nothing to be a percentage of, and the percentage is 0.
    const float hundredfold = credit * 100.0f;
    // Rounded down: credit 2 out of weight 3 gives 66, not 67.
    run.Counters[Percent] =
        weightSum == 0 ? 0 : ToInt16(std::floor(static_cast<double>(hundredfold) / weightSum));
    if (run.bars.BarAdvanced < 1 && run.settings.ProgressBar()) {
        run.bars.BarAdvanced = 1;
        AdvanceAnswerBar(w);
    } else {
        run.bars.BarAdvanced = 0;
    }
    w.Text_Dru(2).visible = run.settings.EvaluationOn();
    w.Text_Dru(3).visible = run.settings.EvaluationOn();
    if (position < run.MandatoryCount && !silent) AskMessage(w, msg::MandatoryNotReached);
    if (position >= run.MandatoryCount) {
        ShowPercent(w);
        ShowGrade(w);
    }
    if (!IsUnanswered(w, run.Counter(Current))) LockAnswers(w);
}

QString PercentText(const RunRecord& run) {
    return SignSlot(run.Counter(Percent)) + u'%';
}

void ShowPercent(Test_Nach& w) {
    w.Text_Dru(2).text = PercentText(w.run);
}

// Walks down from the best grade. With thresholds 40, 60 and 80, a percentage of 50 passes
// words[2] and ends at words[1]; exactly 60 earns words[2].
QString GradeText(const RunRecord& run) {
    const GradeScale& g = run.grades;
    QString grade = g.words[g.count];
    for (int a = g.count; a >= 1; --a)
        if (run.Counter(Percent) < g.thresholds[a]) grade = g.words[a - 1];
    return grade;
}

void ShowGrade(Test_Nach& w) {
    w.Text_Dru(3).text = GradeText(w.run);
}

// Evaluate fills the boxes only from the mandatory count on, so they are filled here for a run
// that ended earlier.
void FinalScore(Test_Nach& w) {
    Evaluate(w, true);
    ShowPercent(w);
    ShowGrade(w);
}

} // namespace izpit
