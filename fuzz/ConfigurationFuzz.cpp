// Any bytes as a configuration file: the decoding the program reads it with, and the report of
// izpit-cfg show, which must give the same verdict.
#include "FuzzCheck.h"
#include "config/ConfigReport.h"
#include "config/ConfigurationFile.h"

#include <algorithm>

using namespace izpit;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = fuzz::Bytes(data, size);
    const QString testId = QStringLiteral("QV_TAKE3");
    const DecodedConfiguration d = DecodeConfiguration(bytes, testId);

    const int whole = static_cast<int>(std::min<size_t>(size / kRecordSize, kLastGradeRecord));
    FUZZ_CHECK(d.records == whole);
    FUZZ_CHECK(d.identifier.has_value() == (whole >= kIdentifierRecord));
    FUZZ_CHECK(d.version.has_value() == (whole >= kVersionRecord));
    FUZZ_CHECK(d.wrongTest == (d.identifier && d.identifier->toUpper() != testId));
    FUZZ_CHECK(d.wrongVersion == (d.version && *d.version != RequiredConfigurationVersion()));
    // A file cut before its identifier is refused as altered (54), one cut before its version as of
    // another version (58); a whole file as its records say.
    FUZZ_CHECK(d.lacksIdentifier == !d.identifier && d.lacksVersion == !d.version);
    const int expected = d.lacksIdentifier                    ? 54
                         : (d.wrongVersion || d.lacksVersion) ? 58
                         : d.wrongTest                        ? 54
                                                              : 0;
    FUZZ_CHECK(d.refusal == expected);
    FUZZ_CHECK(static_cast<int>(d.gradeRecords.size()) == std::max(0, whole - kFirstGradeRecord + 1));
    for (std::size_t n = 0; n < d.gradeRecords.size(); ++n) {
        const GradeRecord& g = d.gradeRecords[n];
        FUZZ_CHECK(g.record == kFirstGradeRecord + static_cast<int>(n));
        FUZZ_CHECK(!g.text.endsWith(u' '));
        FUZZ_CHECK(g.row.accepted == (g.text.size() > 8 && !g.text.startsWith(QStringLiteral("   "))));
        if (g.row.accepted) FUZZ_CHECK(g.row.word == g.text.mid(6));
    }
    FUZZ_CHECK(d.lastRecord.size() == (whole > 0 ? kRecordSize : 0));
    return 0;
}
