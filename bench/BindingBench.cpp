// Benchmarks through the real window under the offscreen platform: each event goes in through a widget,
// a timer or the canvas, and the time counts the handler, the copy to the widgets and the paint that
// follows. The "paints" counter is the paint events per iteration.
#include "support/Builders.h"
#include "timing/SecondTick.h"
#include "ui/RevealEffect.h"
#include "ui/widgets/ControlWidgets.h"
#include "ui/widgets/MainWindowView.h"
#include "ui/widgets/WindowStyle.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <cstdlib>

namespace izpit {
namespace {

// Counts paint events of every widget.
class PaintCounter : public QObject {
  public:
    // Installed on the application object, the filter sees events before their receivers do, so no
    // widget has to be registered. The QApplication must exist before a counter is made.
    PaintCounter() { qApp->installEventFilter(this); }
    ~PaintCounter() override { qApp->removeEventFilter(this); }
    int paints = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        // False passes the event on to its widget. True would swallow the paint, and its cost
        // would drop out of the measurement.
        return false;
    }
};

// The shipped test in the real window over fake services, except that points go to the window's canvas.
class WindowRun {
  public:
    explicit WindowRun(const QString& settings)
        : services{platform.files,
                   platform.drive,
                   platform.clock,
                   platform.random,
                   platform.messages,
                   platform.clipboard,
                   platform.fonts,
                   platform.end,
                   canvas,
                   platform.dialogs,
                   display},
          content(test::ShippedContent()), w(content, services) {
        // The settings file is in place before Form_Load, and the view is built only after it, the
        // same order as in the program's own start.
        platform.WriteTestFile(QStringLiteral("QV_TAKE3.CFG"), test::ValidConfig(settings));
        w.Form_Load();
        view = std::make_unique<MainWindowView>(w);
        canvas.SetTarget(view->Client());
        display.SetTarget(view.get());
        view->resize(1280, 1024);
        view->show();
        QApplication::setActiveWindow(view.get());
        // An unexposed window gets no paint events, so the run stops here instead of reporting
        // times without painting.
        if (!QTest::qWaitForWindowExposed(view.get())) std::abort();
        Settle();
    }
    // The view is declared last and so destroyed first. The canvas and the display outlive it and
    // must let go of its widgets before that.
    ~WindowRun() {
        canvas.SetTarget(nullptr);
        display.SetTarget(nullptr);
    }

    void Register() {
        w.Text_Dru(0).text = QStringLiteral("Иван Петров Иванов");
        w.klas(0).text = QStringLiteral(" 7");
        w.klas(1).text = QStringLiteral("10б");
        view->PushState();
        Click("cmdTest_0");
        if (w.run.Counter(Position) != 1) std::abort();
        // The real clock must not tick into a measurement; ticks are given by hand.
        w.Timer1.interval = 3600 * 1000;
        // The hour-long interval was set on the model only; this push carries it to the view.
        view->PushState();
        Settle();
    }
    QWidget* Widget(const char* name) const { return view->WidgetOf(QString::fromLatin1(name)); }
    // The name must belong to a button, as the cast is not checked. A disabled button ignores
    // click(), which is why callers check the model's state afterwards.
    void Click(const char* name) const { qobject_cast<QAbstractButton*>(Widget(name))->click(); }
    void FireTimer(const char* name) const {
        QTimer* timer = view->findChild<QTimer*>(QString::fromLatin1(name));
        if (!timer) std::abort();
        // Emitting the signal by name runs the connected handlers at once, whether or not the
        // timer is running or due.
        QMetaObject::invokeMethod(timer, "timeout");
    }
    // Delivers what the last event left pending, the paint above all.
    static void Settle() { QCoreApplication::processEvents(); }

    // Declaration order matters: the services are built from the platform, the canvas and the
    // display, and the model from the content and the services.
    test::FakePlatform platform;
    WindowCanvas canvas;
    WindowDisplay display;
    Services services;
    ContentBundle content;
    WindowEvents w;
    std::unique_ptr<MainWindowView> view;
};

// The text ends with a newline so that a benchmark can append settings lines of its own.
const QString kRegime = QStringLiteral("setting.3 = 1\nsetting.4 = 1\nsetting.5 = 1\nsetting.7 = 1\n"
                                       "setting.10 = 1\n"
                                       "setting.14 = 1\nsetting.16 = 1\nsetting.32 = 1\n");

void Report(benchmark::State& state, const PaintCounter& counter) {
    // The total is divided by the iterations: 500 paints over 250 iterations are reported as 2.
    state.counters["paints"] = benchmark::Counter(counter.paints, benchmark::Counter::kAvgIterations |
                                                                      benchmark::Counter::kAvgThreads);
}

void NextQuestion(benchmark::State& state) {
    WindowRun run(kRegime);
    run.Register();
    PaintCounter counter;
    for (auto _ : state) {
        // There is no next question after the last one, so the run walks back to the first with
        // the clock stopped. With 5 questions, four timed steps are followed by four untimed ones.
        if (run.w.run.Counter(Position) == run.w.run.QuestionCount) {
            state.PauseTiming();
            // PauseTiming stops the clock but not the event filter, so the count is saved and put
            // back to leave out the paints of the walk back.
            const int paints = counter.paints;
            while (run.w.run.Counter(Position) > 1) {
                run.Click("cmdTest_3");
                WindowRun::Settle();
            }
            counter.paints = paints;
            state.ResumeTiming();
        }
        run.Click("cmdTest_4");
        WindowRun::Settle();
    }
    Report(state, counter);
}
BENCHMARK(NextQuestion)->Unit(benchmark::kMicrosecond);

void OneSecondTick(benchmark::State& state) {
    WindowRun run(kRegime);
    run.Register();
    PaintCounter counter;
    for (auto _ : state) {
        run.FireTimer("Timer1");
        WindowRun::Settle();
    }
    Report(state, counter);
}
BENCHMARK(OneSecondTick)->Unit(benchmark::kMicrosecond);

void Evaluate(benchmark::State& state) {
    WindowRun run(kRegime);
    run.Register();
    run.Click("cmdTest_4");
    run.Click("Otgowor_E_1");
    // Six zeros mean that no answer is marked. After SkipWithError the loop below runs no
    // iterations, so no return is needed.
    if (run.w.run.Counter(MaxReached) < 2 || run.w.run.Answers[run.w.run.Counter(Current)] == u"000000")
        state.SkipWithError("nothing to evaluate");
    PaintCounter counter;
    for (auto _ : state) {
        run.Click("cmdTest_1");
        WindowRun::Settle();
    }
    Report(state, counter);
}
BENCHMARK(Evaluate)->Unit(benchmark::kMicrosecond);

void TypedKey(benchmark::State& state) {
    WindowRun run(kRegime);
    auto* name = qobject_cast<QLineEdit*>(run.Widget("Text_Dru_0"));
    name->setFocus();
    // The repaint caused by the focus change is delivered before the counter exists.
    WindowRun::Settle();
    PaintCounter counter;
    bool erase = false;
    for (auto _ : state) {
        // Typing and erasing alternate, so the text never grows by more than one character however
        // many iterations run.
        QTest::keyClick(name, erase ? Qt::Key_Backspace : Qt::Key_A);
        erase = !erase;
        WindowRun::Settle();
    }
    Report(state, counter);
}
BENCHMARK(TypedKey)->Unit(benchmark::kMicrosecond);

void NoiseDrawAndClear(benchmark::State& state) {
    WindowRun run(kRegime);
    run.Register();
    PaintCounter counter;
    for (auto _ : state) {
        NoiseEffect(run.w);
        WindowRun::Settle();
    }
    Report(state, counter);
}
BENCHMARK(NoiseDrawAndClear)->Unit(benchmark::kMillisecond);

// The whole first second of a penalty hold: the tick, the noise drawn and cleared, the hold text.
void PenaltyHoldFirstSecond(benchmark::State& state) {
    WindowRun run(kRegime + QStringLiteral("setting.8 = 1\nsetting.36 = 400\n"));
    run.Register();
    for (int i = 0; i < 4; ++i)
        run.Click("cmdTest_4"); // question 5: a hold for a pupil this fast
    WindowRun::Settle();
    PaintCounter counter;
    for (auto _ : state) {
        state.PauseTiming();
        // Both values are put back before each tick, so every iteration starts from the same
        // moment of the hold and not from what the previous tick left.
        run.w.run.Counters[HoldStart] = 0;
        run.w.run.TotalTicks = 20;
        state.ResumeTiming();
        run.FireTimer("Timer1");
        WindowRun::Settle();
    }
    // The hold text appears only through the ticks, so this can be checked only after the loop.
    if (!run.w.Text_Dru(4).visible) state.SkipWithError("no penalty hold");
    Report(state, counter);
}
BENCHMARK(PenaltyHoldFirstSecond)->Unit(benchmark::kMillisecond);

// One cell of the reveal of question 2's explanation picture.
void RevealCell(benchmark::State& state) {
    WindowRun run(kRegime + QStringLiteral("setting.18 = 1\n"));
    run.Register();
    // Current is compared with the question wanted, while Position bounds the walk, so the loop
    // also ends when question 2 does not turn up.
    while (run.w.run.Counter(Current) != 2 && run.w.run.Counter(Position) < run.w.run.QuestionCount) {
        run.Click("cmdTest_4");
    }
    run.Click("Otgowor_E_1");
    run.Click("cmdTest_2");
    WindowRun::Settle();
    if (!run.w.Timer2.enabled) {
        state.SkipWithError("no reveal effect started");
        return;
    }
    PaintCounter counter;
    for (auto _ : state) {
        // A reveal runs out of cells after a number of ticks and its timer goes off. A new one is
        // then started off the clock, with its paints left out of the count.
        if (!run.w.Timer2.enabled) {
            state.PauseTiming();
            const int paints = counter.paints;
            StartReveal(run.w);
            // StartReveal changes the model without a widget event, so the view has to be updated
            // by hand.
            run.view->PushState();
            WindowRun::Settle();
            counter.paints = paints;
            state.ResumeTiming();
        }
        run.FireTimer("Timer2");
        WindowRun::Settle();
    }
    Report(state, counter);
}
BENCHMARK(RevealCell)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace izpit

int main(int argc, char** argv) {
    // The final 0 keeps a platform already chosen in the environment, while the 1 below always
    // overrides the time zone. The platform must be set before QApplication is constructed, which
    // reads it.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("TZ", "Europe/Sofia", 1);
    QLocale::setDefault(QLocale::c());
    QApplication app(argc, argv);
    izpit::UseWindowStyle();
    // QApplication has already taken its own options out of argv, and the benchmark library now
    // takes its own from what remains.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
