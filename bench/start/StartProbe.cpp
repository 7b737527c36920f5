// Linked into a program to time its start: once the first frame of its main window has gone to the
// display, prints "painted <wall-clock ns> <peak memory KiB>" and leaves the event loop.
#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QTimer>

#include <chrono>
#include <cstdio>
#ifdef _WIN32
#include <windows.h>

#include <psapi.h> // after windows.h, whose types it uses
#endif

namespace {

// Peak resident memory so far (VmHWM; on Windows the peak working set), in KiB.
long PeakMemoryKiB() {
#ifdef _WIN32
    PROCESS_MEMORY_COUNTERS counters{};
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) return -1;
    return static_cast<long>(counters.PeakWorkingSetSize / 1024);
#else
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine())
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
#endif
}

class FirstPaint : public QObject {
  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || m_seen) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || !qobject_cast<QMainWindow*>(widget->window())) return false;
        m_seen = true;
        // The paint events of one frame are delivered together and flushed to the display after them,
        // so a zero timer runs once this frame is out.
        QTimer::singleShot(0, qApp, [] {
            const auto now = std::chrono::system_clock::now().time_since_epoch();
            std::printf(
                "painted %lld %ld\n",
                static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()),
                PeakMemoryKiB());
            std::fflush(stdout);
            QCoreApplication::exit(0); // exit, not quit: quit asks the windows, and the program's refuses
        });
        return false;
    }

  private:
    bool m_seen = false;
};

void InstallFirstPaint() {
    qApp->installEventFilter(new FirstPaint);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallFirstPaint)
