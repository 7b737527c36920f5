// The check of a packed test's pictures on a thread of its own, while the pupil registers.
#pragma once

#include "content/PictureIntegrity.h"
#include "platform/Services.h"

#include <QWidget>
#include <atomic>
#include <future>

namespace izpit {

class PictureCheckThread : public PictureCheck {
  public:
    explicit PictureCheckThread(PictureCheckJob job);
    // Stops a check still running and waits for its thread.
    ~PictureCheckThread() override;
    PictureCheckThread(const PictureCheckThread&) = delete;
    PictureCheckThread& operator=(const PictureCheckThread&) = delete;

    // Begins the check.
    void Start();
    // Begins the check once the first frame of `window` is on the screen, so that it takes nothing from
    // the start itself.
    void StartAfterFirstFrame(const QWidget& window);
    // Waits for the check, begun now if it was not; meanwhile the window is painted and what comes from
    // outside (timers, the system) is handled, but not the pupil's input.
    std::optional<int> DamagedQuestion() override;
    // Whether a check that has been waited for found a damaged picture (the program then ends with the
    // status of a damaged test).
    bool FoundDamage() const { return m_result && m_result->has_value(); }

  private:
    PictureCheckJob m_job;
    std::atomic<bool> m_stop{false};
    std::future<std::optional<int>> m_running;
    std::optional<std::optional<int>> m_result;
};

} // namespace izpit
