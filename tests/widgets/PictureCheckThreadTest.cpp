// The check of a packed test's pictures on its own thread: begun after the first frame, waited for with
// the event loop running, stopped when the program ends.
#include "ui/widgets/PictureCheckThread.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <thread>

namespace izpit {
namespace {

using namespace std::chrono_literals;

// Waits up to five seconds for `done`; a check that never ends fails the test instead of hanging it.
bool WaitFor(const std::function<bool()>& done) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 5000) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(1ms);
    }
    return done();
}

TEST(PictureCheckThread, TheWaitKeepsTheEventLoopRunning) {
    std::atomic<bool> released{false};
    PictureCheckThread check([&released](const std::atomic<bool>&) -> std::optional<int> {
        for (int i = 0; i < 5000 && !released; ++i)
            std::this_thread::sleep_for(1ms);
        return released ? std::optional<int>(5) : std::nullopt;
    });
    // Only a timer of the event loop lets the check finish.
    QTimer::singleShot(20, [&released] { released = true; });
    EXPECT_FALSE(check.FoundDamage()); // not waited for yet
    EXPECT_EQ(check.DamagedQuestion(), 5);
    EXPECT_TRUE(check.FoundDamage());
    EXPECT_EQ(check.DamagedQuestion(), 5); // the answer is kept
}

TEST(PictureCheckThread, BeginsOnceTheWindowIsPainted) {
    std::atomic<bool> begun{false};
    PictureCheckThread check([&begun](const std::atomic<bool>&) -> std::optional<int> {
        begun = true;
        return std::nullopt;
    });
    QWidget window;
    window.resize(200, 100);
    check.StartAfterFirstFrame(window);
    QCoreApplication::processEvents();
    std::this_thread::sleep_for(20ms);
    EXPECT_FALSE(begun);
    window.show();
    EXPECT_TRUE(WaitFor([&begun] { return begun.load(); }));
    EXPECT_EQ(check.DamagedQuestion(), std::nullopt);
    EXPECT_FALSE(check.FoundDamage());
}

TEST(PictureCheckThread, AnEndStopsACheckStillRunning) {
    std::atomic<bool> stopped{false};
    {
        PictureCheckThread check([&stopped](const std::atomic<bool>& stop) -> std::optional<int> {
            for (int i = 0; i < 5000 && !stop; ++i)
                std::this_thread::sleep_for(1ms);
            stopped = stop.load();
            return std::nullopt;
        });
        check.Start();
    }
    EXPECT_TRUE(stopped);
}

} // namespace
} // namespace izpit
