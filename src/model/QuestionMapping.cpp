// The run's orders as mappings.
#include "model/QuestionMapping.h"

#include "model/RunRecord.h"

namespace izpit {

// Reads the run record's orders without changing them, to find a question's index and to rearrange
// answer characters. With 10 questions, step 3 and offset 4, position 2 gives 10 mod 10 = 0, hence
// index 10; an empty run gives 0.
int16_t ContentIndexOf(const RunRecord& run, int position) {
    if (run.QuestionCount == 0) return 0;
    const int q = (run.OrderStep * position + run.OrderOffset) % run.QuestionCount;
    return static_cast<int16_t>(q == 0 ? run.QuestionCount : q);
}

QString Reorder(const RunRecord& run, const QString& text, const QString& direction) {
    QString out = QStringLiteral("000000");
    const bool toDisplay = direction == u"1";
    for (int d = 1; d <= run.AnswerCount && d <= run.AnswerOrder.size(); ++d) {
        const int content = run.AnswerOrder[d - 1].digitValue();
        // A character that is no digit yields -1; skipping it keeps both index uses below in
        // range.
        if (content < 1 || content > 6) continue;
        if (toDisplay)
            out[d - 1] = content <= text.size() ? text[content - 1] : u'0';
        else
            out[content - 1] = d <= text.size() ? text[d - 1] : u'0';
    }
    return out;
}

} // namespace izpit
