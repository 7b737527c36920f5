// The small commented example test that "izpit-pack new" writes for a teacher to start from.
#pragma once

#include "content/Payload.h"

#include <vector>

namespace izpit {

// The example's files: the source "test.yaml" first, then its pictures.
std::vector<PayloadEntry> ExampleTestFiles();

inline constexpr const char* kSourceFileName = "test.yaml";

} // namespace izpit
