// Any text as a description for izpit-cfg write. A description it accepts must come back from the
// written file, through the program's own decoding, exactly as it was described.
#include "FuzzCheck.h"
#include "common/Cp1251.h"
#include "common/Numbers.h"
#include "config/ConfigDescription.h"
#include "config/ConfigurationFile.h"

#include <cstring>

using namespace izpit;

namespace {

// Turns the input into a description, builds a configuration file from it and reads that file in
// two ways: as raw records and as the decoded configuration. Both readings are then compared with
// what was described; a description with errors ends the run before a file is built. Numbers are
// compared by their bits, so 0.0 differs from -0.0 and a NaN equals its own copy.
bool SameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const ConfigDescription d = ParseConfigDescription(QString::fromUtf8(fuzz::Bytes(data, size)));
    if (!d.errors.isEmpty()) return 0;

    const QByteArray file = BuildConfigurationFile(d.records);
    const int count = static_cast<int>(d.records.size());
    FUZZ_CHECK(file.size() == qsizetype{count} * kRecordSize);
    const std::vector<ConfigRecord> written = ParseConfigurationFile(file);
    FUZZ_CHECK(static_cast<int>(written.size()) == count);

    const auto id = d.texts.find(kIdentifierRecord);
    // The file is decoded against its own identifier, so wrongTest must stay false below; without
    // an identifier record there is no test to expect.
    const std::optional<QString> testId =
        id != d.texts.end() ? std::optional<QString>(id->second.text) : std::nullopt;
    const DecodedConfiguration back = DecodeConfiguration(file, testId);

    for (int n = 1; n <= count; ++n) {
        const auto number = d.numbers.find(n);
        // Records count from 1 and the vector from 0. A record with no described number must hold
        // exactly 0.0.
        FUZZ_CHECK(SameBits(written[n - 1].number, number != d.numbers.end() ? number->second : 0.0));
        if (n <= kSettingRecords) FUZZ_CHECK(back.settings.Get(n) == ToInt16(written[n - 1].number));
    }
    for (const auto& [record, described] : d.texts) {
        // A text beyond the last record is not in the file; skipping it also keeps the index
        // record - 1 within the vector.
        if (record > count) continue;
        if (record == kIdentifierRecord) {
            FUZZ_CHECK(back.identifier == described.text);
            FUZZ_CHECK(!back.wrongTest);
        } else if (record == kVersionRecord) {
            FUZZ_CHECK(back.version == described.text);
        } else if (record >= kFirstGradeRecord && record <= kLastGradeRecord) {
            const GradeRecord& g = back.gradeRecords[static_cast<std::size_t>(record - kFirstGradeRecord)];
            FUZZ_CHECK(g.text == TrimTrailingSpaces(described.text));
            if (described.threshold >= 0) {
                FUZZ_CHECK(g.row.accepted);
                FUZZ_CHECK(g.row.threshold == described.threshold);
                FUZZ_CHECK(g.row.word == described.words);
            }
        } else {
            const QByteArray plain = EncodeCp1251(described.text);
            // Only the start is compared, so the record's text may run on after the described one;
            // decoding the bytes back shows that no character was lost in the encoding.
            FUZZ_CHECK(written[record - 1].text.startsWith(plain));
            FUZZ_CHECK(DecodeCp1251(plain) == described.text);
        }
    }
    return 0;
}
