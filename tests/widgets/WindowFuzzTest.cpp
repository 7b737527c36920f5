// The pupil's window under random input: keys, clicks, the wheel, pastes, drops, resizes, focus
// changes, message boxes and the colour dialog answered at random, and time passing, in each regime of a
// table. After every event the run must be whole: the model alive (with its marker) or ended through the
// program's own end, every widget showing what the model holds, the results file readable or absent.
//
// The environment sets the run: IZPIT_FUZZ_SEED (the seed, 1 by default), IZPIT_FUZZ_EVENTS (at most this
// many events per regime, 20000 by default), IZPIT_FUZZ_SECONDS (at most this long per regime, 3 s by
// default; 0 for no limit), IZPIT_FUZZ_PASTES=0 (no pastes or drops), IZPIT_FUZZ_LOG=1 (each event on
// stderr). A failure names its seed and event; the same seed with IZPIT_FUZZ_EVENTS one past that event and
// no time limit replays it.
#include "results/ResultsReader.h"
#include "support/Builders.h"
#include "support/CaseName.h"
#include "ui/widgets/ColourDialogView.h"
#include "ui/widgets/ControlWidgets.h"
#include "ui/widgets/MainWindowView.h"
#include "ui/widgets/WidgetServices.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSet>
#include <QSlider>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <random>
#include <thread>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_UNDEFINED__)
#include <sanitizer/common_interface_defs.h>
#define IZPIT_FUZZ_SANITIZED 1
#endif

namespace izpit {
namespace {

qint64 EnvNumber(const char* name, qint64 fallback) {
    bool ok = false;
    const qint64 value = qEnvironmentVariable(name).toLongLong(&ok);
    return ok ? value : fallback;
}

// What a crash or a hang prints: the regime, the seed and the event it happened in. Written by the signal
// handler and the watchdog, so it is a plain buffer.
char g_context[512] = "";
char g_event[512] = "";            // the event being sent, once it is known
std::atomic<qint64> g_progress{0}; // bumped by every event; the watchdog sees a hang when it stands still

void PrintContext() {
    for (const char* text : {g_event, g_context})
        if (text[0]) [[maybe_unused]]
            auto written = write(STDERR_FILENO, text, std::strlen(text));
}

extern "C" void OnFatalSignal(int signal) {
    PrintContext();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void WatchForCrashes() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    for (int s : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL})
        std::signal(s, OnFatalSignal);
#ifdef IZPIT_FUZZ_SANITIZED
    __sanitizer_set_death_callback(PrintContext);
#endif
}

// A window that stops taking events for a minute is a hang: its seed and event are printed before the
// program is stopped, so that the hang replays like any other fault.
class Watchdog {
  public:
    Watchdog()
        : m_thread([this] {
              qint64 seen = -1;
              int still = 0;
              while (!m_stop) {
                  std::this_thread::sleep_for(std::chrono::milliseconds(250));
                  const qint64 now = g_progress.load();
                  still = now == seen ? still + 1 : 0;
                  seen = now;
                  if (still >= 240) {
                      static const char hang[] = "\nwindow fuzz: no event finished for a minute\n";
                      [[maybe_unused]] auto written = write(STDERR_FILENO, hang, sizeof hang - 1);
                      PrintContext();
                      std::abort();
                  }
              }
          }) {}
    ~Watchdog() {
        m_stop = true;
        m_thread.join();
    }

  private:
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// The toolkit's notes while the fuzzer runs: those of the offscreen platform about what it cannot do, and
// of events the fuzzer sends just past a window's edge, are dropped; any other is printed once.
QtMessageHandler g_previousNotes = nullptr;
QSet<QString> g_notesSeen;

void TakeNote(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) return g_previousNotes(type, context, text);
    if (text.startsWith(QLatin1String("This plugin does not support")) ||
        text.contains(QLatin1String("occurs outside target window")) || g_notesSeen.contains(text))
        return;
    g_notesSeen.insert(text);
    std::fprintf(stderr, "%s\n", qPrintable(text));
}

class Dice {
  public:
    explicit Dice(uint64_t seed) : m_engine(seed) {}
    int Below(int n) { return n <= 1 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(m_engine); }
    int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }
    bool Chance(int percent) { return Below(100) < percent; }
    template <typename T, std::size_t N> const T& Pick(const T (&items)[N]) { return items[Below(N)]; }
    template <typename T> T* Pick(const QList<T*>& items) {
        return items.isEmpty() ? nullptr : items[Below(static_cast<int>(items.size()))];
    }

  private:
    std::mt19937_64 m_engine;
};

struct FuzzRegime {
    const char* name;
    const char* settings; // description lines after the test's identifier and version
    const char* file;     // or a description file of the source tree, whole
    bool realBoxes;       // message boxes on screen, answered from a timer, rather than the fake's replies
};

void PrintTo(const FuzzRegime& regime, std::ostream* out) {
    *out << regime.name;
}

QByteArray ConfigOf(const FuzzRegime& regime) {
    if (!regime.file) return test::ValidConfig(QString::fromUtf8(regime.settings));
    QFile file(QStringLiteral(IZPIT_SOURCE_DIR "/") + QString::fromLatin1(regime.file));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << regime.file;
    return test::ConfigFile(QString::fromUtf8(file.readAll()));
}

// One start of the program on a drive of its own, wired as the program wires it: the real clipboard,
// canvas, fonts and colour dialog; message boxes real or fake as the regime says.
struct Program {
    Program(const QByteArray& config, bool realBoxes, Dice& replies) {
        h.replaced = std::make_unique<Services>(
            Services{h.platform.files, h.platform.drive, h.platform.clock, h.platform.random,
                     realBoxes ? static_cast<MessageBox&>(boxes) : h.platform.messages, clipboard, fonts,
                     h.platform.end, canvas, dialogs, h.platform.display});
        h.window = std::make_unique<WindowEvents>(h.content, *h.replaced);
        // The fake's pupil answers each box as it comes, Yes or No.
        h.platform.messages.onShow = [this, &replies](const test::ShownBox&) {
            h.platform.messages.replies = {replies.Chance(50) ? Reply::Yes : Reply::No};
        };
        h.Load(config);
        if (h.W().Ended()) return;
        selection =
            std::make_unique<SelectionGuard>(modes, [this] { return !h.W().run.settings.CopyAllowed(); });
        view = std::make_unique<MainWindowView>(h.W());
        boxes.SetParent(view.get());
        canvas.SetTarget(view->Client());
        dialogs.SetParent(view.get());
        h.platform.display.onShow = [this] {
            if (view) view->ShowNow();
        };
        view->resize(1280, 1024);
        view->show();
        QApplication::setActiveWindow(view.get());
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        QApplication::processEvents();
    }
    ~Program() {
        h.platform.display.onShow = nullptr;
        view.reset();
    }

    // The services outlive the window model that uses them.
    SystemClipboardModes modes;
    WidgetClipboard clipboard{modes};
    WidgetMessageBox boxes;
    WindowCanvas canvas;
    WidgetDialogHost dialogs;
    WidgetFonts fonts;
    test::Harness h;
    std::unique_ptr<SelectionGuard> selection;
    std::unique_ptr<MainWindowView> view;
};

// The view's two timers run only when the fuzzer says that time passes: their own timer events are
// swallowed, so that a run replays the same whatever the machine's speed.
class TimerHold : public QObject {
  protected:
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::Timer; }
};

QString ModelText(const QString& widgetText) {
    return QString(widgetText).replace(u'\n', QStringLiteral("\r\n"));
}

class WindowFuzz : public ::testing::TestWithParam<FuzzRegime> {
  protected:
    void SetUp() override {
        WatchForCrashes();
        g_notesSeen.clear();
        g_previousNotes = qInstallMessageHandler(TakeNote);
        m_seed = static_cast<uint64_t>(EnvNumber("IZPIT_FUZZ_SEED", 1));
        m_events = EnvNumber("IZPIT_FUZZ_EVENTS", 20000);
        m_seconds = EnvNumber("IZPIT_FUZZ_SECONDS", 3);
        m_pastes = EnvNumber("IZPIT_FUZZ_PASTES", 1) != 0;
        m_log = EnvNumber("IZPIT_FUZZ_LOG", 0) != 0;
        m_dice = std::make_unique<Dice>(m_seed);
        m_replies = std::make_unique<Dice>(m_seed ^ 0x9e3779b97f4a7c15ull);
        // The pupil in front of a modal box or dialog, and of a menu or drag that holds the event loop.
        m_answerer.setInterval(0);
        QObject::connect(&m_answerer, &QTimer::timeout, [this] { AnswerNestedLoop(); });
        m_answerer.start();
    }
    void TearDown() override {
        m_answerer.stop();
        m_program.reset();
        g_context[0] = 0;
        qInstallMessageHandler(g_previousNotes);
    }

    // The whole run: programs one after the other, each until it ends, until the events or the time are
    // used up.
    void Run() {
        const FuzzRegime& regime = GetParam();
        std::fprintf(stderr, "window fuzz %s: IZPIT_FUZZ_SEED=%llu, up to %lld events, %lld s\n", regime.name,
                     static_cast<unsigned long long>(m_seed), m_events, m_seconds);
        Watchdog watchdog;
        QElapsedTimer clock;
        clock.start();
        int programs = 0;
        for (m_event = 0; m_event < m_events; ++m_event) {
            if (m_seconds > 0 && clock.elapsed() > m_seconds * 1000) break;
            std::snprintf(
                g_context, sizeof g_context,
                "\nwindow fuzz: regime %s, IZPIT_FUZZ_SEED=%llu, event %lld (replay with "
                "IZPIT_FUZZ_SEED=%llu IZPIT_FUZZ_EVENTS=%lld IZPIT_FUZZ_SECONDS=0 izpit_window_fuzz "
                "--gtest_filter='*/%s')\n",
                regime.name, static_cast<unsigned long long>(m_seed), m_event,
                static_cast<unsigned long long>(m_seed), m_event + 1, regime.name);
            if (!m_program) {
                m_program = std::make_unique<Program>(ConfigOf(regime), regime.realBoxes, *m_replies);
                ++programs;
                if (!m_program->view) return Fail(QStringLiteral("the program refused to start"));
                HoldTimers();
            }
            g_event[0] = 0;
            const QString what = OneEvent();
            if (m_log) std::fprintf(stderr, "%lld %s\n", m_event, qPrintable(what));
            QApplication::processEvents();
            // Without a window manager nothing gives the window the keys back when another window of the
            // program (the full-size picture) goes: the fuzzer does, as a window manager would.
            if (!W().Ended() && !QApplication::activeWindow()) QApplication::setActiveWindow(&View());
            ++g_progress;
            if (const QString fault = Fault(); !fault.isEmpty())
                return Fail(fault + QStringLiteral(" after ") + what);
            if (m_program->h.W().Ended()) { // the next event starts the program again
                ++(m_program->h.W().run.Registered ? m_ends.afterRegistration : m_ends.beforeRegistration);
                m_ends.furthest = std::max<int>(m_ends.furthest, m_program->h.W().run.Counter(MaxReached));
                m_program.reset();
            }
        }
        // What the events reached, so that a regime that never gets far shows.
        std::fprintf(stderr,
                     "window fuzz %s: %d ends before registration, %d after, %d boxes, %d colour dialogs, %d "
                     "menus or drags held the event loop, question %d the furthest reached\n",
                     regime.name, m_ends.beforeRegistration, m_ends.afterRegistration, m_ends.boxes,
                     m_ends.dialogs, m_ends.otherLoops, m_ends.furthest);
        std::fprintf(stderr, "window fuzz %s: %lld events, %d program starts, %.1f s\n", regime.name, m_event,
                     programs, clock.elapsed() / 1000.0);
    }

  private:
    void Fail(const QString& fault) { ADD_FAILURE() << fault.toStdString() << g_context; }
    // Names the event about to be sent, for a crash in the middle of it.
    void Note(const QString& what) const {
        std::snprintf(g_event, sizeof g_event, "\nwindow fuzz: in the event %s",
                      what.toUtf8().left(400).constData());
    }
    WindowEvents& W() const { return m_program->h.W(); }
    MainWindowView& View() const { return *m_program->view; }

    void HoldTimers() {
        for (const QString& name : {W().Timer1.name, W().Timer2.name})
            if (auto* timer = View().findChild<QTimer*>(name)) timer->installEventFilter(&m_timerHold);
    }
    // One second: the clock moves on, the one-second timer fires if it runs, and the reveal effect's timer
    // as often as its interval fits in the second.
    void OneSecond() {
        m_program->h.platform.clock.now = m_program->h.platform.clock.now.addSecs(1);
        for (const QString& name : {W().Timer2.name, W().Timer1.name}) {
            auto* timer = View().findChild<QTimer*>(name);
            if (!timer) continue;
            const int times =
                name == W().Timer2.name ? std::clamp(1000 / std::max(1, timer->interval()), 1, 40) : 1;
            for (int i = 0; i < times && timer->isActive() && !W().Ended(); ++i)
                QMetaObject::invokeMethod(timer, "timeout");
        }
    }

    // The top-level window an event goes to: an open pop-up menu, the full-size picture or the window.
    QWidget* TopTarget() const {
        if (QWidget* popup = QApplication::activePopupWidget()) return popup;
        if (View().FullSizeWindow()->isVisible() && m_dice->Chance(20)) return View().FullSizeWindow();
        return &View();
    }
    QWidget* KeyTarget() const {
        if (QWidget* popup = QApplication::activePopupWidget()) return popup;
        if (QWidget* focus = QApplication::focusWidget()) return focus;
        return &View();
    }
    // A point of a top-level window: mostly on one of its visible widgets, else anywhere in it.
    QPoint PointIn(QWidget* top) const {
        QList<QWidget*> shown;
        for (QWidget* w : top->findChildren<QWidget*>())
            if (w->isVisible() && w->window() == top) shown << w;
        if (!shown.isEmpty() && m_dice->Chance(70)) {
            QWidget* w = m_dice->Pick(shown);
            const QPoint local(m_dice->Below(std::max(1, w->width())),
                               m_dice->Below(std::max(1, w->height())));
            return w->mapTo(top, local);
        }
        return QPoint(m_dice->Below(std::max(1, top->width())), m_dice->Below(std::max(1, top->height())));
    }
    Qt::KeyboardModifiers Modifiers(int percent) const {
        Qt::KeyboardModifiers m;
        if (!m_dice->Chance(percent)) return m;
        if (m_dice->Chance(50)) m |= Qt::ShiftModifier;
        if (m_dice->Chance(50)) m |= Qt::ControlModifier;
        if (m_dice->Chance(35)) m |= Qt::AltModifier;
        return m;
    }
    Qt::MouseButton Button() const {
        static const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::LeftButton,  Qt::LeftButton,
                                                  Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
        return m_dice->Pick(buttons);
    }
    QString Name(const QWidget* w) const {
        return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                         : w->objectName();
    }

    QString OneEvent() {
        // Now and then a pupil who registers properly, so that regimes that want the whole registration
        // get past it.
        if (!W().run.Registered && m_dice->Chance(3)) return Registration();
        if (W().run.Registered && m_dice->Chance(4)) return AnswerAndGoOn();
        static const int weights[] = {30, 8, 22, 5, 4, 4, 6, 3, 2, 5, 9, 3};
        int roll = m_dice->Below(101), kind = 0;
        while (kind < 11 && roll >= weights[kind])
            roll -= weights[kind++];
        switch (kind) {
        case 0:
            return Key();
        case 1:
            return Typing();
        case 2:
            return Click(false);
        case 3:
            return Click(true);
        case 4:
            return Drag();
        case 5:
            return Wheel();
        case 6:
            return m_pastes ? Paste() : Key();
        case 7:
            return m_pastes ? Drop() : Key();
        case 8:
            return Resize();
        case 9:
            return Focus();
        case 10:
            return Time();
        default:
            return MenuBarKeys();
        }
    }

    // The name typed, a number and a class chosen from their lists, "Въведи" clicked; or, half the time,
    // each of them left as the events before left it (pasted, say) and "Въведи" clicked.
    QString Registration() {
        Note(QStringLiteral("registration"));
        auto* name = qobject_cast<QLineEdit*>(View().WidgetOf(QStringLiteral("Text_Dru_0")));
        auto* button = View().WidgetOf(QStringLiteral("cmdTest_0"));
        if (!name || !button || !name->isEnabled() || !button->isVisible())
            return QStringLiteral("no registration");
        if (m_dice->Chance(50)) {
            name->setFocus(Qt::MouseFocusReason);
            name->selectAll();
            QTest::keyClicks(name, QStringLiteral("Petar Ivanov"));
        }
        for (const char* list : {"klas_0", "klas_1"})
            if (auto* combo = qobject_cast<QComboBox*>(View().WidgetOf(QString::fromLatin1(list)));
                combo && combo->count() && m_dice->Chance(50))
                combo->setCurrentIndex(m_dice->Below(combo->count()));
        const QPoint at = button->mapTo(&View(), button->rect().center());
        QTest::mouseClick(View().windowHandle(), Qt::LeftButton, {}, at);
        return QStringLiteral("registration");
    }

    // An answer clicked and "next" clicked, as a pupil who works through the test: the later questions,
    // the penalty hold and the ends at the mandatory count are reached too.
    QString AnswerAndGoOn() {
        Note(QStringLiteral("answer and go on"));
        QList<QWidget*> markers;
        for (const char* name : {"Otgowor_E_", "Otgowor_M_"})
            for (int d = 1; d <= 6; ++d)
                if (QWidget* w = View().WidgetOf(QString::fromLatin1(name) + QString::number(d));
                    w && w->isVisible() && w->isEnabled())
                    markers << w;
        QString what = QStringLiteral("answer");
        if (QWidget* marker = m_dice->Pick(markers)) {
            what += u' ' + marker->objectName();
            QTest::mouseClick(View().windowHandle(), Qt::LeftButton, {},
                              marker->mapTo(&View(), QPoint(marker->height() / 2, marker->height() / 2)));
        }
        QWidget* next = View().WidgetOf(QStringLiteral("cmdTest_4"));
        if (!W().Ended() && !QApplication::activePopupWidget() && next && next->isVisible() &&
            next->isEnabled()) {
            what += QStringLiteral(" and next");
            QTest::mouseClick(View().windowHandle(), Qt::LeftButton, {},
                              next->mapTo(&View(), next->rect().center()));
        }
        return what;
    }

    QString Key() {
        static const Qt::Key keys[] = {
            Qt::Key_Tab,     Qt::Key_Backtab, Qt::Key_Return, Qt::Key_Enter,    Qt::Key_Space,
            Qt::Key_Escape,  Qt::Key_Left,    Qt::Key_Right,  Qt::Key_Up,       Qt::Key_Down,
            Qt::Key_Home,    Qt::Key_End,     Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Backspace,
            Qt::Key_Delete,  Qt::Key_Insert,  Qt::Key_F1,     Qt::Key_F2,       Qt::Key_F3,
            Qt::Key_F4,      Qt::Key_F5,      Qt::Key_F6,     Qt::Key_F7,       Qt::Key_F8,
            Qt::Key_F9,      Qt::Key_F10,     Qt::Key_F11,    Qt::Key_F12,      Qt::Key_Alt,
            Qt::Key_Control, Qt::Key_Shift,   Qt::Key_Menu,   Qt::Key_A,        Qt::Key_C,
            Qt::Key_V,       Qt::Key_X,       Qt::Key_Z,      Qt::Key_Y,        Qt::Key_1,
            Qt::Key_5,       Qt::Key_9,
        };
        Qt::Key key = m_dice->Pick(keys);
        if (m_dice->Chance(15)) key = static_cast<Qt::Key>(Qt::Key_A + m_dice->Below(26));
        const Qt::KeyboardModifiers modifiers = Modifiers(30);
        QWidget* target = KeyTarget();
        const QString what = QStringLiteral("key %1 mod %2 on %3")
                                 .arg(QKeySequence(key).toString())
                                 .arg(modifiers.toInt())
                                 .arg(Name(target));
        Note(what);
        QTest::keyClick(target, key, modifiers);
        return what;
    }

    QString Typing() {
        static const char32_t letters[] = {U'a', U'б',  U'Ж', U'ъ', U'1', U' ', U'.', U',', U'=', U'+',
                                           U'"', U'\'', U'-', U'@', U'ѝ', U'Q', U'z', U'9', U'%', U'\u00a0'};
        QWidget* target = KeyTarget();
        const QString name = Name(target);
        Note(QStringLiteral("typing on ") + name);
        QString typed;
        for (int n = m_dice->Between(1, 12); n > 0; --n) {
            const QString text = QString::fromUcs4(&m_dice->Pick(letters), 1);
            typed += text;
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, text);
            QApplication::sendEvent(target, &press);
            QApplication::sendEvent(target, &release);
            if (QApplication::activePopupWidget() || QApplication::focusWidget() != target) break;
        }
        return QStringLiteral("typed \"%1\" on %2").arg(typed, name);
    }

    QString Click(bool twice) {
        QWidget* top = TopTarget();
        const QPoint at = PointIn(top);
        const Qt::MouseButton button = Button();
        const Qt::KeyboardModifiers modifiers = Modifiers(10);
        QWidget* under = top->childAt(at);
        const QString what = QStringLiteral("%1 button %2 mod %3 at %4,%5 of %6 on %7")
                                 .arg(twice ? QStringLiteral("double click") : QStringLiteral("click"))
                                 .arg(static_cast<int>(button))
                                 .arg(modifiers.toInt())
                                 .arg(at.x())
                                 .arg(at.y())
                                 .arg(Name(top), under ? Name(under) : QStringLiteral("-"));
        Note(what);
        if (twice)
            QTest::mouseDClick(top->windowHandle(), button, modifiers, at);
        else
            QTest::mouseClick(top->windowHandle(), button, modifiers, at);
        return what;
    }

    // Press, a few moves, release: selections in text boxes, a scroll bar's thumb, a drag out of a box.
    QString Drag() {
        const QPointer<QWidget> top = TopTarget();
        const QPoint from = PointIn(top);
        const Qt::MouseButton button = Button();
        QString what = QStringLiteral("drag button %1 of %2 from %3,%4 to")
                           .arg(static_cast<int>(button))
                           .arg(Name(top))
                           .arg(from.x())
                           .arg(from.y());
        Note(what);
        QTest::mousePress(top->windowHandle(), button, {}, from);
        QPoint to = from;
        for (int n = m_dice->Between(1, 4); n > 0 && top && top->isVisible(); --n) {
            to = PointIn(top);
            what += QStringLiteral(" %1,%2").arg(to.x()).arg(to.y());
            QTest::mouseMove(top->windowHandle(), to);
        }
        if (top && top->isVisible()) QTest::mouseRelease(top->windowHandle(), button, {}, to);
        return what;
    }

    QString Wheel() {
        QWidget* top = TopTarget();
        const QPoint at = PointIn(top);
        QWidget* under = top->childAt(at);
        if (!under) under = top;
        const QPoint local = under->mapFrom(top, at);
        const QPoint delta(m_dice->Chance(20) ? 120 : 0, m_dice->Chance(50) ? 120 : -120);
        const Qt::KeyboardModifiers modifiers = Modifiers(20);
        QWheelEvent wheel(local, under->mapToGlobal(local), QPoint(), delta, Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(under, &wheel);
        return QStringLiteral("wheel %1,%2 on %3").arg(delta.x()).arg(delta.y()).arg(Name(under));
    }

    // Contents a clipboard or a drag brings from another program.
    QMimeData* Contents(QString* what) {
        auto* data = new QMimeData;
        switch (m_dice->Below(6)) {
        case 0:
            data->setText(QStringLiteral("Петър"));
            break;
        case 1: {
            QString text;
            for (int i = m_dice->Between(2000, 40000); i > 0; --i)
                text += QChar(u'а' + m_dice->Below(32));
            data->setText(text);
            break;
        }
        case 2: {
            QString text;
            for (int i = m_dice->Between(1, 40); i > 0; --i)
                text += QChar(static_cast<char16_t>(m_dice->Chance(50) ? m_dice->Below(32)
                                                                       : 0x2028 + m_dice->Below(2)));
            data->setText(text + QStringLiteral("\r\n\t\x7f=1+1"));
            break;
        }
        case 3:
            data->setUrls({QUrl(QStringLiteral("file:///etc/passwd")),
                           QUrl(QStringLiteral("https://example.org/a?b=c#d"))});
            break;
        case 4:
            data->setHtml(QStringLiteral("<b>удебелено</b><img src=\"file:///nonexistent.png\">"));
            break;
        default:
            data->setText(QString());
            break;
        }
        *what = data->formats().join(u'+') + QStringLiteral(" (%1 chars)").arg(data->text().size());
        return data;
    }

    QString Paste() {
        QString contents;
        QApplication::clipboard()->setMimeData(Contents(&contents), QClipboard::Clipboard);
        if (QApplication::clipboard()->supportsSelection())
            QApplication::clipboard()->setMimeData(Contents(&contents), QClipboard::Selection);
        QWidget* target = KeyTarget();
        const QString name = Name(target);
        Note(QStringLiteral("paste of %1 on %2").arg(contents, name));
        switch (m_dice->Below(5)) {
        case 0:
        case 1:
        case 2:
            QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
            return QStringLiteral("Ctrl+V of %1 on %2").arg(contents, name);
        case 3:
            QTest::keyClick(target, Qt::Key_Insert, Qt::ShiftModifier);
            return QStringLiteral("Shift+Insert of %1 on %2").arg(contents, name);
        default: {
            QWidget* top = target->window();
            const QPoint at = target == top ? PointIn(top) : target->mapTo(top, target->rect().center());
            QTest::mouseClick(top->windowHandle(), Qt::MiddleButton, {}, at);
            return QStringLiteral("middle click of %1 on %2").arg(contents, name);
        }
        }
    }

    // A drag from another program dropped on the widget under a point that takes drops.
    QString Drop() {
        QWidget* top = &View();
        const QPoint at = PointIn(top);
        QWidget* under = top->childAt(at);
        while (under && !under->acceptDrops())
            under = under->parentWidget();
        if (!under) return QStringLiteral("drop on nothing that takes drops");
        QString contents;
        std::unique_ptr<QMimeData> data(Contents(&contents));
        Note(QStringLiteral("drop of %1 on %2").arg(contents, Name(under)));
        const QPointF local = under->mapFrom(top, at);
        QDragEnterEvent enter(local.toPoint(), Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton,
                              {});
        QApplication::sendEvent(under, &enter);
        if (enter.isAccepted()) {
            QDragMoveEvent move(local.toPoint(), Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton,
                                {});
            QApplication::sendEvent(under, &move);
            if (m_dice->Chance(80)) {
                QDropEvent drop(local, Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton, {});
                QApplication::sendEvent(under, &drop);
            } else {
                QDragLeaveEvent leave;
                QApplication::sendEvent(under, &leave);
            }
        }
        return QStringLiteral("drop of %1 on %2").arg(contents, Name(under));
    }

    QString Resize() {
        const QSize size(m_dice->Between(320, 1920), m_dice->Between(240, 1200));
        View().resize(size);
        QApplication::processEvents();
        return QStringLiteral("resize to %1x%2").arg(size.width()).arg(size.height());
    }

    QString Focus() {
        switch (m_dice->Below(5)) {
        case 0:
        case 1: {
            // A control the pupil could give the focus to by a click or by Tab.
            QList<QWidget*> widgets;
            for (QWidget* w : View().Client()->findChildren<QWidget*>())
                if (w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus) widgets << w;
            QWidget* w = m_dice->Pick(widgets);
            if (!w) return QStringLiteral("focus on nothing");
            w->setFocus(m_dice->Chance(50) ? Qt::MouseFocusReason : Qt::TabFocusReason);
            return QStringLiteral("focus to %1").arg(Name(w));
        }
        case 2:
            // Another program takes the screen for a moment.
            QApplication::setActiveWindow(nullptr);
            QApplication::processEvents();
            QApplication::setActiveWindow(&View());
            return QStringLiteral("window deactivated and activated");
        case 3:
            if (View().FullSizeWindow()->isVisible()) {
                QApplication::setActiveWindow(View().FullSizeWindow());
                return QStringLiteral("full-size picture activated");
            }
            QApplication::setActiveWindow(&View());
            return QStringLiteral("window activated");
        default:
            View().close(); // only the program's own ends close it
            return QStringLiteral("window asked to close");
        }
    }

    QString Time() {
        const int seconds = m_dice->Chance(80) ? m_dice->Between(1, 5) : m_dice->Between(1, 90);
        for (int s = 0; s < seconds && !W().Ended(); ++s)
            OneSecond();
        return QStringLiteral("%1 s passed").arg(seconds);
    }

    QString MenuBarKeys() {
        QTest::keyClick(KeyTarget(), Qt::Key_Alt);
        QString what = QStringLiteral("Alt");
        static const Qt::Key keys[] = {Qt::Key_Right, Qt::Key_Left,   Qt::Key_Down,
                                       Qt::Key_Up,    Qt::Key_Return, Qt::Key_Escape};
        for (int n = m_dice->Between(1, 5); n > 0 && !W().Ended(); --n) {
            const Qt::Key key = m_dice->Pick(keys);
            QTest::keyClick(KeyTarget(), key);
            what += u' ' + QKeySequence(key).toString();
        }
        return QStringLiteral("menu bar keys ") + what;
    }

    // In a nested event loop (a modal box, the colour dialog, a context menu, a drag), one step of the
    // pupil; after enough steps the loop is left for sure.
    void AnswerNestedLoop() {
        if (!m_program || !m_program->view || QThread::currentThread()->loopLevel() < 1) return;
        Dice& dice = *m_replies;
        ++m_nestedSteps;
        if (QWidget* modal = QApplication::activeModalWidget()) {
            if (modal != m_lastNested) {
                m_lastNested = modal;
                ++(qobject_cast<QMessageBox*>(modal) ? m_ends.boxes : m_ends.dialogs);
            }
            if (auto* box = qobject_cast<QMessageBox*>(modal)) return AnswerBox(*box, dice);
            if (auto* dialog = dynamic_cast<ColourDialogView*>(modal)) return UseDialog(*dialog, dice);
            QTest::keyClick(modal, Qt::Key_Escape);
            if (modal->isVisible()) modal->close();
            return;
        }
        if (m_nestedSteps == 1) ++m_ends.otherLoops;
        if (QWidget* popup = QApplication::activePopupWidget()) {
            static const Qt::Key keys[] = {Qt::Key_Down, Qt::Key_Up, Qt::Key_Return, Qt::Key_Escape};
            QTest::keyClick(popup, m_nestedSteps > 10 ? Qt::Key_Escape : dice.Pick(keys));
            if (m_nestedSteps > 12) popup->close();
            return;
        }
        // A drag of the toolkit's own: Escape ends it.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &View(), Qt::Key_Escape);
    }
    void AnswerBox(QMessageBox& box, Dice& dice) {
        switch (dice.Below(6)) {
        case 0:
            // A second passes with the box open.
            if (auto* timer = View().findChild<QTimer*>(W().Timer1.name); timer && timer->isActive())
                QMetaObject::invokeMethod(timer, "timeout");
            return;
        case 1:
            QTest::keyClick(&box, Qt::Key_Escape);
            return;
        case 2:
            QTest::keyClick(&box, dice.Chance(50) ? Qt::Key_Return : Qt::Key_Tab);
            return;
        default:
            if (QAbstractButton* b = dice.Pick(box.buttons())) b->click();
            return;
        }
    }
    void UseDialog(ColourDialogView& dialog, Dice& dice) {
        if (m_nestedSteps > 60 || dice.Chance(4)) {
            if (dice.Chance(50))
                QTest::keyClick(&dialog, Qt::Key_Escape);
            else
                dialog.close();
            return;
        }
        QList<QWidget*> parts;
        for (QWidget* w : dialog.findChildren<QWidget*>())
            if (w->isVisible()) parts << w;
        switch (dice.Below(8)) {
        case 0:
            if (QAction* a = dice.Pick(dialog.Menus()->actions()); a && dice.Chance(30)) a->trigger();
            return;
        case 1:
            if (QSlider* s = dice.Pick(dialog.findChildren<QSlider*>())) s->setValue(dice.Between(-5, 260));
            return;
        case 2:
        case 3: {
            static const Qt::Key keys[] = {Qt::Key_Tab,  Qt::Key_Right, Qt::Key_Left,
                                           Qt::Key_Up,   Qt::Key_Down,  Qt::Key_PageUp,
                                           Qt::Key_Home, Qt::Key_End,   Qt::Key_Space};
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus && dialog.isAncestorOf(focus) ? focus : &dialog, dice.Pick(keys));
            return;
        }
        default:
            if (QWidget* w = dice.Pick(parts))
                QTest::mouseClick(dialog.windowHandle(), Qt::LeftButton, {},
                                  w->mapTo(&dialog, QPoint(dice.Below(std::max(1, w->width())),
                                                           dice.Below(std::max(1, w->height())))));
            return;
        }
    }

    // What must hold after every event; empty when it does.
    QString Fault() {
        m_nestedSteps = 0;
        test::Harness& h = m_program->h;
        const WindowEvents& w = W();
        const QString marker = QStringLiteral("QV_TAKE3.0AS");
        if (QString f = ResultsFault(); !f.isEmpty()) return f;
        if (w.Ended()) {
            if (h.platform.end.quits != 1)
                return QStringLiteral("the program ended with %1 quits").arg(h.platform.end.quits);
            if (h.platform.TestFileExists(marker) && h.platform.TestFileSize(marker) != 3)
                return QStringLiteral("the marker was left with %1 bytes")
                    .arg(h.platform.TestFileSize(marker));
            return QString();
        }
        if (h.platform.end.quits != 0) return QStringLiteral("the program quit but its model did not end");
        if (!h.platform.TestFileExists(marker) || h.platform.TestFileSize(marker) != 0)
            return QStringLiteral("no empty marker while the run is alive");
        if (!View().isVisible()) return QStringLiteral("the window is gone while the run is alive");
        if (QString f = RunFault(); !f.isEmpty()) return f;
        return BindingFault();
    }

    // Every results file in the folder reads whole; after an end with results on, the finished results.
    QString ResultsFault() {
        test::Harness& h = m_program->h;
        const WindowEvents& w = W();
        const QDir folder(h.platform.TestPath(QString()));
        bool finished = false;
        for (const QString& name :
             folder.entryList({QStringLiteral("*.CSV"), QStringLiteral("*.TXT")}, QDir::Files)) {
            const ResultsRead read = ReadResultsFile(h.ResultsBytes(name), name);
            if (read.error)
                return QStringLiteral("the results file %1 does not read at line %2: %3")
                    .arg(name)
                    .arg(read.error->line)
                    .arg(read.error->expected);
            finished = finished || (read.record && read.record->kind == ResultsRecord::Kind::Finished);
        }
        if (w.Ended() && w.run.Registered && w.run.settings.ResultsOn() && !finished)
            return QStringLiteral("the run ended with results on but no finished results file");
        return QString();
    }

    QString RunFault() const {
        // A selection inside its text, in every box the pupil can select in.
        QString fault;
        const auto inside = [&fault](const auto& box) {
            if (fault.isEmpty() &&
                (box.selStart < 0 || box.selLength < 0 || box.selStart + box.selLength > box.text.size()))
                fault = QStringLiteral("%1 selects %2 characters from %3 of a text of %4")
                            .arg(box.ObjectName())
                            .arg(box.selLength)
                            .arg(box.selStart)
                            .arg(box.text.size());
        };
        for (const auto& t : W().Text_otg)
            inside(t);
        for (const auto& t : W().Text_Dru)
            inside(t);
        for (const auto& c : W().klas)
            inside(c);
        if (!fault.isEmpty()) return fault;
        const RunRecord& r = W().run;
        if (!r.Registered) return QString();
        const int count = r.QuestionCount, position = r.Counter(Position), reached = r.Counter(MaxReached);
        if (position < 1 || position > count || reached < position || reached > count)
            return QStringLiteral("position %1 and furthest %2 of %3 questions")
                .arg(position)
                .arg(reached)
                .arg(count);
        for (int q = 1; q <= count; ++q) {
            const QString& a = r.Answers[q];
            if (a.size() != 6 || a.count(u'0') + a.count(u'1') != 6)
                return QStringLiteral("question %1 has the answer string \"%2\"").arg(q).arg(a);
        }
        return QString();
    }

    // The widgets show the model: the state a pupil cannot change without the model hearing of it.
    QString BindingFault() const {
        WindowEvents& w = W();
        QString fault;
        const auto check = [&](const Control& c) {
            if (!fault.isEmpty()) return;
            QWidget* widget = View().WidgetOf(c.ObjectName());
            if (!widget) {
                fault = QStringLiteral("no widget for %1").arg(c.ObjectName());
                return;
            }
            const auto differ = [&](const char* what, const QString& shown, const QString& held) {
                if (fault.isEmpty() && shown != held)
                    fault =
                        QStringLiteral("%1 shows %2 \"%3\", the model holds \"%4\"")
                            .arg(c.ObjectName(), QString::fromLatin1(what), shown.left(80), held.left(80));
            };
            const auto yes = [](bool b) { return b ? QStringLiteral("yes") : QStringLiteral("no"); };
            differ("visible", yes(widget->isVisibleTo(widget->parentWidget())), yes(c.visible));
            // Inside a disabled frame or picture a control is disabled whatever the model says of it.
            differ("enabled", yes(widget->isEnabled()),
                   yes(c.enabled && widget->parentWidget()->isEnabled()));
            if (auto* edit = qobject_cast<QPlainTextEdit*>(widget)) {
                const auto& t = static_cast<const TextBox&>(c);
                differ("read-only", yes(edit->isReadOnly()), yes(t.locked));
                if (t.locked) differ("text", ModelText(edit->toPlainText()), t.text);
            } else if (auto* line = qobject_cast<QLineEdit*>(widget)) {
                const auto& t = static_cast<const TextBox&>(c);
                differ("read-only", yes(line->isReadOnly()), yes(t.locked));
                if (t.locked) differ("text", line->text(), t.text);
            } else if (auto* radio = qobject_cast<QRadioButton*>(widget)) {
                differ("checked", yes(radio->isChecked()), yes(static_cast<const OptionButton&>(c).value));
            } else if (auto* box = qobject_cast<QCheckBox*>(widget)) {
                differ("checked", yes(box->isChecked()), yes(static_cast<const CheckBox&>(c).value != 0));
            } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
                differ("caption", button->text(), static_cast<const CommandButton&>(c).caption);
            } else if (auto* label = qobject_cast<QLabel*>(widget)) {
                differ("caption", label->text(), static_cast<const Label&>(c).caption);
            } else if (auto* bar = qobject_cast<QScrollBar*>(widget)) {
                differ("value", QString::number(bar->value()),
                       QString::number(static_cast<const ScrollBar&>(c).value));
            }
        };
        const auto checkAll = [&](auto& array) {
            for (const auto& c : array)
                check(c);
        };
        checkAll(w.Text_otg);
        checkAll(w.Otgowor_E);
        checkAll(w.Otgowor_M);
        checkAll(w.Frame);
        checkAll(w.cmdTest);
        checkAll(w.Text_Dru);
        checkAll(w.klas);
        checkAll(w.Label1);
        checkAll(w.Shape_Lenta);
        check(w.Picture_T);
        check(w.HScroll_T);
        check(w.VScroll_T);
        if (!fault.isEmpty()) return fault;
        for (MenuItem* item : w.MenuBar()) {
            std::vector<MenuItem*> items{item};
            items.insert(items.end(), item->items.begin(), item->items.end());
            for (MenuItem* m : items) {
                QAction* action = View().findChild<QAction*>(m->name);
                if (QMenu* menu = View().findChild<QMenu*>(m->name)) action = menu->menuAction();
                if (!action) return QStringLiteral("no menu item %1").arg(m->name);
                // The toolkit reports a hidden item as disabled, whatever it was set to.
                if (action->text() != m->caption || action->isVisible() != m->visible ||
                    (m->visible && action->isEnabled() != m->enabled))
                    return QStringLiteral("the menu item %1 shows \"%2\" %3 %4, the model holds \"%5\" %6 %7")
                        .arg(m->name, action->text())
                        .arg(action->isVisible())
                        .arg(action->isEnabled())
                        .arg(m->caption)
                        .arg(m->visible)
                        .arg(m->enabled);
            }
        }
        // The keys never go to a control the pupil cannot see or use.
        if (QWidget* focus = QApplication::focusWidget(); focus && View().isActiveWindow() &&
                                                          View().Client()->isAncestorOf(focus) &&
                                                          (!focus->isVisible() || !focus->isEnabled()))
            return QStringLiteral("the focus is on %1, which is %2")
                .arg(Name(focus), focus->isVisible() ? QStringLiteral("disabled") : QStringLiteral("hidden"));
        if (View().FullSizeWindow()->isVisible() != w.Test_GraO.visible)
            return QStringLiteral("the full-size picture is %1 while the model has it %2")
                .arg(View().FullSizeWindow()->isVisible() ? QStringLiteral("shown")
                                                          : QStringLiteral("hidden"),
                     w.Test_GraO.visible ? QStringLiteral("shown") : QStringLiteral("hidden"));
        return QString();
    }

    uint64_t m_seed = 1;
    qint64 m_events = 0, m_seconds = 0, m_event = 0;
    bool m_pastes = true, m_log = false;
    std::unique_ptr<Dice> m_dice, m_replies;
    std::unique_ptr<Program> m_program;
    QTimer m_answerer;
    TimerHold m_timerHold;
    int m_nestedSteps = 0;
    QPointer<QWidget> m_lastNested; // the modal window the last nested step answered
    struct {
        int beforeRegistration = 0, afterRegistration = 0, boxes = 0, dialogs = 0, otherLoops = 0,
            furthest = 0;
    } m_ends;
};

TEST_P(WindowFuzz, RandomInputKeepsTheRunWhole) {
    Run();
}

// The regimes: the shipped one, and the settings that change what the pupil can do (going back, teaching,
// striking out, penalty hold, arguments, time limits, copy guards), each with several of the others.
INSTANTIATE_TEST_SUITE_P(
    Regimes, WindowFuzz,
    ::testing::Values(
        FuzzRegime{"shipped", "", "config/QV_TAKE3.txt", true},
        FuzzRegime{
            "teaching_guards_on",
            "setting.3 = 1\nsetting.4 = 1\nsetting.5 = 1\nsetting.6 = 1\nsetting.11 = 1\nsetting.12 = 1\n"
            "setting.16 = 1\nsetting.17 = 1\nsetting.18 = 1\nsetting.22 = 1\nsetting.37 = 1\n",
            nullptr, false},
        FuzzRegime{
            "teaching_copy_allowed",
            "setting.3 = 1\nsetting.5 = 1\nsetting.6 = 1\nsetting.13 = 1\nsetting.18 = 1\nsetting.17 = 1\n"
            "setting.37 = 2\nsetting.41 = 7\n",
            nullptr, true},
        FuzzRegime{
            "one_way_strike_out_end_at_mandatory",
            "setting.3 = 0\nsetting.9 = 1\nsetting.32 = 8\nsetting.19 = 1\nsetting.20 = 1\nsetting.42 = 50\n"
            "setting.22 = 1\nsetting.37 = 3\nsetting.16 = 1\n",
            nullptr, false},
        FuzzRegime{
            "skip_question_time_limit",
            "setting.7 = 1\nsetting.34 = 1\nsetting.10 = 1\nsetting.14 = 1\nsetting.15 = 1\nsetting.37 = 1\n"
            "setting.3 = 1\n",
            nullptr, true},
        FuzzRegime{
            "penalty_hold",
            "setting.8 = 1\nsetting.36 = 20\nsetting.3 = 1\nsetting.16 = 1\nsetting.10 = 1\nsetting.37 = 2\n",
            nullptr, false},
        FuzzRegime{
            "argument_guards_on",
            "setting.21 = 1\nsetting.3 = 1\nsetting.4 = 1\nsetting.12 = 1\nsetting.11 = 1\nsetting.37 = 1\n",
            nullptr, false},
        FuzzRegime{"argument_copy_allowed", "setting.21 = 1\nsetting.13 = 1\nsetting.7 = 1\nsetting.37 = 4\n",
                   nullptr, true},
        FuzzRegime{"test_time_limit",
                   "setting.35 = 1\nsetting.14 = 1\nsetting.10 = 1\nsetting.3 = 1\nsetting.37 = 1\n", nullptr,
                   false},
        FuzzRegime{
            "check_boxes_strike_out_shuffled",
            "setting.1 = 1\nsetting.2 = 1\nsetting.20 = 1\nsetting.42 = 30\nsetting.17 = 1\nsetting.4 = 1\n"
            "setting.37 = 1\nsetting.39 = 1\n",
            nullptr, false},
        FuzzRegime{"all_off", "", nullptr, true}),
    test::CaseName);

} // namespace
} // namespace izpit
