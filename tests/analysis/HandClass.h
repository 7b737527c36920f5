// A class of six pupils and six questions whose figures are worked out by hand in the item analysis
// test; the store's tests carry it through each database and back.
#pragma once

#include "analysis/ClassResults.h"

namespace izpit::analysis {

ClassResults HandClass();

} // namespace izpit::analysis
