// Any bytes as a teacher's test source: the parse either gives a test or faults, never both, each
// fault at a place in the text; a test written back and read again is the same test.
#include "FuzzCheck.h"
#include "testsource/SourceParser.h"
#include "testsource/SourceWriter.h"

using namespace izpit;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = fuzz::Bytes(data, size);
    const SourceParse parse = ParseTestSource(bytes, QStringLiteral("test.yaml"));
    FUZZ_CHECK(parse.source.has_value() == parse.faults.empty());
    for (const SourceFault& fault : parse.faults) {
        FUZZ_CHECK(!fault.message.isEmpty());
        FUZZ_CHECK(fault.place.line >= 0 && fault.place.column >= 0);
    }
    if (parse.source) {
        const QByteArray written = WriteTestSource(*parse.source);
        const SourceParse again = ParseTestSource(written, QStringLiteral("test.yaml"));
        FUZZ_CHECK(again.source.has_value());
        FUZZ_CHECK(WriteTestSource(*again.source) == written);
    }
    return 0;
}
