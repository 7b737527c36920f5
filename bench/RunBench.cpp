// Benchmarks of the work a tick or a button does in one go: the noise of a penalty hold, an
// evaluation, a relayout of the whole window, and writing the results; and the check of a packed test's
// pictures that runs while the pupil registers.
#include "content/Payload.h"
#include "content/PictureIntegrity.h"
#include "results/ResultsFile.h"
#include "scoring/Scoring.h"
#include "support/Builders.h"
#include "timing/SecondTick.h"

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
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

// A packed test of 68 pictures of 700 KB (48 MB, as a test of photographs), each read from the file and
// checked against its SHA-256, as on its own thread while the pupil registers (the file in the cache).
void CheckThePicturesOfAPackedTest(benchmark::State& state) {
    std::vector<PayloadEntry> entries{{QStringLiteral("test.yaml"), QByteArray("x"), kRoleSourceFile}};
    for (int i = 1; i <= 68; ++i) {
        QByteArray data(700 * 1024, '\0');
        QRandomGenerator(i).fillRange(reinterpret_cast<quint32*>(data.data()), data.size() / 4);
        entries.emplace_back(QStringLiteral("%1.jpg").arg(i), data, kRoleSourceFile | kRoleShown,
                             QSize(800, 600));
    }
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("packed")));
    if (!file.open(QIODevice::WriteOnly) || file.write(EncodePayload(entries)) < 0)
        state.SkipWithError("no file");
    file.close();
    const PayloadRead packed = OpenPayloadFile(file.fileName());
    ContentBundle bundle;
    for (std::size_t i = 1; i < packed.entries.size(); ++i) {
        ContentPicture picture;
        picture.read = packed.entries[i].read;
        bundle.SetPicture(i % 2 ? PictureStore::Test_GraW : PictureStore::Test_GraO,
                          static_cast<int>(i + 1) / 2, picture);
    }
    const PictureCheckJob check = PictureCheckOf(bundle);
    const std::atomic<bool> goOn{false};
    for (auto _ : state)
        benchmark::DoNotOptimize(check(goOn));
}
BENCHMARK(CheckThePicturesOfAPackedTest)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace izpit

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
