// The run's question order (an affine permutation of the content indices) and its answer order.
#pragma once

#include <QString>
#include <cstdint>

namespace izpit {

class Test_Nach;
struct RunRecord;

inline constexpr int kPrimes[10] = {2, 3, 5, 7, 11, 13, 17, 19, 23, 29};

// Draws the orders from the random service in the fixed order of draws; once per run.
void GenerateOrders(Test_Nach& w);

// The content index shown at position p: (OrderStep × p + OrderOffset) mod QuestionCount, 0 meaning
// QuestionCount.
int16_t ContentIndexOf(const RunRecord& run, int position);

// Reorders a text of answer characters: direction "1" from content order to display order, any
// other text from display order to content order. The result has six characters, "0" beyond
// AnswerCount.
QString Reorder(const RunRecord& run, const QString& text, const QString& direction);

} // namespace izpit
