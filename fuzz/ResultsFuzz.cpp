// Any bytes as a results file: the reader gives a record or a located error, never both, and what it
// reads is within the form the program writes.
#include "FuzzCheck.h"
#include "results/ResultsReader.h"

using namespace izpit;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Both forms, by the length of the input: comma-separated ".CSV" and tab-separated ".TXT".
    const QString name = size % 2 ? QStringLiteral("QV_TAKE301.TXT") : QStringLiteral("QV_TAKE301.CSV");
    const ResultsRead read = ReadResultsFile(fuzz::Bytes(data, size), name);
    FUZZ_CHECK(read.record.has_value() != read.error.has_value());
    if (read.error) {
        FUZZ_CHECK(read.error->line >= 0);
        FUZZ_CHECK(!read.error->expected.isEmpty());
        return 0;
    }
    const ResultsRecord& r = *read.record;
    FUZZ_CHECK(r.separator == (size % 2 ? QChar(u'\t') : QChar(u',')));
    if (r.kind == ResultsRecord::Kind::Finished) {
        for (const ResultsRow& row : r.rows) {
            FUZZ_CHECK(row.question >= 1);
            FUZZ_CHECK(row.validity >= -1 && row.validity <= 1);
            FUZZ_CHECK(row.marks.size() == row.key.size());
        }
    }
    return 0;
}
