// The run's question and answer orders.
#include "presentation/QuestionOrder.h"

#include "model/Test_Nach.h"

#include <limits>

namespace izpit {
namespace {

// The integer part of n × u + 1 for a fresh u: 1..n.
int Draw(Random& random, int n) {
    return static_cast<int>(static_cast<float>(n) * random.Next() + 1.0f);
}

} // namespace

void GenerateOrders(Test_Nach& w) {
    RunRecord& run = w.run;
    Random& random = w.services.random;
    random.Reseed();
    const int warmUp = Draw(random, 10);
    for (int i = 0; i < warmUp; ++i)
        Draw(random, 10);

    run.DigitPool = QStringLiteral("123456789").left(run.AnswerCount);
    if (!run.settings.ShuffleAnswers()) {
        run.AnswerOrder = run.DigitPool;
    } else {
        run.AnswerOrder.clear();
        int k = 0;
        while (k < run.AnswerCount) {
            const int v = Draw(random, 100) % (run.AnswerCount + 1);
            const QChar c = QChar(u'0' + v);
            bool found = false;
            for (int pos = 0; pos < run.AnswerCount; ++pos) {
                if (run.DigitPool[pos] == c) {
                    found = true;
                    run.DigitPool[pos] = u'0';
                }
            }
            if (found && c != u'0') {
                run.AnswerOrder += c;
                ++k;
            }
        }
    }

    if (run.settings.ShuffleQuestions()) {
        run.OrderOffset = static_cast<uint8_t>(kPrimes[std::min(Draw(random, 10), 10) - 1]);
        int step = run.QuestionCount;
        while (run.QuestionCount % step == 0)
            step = kPrimes[std::min(Draw(random, 10), 10) - 1];
        run.OrderStep = static_cast<uint8_t>(step);
    } else {
        run.OrderOffset = 0;
        run.OrderStep = 1;
    }
    if (run.settings.FirstQuestion() > 1) {
        // The offset is the setting less one; only a value that does not fit its 8-bit field is reduced
        // modulo the question count, which keeps the mapping. The reveal effects read the offset as is.
        int offset = run.settings.FirstQuestion() - 1;
        if (offset > std::numeric_limits<uint8_t>::max()) offset %= std::max<int>(run.QuestionCount, 1);
        run.OrderOffset = static_cast<uint8_t>(offset);
        run.OrderStep = 1;
    }
}

} // namespace izpit
