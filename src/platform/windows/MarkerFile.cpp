// The in-progress marker on Windows: a handle held open that lets others read but not write or delete.
#include "platform/MarkerFile.h"

#include "platform/windows/Native.h"

#include <windows.h>

namespace izpit {

MarkerFile::~MarkerFile() {
    Close(false);
}

bool MarkerFile::Open(const QString& path) {
    Close(false);
    const std::wstring name = NativeWide(path);
    const DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
            SetLastError(ERROR_DIRECTORY);
            return false;
        }
        // A link of the marker's name is replaced by the marker, never written through.
        if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) && !DeleteFileW(name.c_str())) return false;
    }
    const HANDLE h = CreateFileW(name.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    if (GetFileType(h) != FILE_TYPE_DISK) {
        CloseHandle(h);
        SetLastError(ERROR_BAD_PIPE);
        return false;
    }
    m_handle = reinterpret_cast<std::intptr_t>(h);
    return true;
}

void MarkerFile::Close(bool writeLine) {
    if (!IsOpen()) return;
    const HANDLE h = reinterpret_cast<HANDLE>(m_handle);
    if (writeLine) {
        DWORD written = 0;
        WriteFile(h, kMarkerLine, sizeof kMarkerLine - 1, &written, nullptr);
    }
    CloseHandle(h);
    m_handle = kClosed;
}

} // namespace izpit
