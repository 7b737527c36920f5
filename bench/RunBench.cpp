// Benchmarks of the work a tick or a button does in one go: the noise of a penalty hold, an
// evaluation, a relayout of the whole window, and writing the results.
#include "results/ResultsFile.h"
#include "scoring/Scoring.h"
#include "support/Builders.h"
#include "timing/SecondTick.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace izpit {
namespace {

struct Started {
    Started() {
        h.Load(test::ValidConfig(QStringLiteral("setting.37 = 1\nsetting.32 = 22\n")));
        h.Register();
        for (int i = 0; i < 21; ++i) {
            h.AnswerCorrectly();
            h.W().cmdTest_Click(4);
        }
    }
    test::Harness h;
};

void NoiseOfAHold(benchmark::State& state) {
    Started s;
    for (auto _ : state)
        NoiseEffect(s.h.W());
}
BENCHMARK(NoiseOfAHold);

void EvaluateAllQuestions(benchmark::State& state) {
    Started s;
    for (auto _ : state)
        Evaluate(s.h.W(), true);
}
BENCHMARK(EvaluateAllQuestions);

void RelayoutTheWindow(benchmark::State& state) {
    Started s;
    bool wide = false;
    for (auto _ : state) {
        wide = !wide;
        s.h.W().Form_Resize(wide ? 2 * kDesignClientWidth : kDesignClientWidth, kDesignClientHeight);
    }
}
BENCHMARK(RelayoutTheWindow);

// The rows of a run as its end leaves it: scored once, then formatted over and over from the same state.
void ResultLinesOfARun(benchmark::State& state) {
    Started s;
    Test_Nach& w = s.h.W();
    FinalScore(w);
    const ResultsPupil pupil = PupilOf(w);
    for (auto _ : state)
        benchmark::DoNotOptimize(ResultLines(w.run, w.content, pupil));
}
BENCHMARK(ResultLinesOfARun);

} // namespace
} // namespace izpit

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
