// Names the rows of a table of cases (INSTANTIATE_TEST_SUITE_P) by their `name` field.
#pragma once

#include <string>

namespace izpit::test {

inline constexpr auto CaseName = [](const auto& info) { return std::string(info.param.name); };

} // namespace izpit::test
