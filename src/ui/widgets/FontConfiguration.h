// The system's font configuration, read ahead.
#pragma once

#include <thread>

namespace izpit {

// Reads the system's font configuration on a thread of its own, so that the few milliseconds it takes
// pass while the caller loads the content. Wait() before the first text is measured or drawn (a
// message box, a widget): two readers at once would each read it in full. The destructor waits too.
class FontConfigurationReader {
  public:
    FontConfigurationReader();
    ~FontConfigurationReader();
    FontConfigurationReader(const FontConfigurationReader&) = delete;
    FontConfigurationReader& operator=(const FontConfigurationReader&) = delete;
    void Wait();

  private:
    std::thread m_reader;
};

} // namespace izpit
