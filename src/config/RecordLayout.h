// The layout of the configuration file: fixed records of 48 bytes.
#pragma once

namespace izpit {

inline constexpr int kRecordSize = 48;

// A file of whole records; the presence check refuses any other length with message 1.
inline bool WholeRecords(long long length) {
    return length % kRecordSize == 0;
}

} // namespace izpit
