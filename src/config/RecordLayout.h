// The layout of the configuration file: fixed records of 48 bytes.
#pragma once

namespace izpit {

inline constexpr int kRecordSize = 48;

} // namespace izpit
