// Any bytes as a GIFT or an Aiken quiz (the first byte chooses): the import gives questions or faults,
// never both, at most a screenful of faults, at most a test's questions, each with its answers and key
// in range; the source written from an import reads back with the same questions.
#include "FuzzCheck.h"
#include "testsource/QuizImport.h"
#include "testsource/SourceParser.h"
#include "testsource/SourceWriter.h"

using namespace izpit;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const QuizFormat format = data[0] % 2 ? QuizFormat::Aiken : QuizFormat::Gift;
    const QuizImport import = ImportQuiz(fuzz::Bytes(data + 1, size - 1), QStringLiteral("q.txt"), format);
    FUZZ_CHECK(import.source.has_value() == import.faults.empty());
    FUZZ_CHECK(import.faults.size() <= size_t(kMaxListedImportFaults) + 2);
    for (const SourceFault& f : import.faults)
        FUZZ_CHECK(!f.message.isEmpty() && f.place.line >= 0 && f.place.column >= 0);
    if (!import.source) return 0;
    const TestSource& s = *import.source;
    FUZZ_CHECK(s.questions.size() <= size_t(sourcelimits::kMaxQuestions));
    for (const SourceQuestion& q : s.questions) {
        FUZZ_CHECK(!q.answers.isEmpty() && q.answers.size() <= sourcelimits::kMaxAnswers);
        FUZZ_CHECK(!q.correct.empty());
        for (int d : q.correct)
            FUZZ_CHECK(d >= 1 && d <= q.answers.size());
        FUZZ_CHECK(q.place.line >= 1);
    }
    // Written as a source and read again: the same questions (the teacher may still have to mend the
    // test as a whole, its title or its number of questions, say).
    const SourceParse back = ParseTestSource(WriteTestSource(s), QStringLiteral("q.yaml"));
    FUZZ_CHECK(back.partial.has_value());
    FUZZ_CHECK(back.partial->questions.size() == s.questions.size());
    for (size_t i = 0; i < s.questions.size(); ++i) {
        const SourceQuestion& a = s.questions[i];
        const SourceQuestion& b = back.partial->questions[i];
        FUZZ_CHECK(a.text == b.text && a.answers == b.answers && a.correct == b.correct);
        FUZZ_CHECK(a.explanation == b.explanation);
    }
    return 0;
}
