// Drawing the run's question order (an affine permutation of the content indices) and its answer order.
#pragma once

#include <QString>
#include <cstdint>

namespace izpit {

class Test_Nach;
struct RunRecord;

inline constexpr int kPrimes[10] = {2, 3, 5, 7, 11, 13, 17, 19, 23, 29};

// Draws the orders from the random service in the fixed order of draws; once per run.
void GenerateOrders(Test_Nach& w);

} // namespace izpit
