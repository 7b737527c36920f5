// The in-progress marker file, held open by the system's own calls (one implementation per system).
#pragma once

#include <QString>
#include <cstdint>

namespace izpit {

class MarkerFile {
  public:
    MarkerFile() = default;
    ~MarkerFile();
    MarkerFile(const MarkerFile&) = delete;
    MarkerFile& operator=(const MarkerFile&) = delete;

    // Creates the file empty, replacing a file or a link of that name (never writing through a link),
    // and holds it open. Fails at once where a folder or something that is not a regular file has the
    // name.
    bool Open(const QString& path);
    bool IsOpen() const { return m_handle != kClosed; }
    // Writes the marker's one line when asked, then closes the file.
    void Close(bool writeLine);

  private:
    static constexpr std::intptr_t kClosed = -1; // also Windows' INVALID_HANDLE_VALUE
    std::intptr_t m_handle = kClosed;            // a file descriptor or a Windows handle
};

// The marker's one line: a space, CR LF.
inline constexpr char kMarkerLine[] = " \r\n";

} // namespace izpit
