// The run's orders as mappings: position to content index, and answers between display and content order.
#pragma once

#include <QString>
#include <cstdint>

namespace izpit {

struct RunRecord;

// The content index shown at position p: (OrderStep × p + OrderOffset) mod QuestionCount, 0 meaning
// QuestionCount.
int16_t ContentIndexOf(const RunRecord& run, int position);

// Reorders a text of answer characters: direction "1" from content order to display order, any
// other text from display order to content order. The result has six characters, "0" beyond
// AnswerCount.
QString Reorder(const RunRecord& run, const QString& text, const QString& direction);

} // namespace izpit
