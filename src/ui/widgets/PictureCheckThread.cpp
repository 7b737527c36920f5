// The check of a packed test's pictures on a thread of its own.
#include "ui/widgets/PictureCheckThread.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <chrono>

namespace izpit {
namespace {

// Runs `then` once the first paint of a widget of `window` is done (the frame goes out after the paints
// of one pass, before a zero timer), then goes.
class AfterFirstPaint : public QObject {
  public:
    AfterFirstPaint(const QWidget& window, std::function<void()> then)
        : m_window(window), m_then(std::move(then)) {
        qApp->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint) return false;
        const auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget->window() != &m_window) return false;
        qApp->removeEventFilter(this);
        QTimer::singleShot(0, qApp, m_then);
        deleteLater();
        return false;
    }

  private:
    const QWidget& m_window;
    std::function<void()> m_then;
};

} // namespace

PictureCheckThread::PictureCheckThread(PictureCheckJob job) : m_job(std::move(job)) {}

PictureCheckThread::~PictureCheckThread() {
    m_stop = true;
    if (m_running.valid()) m_running.wait();
}

void PictureCheckThread::Start() {
    if (m_running.valid() || m_result) return;
    m_running = std::async(std::launch::async, [this] { return m_job(m_stop); });
}

void PictureCheckThread::StartAfterFirstFrame(const QWidget& window) {
    new AfterFirstPaint(window, [this] { Start(); });
}

std::optional<int> PictureCheckThread::DamagedQuestion() {
    if (m_result) return *m_result;
    Start();
    using namespace std::chrono_literals;
    while (m_running.wait_for(10ms) != std::future_status::ready)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    m_result = m_running.get();
    return *m_result;
}

} // namespace izpit
