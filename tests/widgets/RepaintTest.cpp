// What one event repaints: only the controls whose look it changed. Each paint event is counted for the
// control it belongs to (a text box's viewport and bars for the box), the background as "ClientArea".
#include "widgets/ViewFixture.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPaintEvent>
#include <QTimer>
#include <functional>
#include <map>
#include <set>

namespace izpit {
namespace {

// Records, for every paint event in the window, the control it belongs to and the region painted.
class PaintLog : public QObject {
  public:
    explicit PaintLog(const MainWindowView& view) : m_view(view) { qApp->installEventFilter(this); }
    ~PaintLog() override { qApp->removeEventFilter(this); }
    std::map<QString, QRegion> painted; // by control
    QString Names() const {
        QStringList names;
        for (const auto& [name, region] : painted)
            names << name;
        return names.join(u' ');
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || !watched->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(watched);
        QWidget* client = m_view.Client();
        if (w != client && !client->isAncestorOf(w)) return false;
        // The child of the client area it lies in, which is the control (or the focus frame).
        while (w != client && w->parentWidget() != client)
            w = w->parentWidget();
        painted[w == client ? QStringLiteral("ClientArea") : w->objectName()] +=
            static_cast<QPaintEvent*>(event)->region();
        return false;
    }

  private:
    const MainWindowView& m_view;
};

// The rows below act on the window through it.
class Repaint : public test::ViewTest {
  public:
    using ViewTest::h;
    using ViewTest::W;
    void StartRun(const QString& settings, bool registered) {
        Start(QStringLiteral("setting.3 = 1\nsetting.4 = 1\nsetting.5 = 1\nsetting.7 = 1\nsetting.10 = 1\n"
                             "setting.14 = 1\nsetting.16 = 1\nsetting.32 = 1\n") +
              settings);
        if (registered) h.Register();
        view->PushState();
        // The real clock must not tick into what is counted; ticks are given by hand.
        h.window->Timer1.interval = 3600 * 1000;
        view->PushState();
        QApplication::processEvents();
    }
    void Fire(const char* timer) const {
        auto* t = view->findChild<QTimer*>(QString::fromLatin1(timer));
        ASSERT_NE(t, nullptr) << timer;
        QMetaObject::invokeMethod(t, "timeout");
    }
    void Click(const char* button) const { W<QAbstractButton>(button)->click(); }
};

struct RepaintCase {
    const char* name;
    const char* settings;
    bool registered;                      // the pupil's name and class given and the first question shown
    std::function<void(Repaint&)> before; // brings the window to where the event happens
    std::function<void(Repaint&)> event;
    std::set<QString> mustPaint; // what the event changes
    std::set<QString> mayPaint;  // what it may change as well, depending on the question
};

void PrintTo(const RepaintCase& c, std::ostream* os) {
    *os << c.name;
}

class RepaintOfEvent : public Repaint, public ::testing::WithParamInterface<RepaintCase> {};

TEST_P(RepaintOfEvent, PaintsOnlyWhatChanged) {
    const RepaintCase& c = GetParam();
    StartRun(QString::fromUtf8(c.settings), c.registered);
    if (c.before) c.before(*this);
    if (HasFatalFailure()) return;
    QApplication::processEvents();
    // The event twice: the first may still settle what the setting up left (the frame's first place).
    for (int round = 0; round < 2; ++round) {
        PaintLog log(*view);
        c.event(*this);
        QApplication::processEvents();
        std::set<QString> unexpected, missing = c.mustPaint;
        for (const auto& [name, region] : log.painted) {
            missing.erase(name);
            if (!c.mustPaint.count(name) && !c.mayPaint.count(name)) unexpected.insert(name);
        }
        EXPECT_TRUE(missing.empty()) << "round " << round << ", painted: " << log.Names().toStdString();
        EXPECT_TRUE(unexpected.empty()) << "round " << round << ", painted: " << log.Names().toStdString();
        // The focus frame paints only its ring, never over the control it surrounds.
        if (const auto frame = log.painted.find(QStringLiteral("FocusFrame")); frame != log.painted.end()) {
            const QWidget* f = view->Client()->findChild<QWidget*>(QStringLiteral("FocusFrame"));
            ASSERT_NE(f, nullptr);
            EXPECT_FALSE(frame->second.intersects(f->rect().adjusted(3, 3, -3, -3)))
                << "round " << round << ": the frame repainted the inside of the control";
        }
    }
}

const std::set<QString> kQuestionChanges = {
    QStringLiteral("ClientArea"),    QStringLiteral("FocusFrame"),    QStringLiteral("Announcer"),
    QStringLiteral("Text_otg_1"),    QStringLiteral("Text_otg_2"),    QStringLiteral("Text_otg_3"),
    QStringLiteral("Text_otg_4"),    QStringLiteral("Text_otg_5"),    QStringLiteral("Text_otg_6"),
    QStringLiteral("Text_Dru_1"),    QStringLiteral("Label1_2"),      QStringLiteral("Shape_Lenta_0"),
    QStringLiteral("Shape_Lenta_1"), QStringLiteral("Shape_Lenta_2"), QStringLiteral("Shape_Lenta_3"),
    QStringLiteral("Shape_Lenta_4"), QStringLiteral("Picture_T"),     QStringLiteral("Frame_1"),
    QStringLiteral("Frame_2"),
};

INSTANTIATE_TEST_SUITE_P(
    Events, RepaintOfEvent,
    ::testing::Values(
        // A tick changes the time left and nothing else.
        RepaintCase{"OneSecondTick",
                    "",
                    true,
                    nullptr,
                    [](Repaint& t) { t.Fire("Timer1"); },
                    {QStringLiteral("Label1_0")},
                    {}},
        // The next question: its text and what shows where the pupil is; the buttons and the time stay.
        RepaintCase{"NextQuestion",
                    "",
                    true,
                    nullptr,
                    [](Repaint& t) { t.Click("cmdTest_4"); },
                    {QStringLiteral("Text_otg_0")},
                    kQuestionChanges},
        // A letter typed into the name box repaints the box and the background it stands on.
        RepaintCase{"TypedKey",
                    "",
                    false,
                    [](Repaint& t) { t.W<QLineEdit>("Text_Dru_0")->setFocus(); },
                    [](Repaint& t) { QTest::keyClick(t.W<QLineEdit>("Text_Dru_0"), Qt::Key_A); },
                    {QStringLiteral("Text_Dru_0")},
                    {QStringLiteral("ClientArea"), QStringLiteral("FocusFrame")}},
        // One cell of the reveal of question 2's explanation picture repaints the viewer alone.
        RepaintCase{"RevealCell",
                    "setting.18 = 1\n",
                    true,
                    [](Repaint& t) {
                        while (t.h.window->run.Counter(Current) != 2) {
                            ASSERT_LT(t.h.window->run.Counter(Position), t.h.window->run.QuestionCount);
                            t.Click("cmdTest_4");
                        }
                        t.Click("Otgowor_E_1");
                        t.Click("cmdTest_2");
                        ASSERT_TRUE(t.h.window->Timer2.enabled);
                    },
                    [](Repaint& t) { t.Fire("Timer2"); },
                    {QStringLiteral("Picture_T")},
                    {}}),
    [](const ::testing::TestParamInfo<RepaintCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace izpit
