// Replacing a file in one step on Windows: write beside, FlushFileBuffers, then MoveFileExW with
// replace and write-through.
#include "platform/FileReplace.h"

#include "platform/FileFailure.h"
#include "platform/windows/Native.h"

#include <algorithm>
#include <windows.h>

namespace izpit {
namespace {

DWORD WriteAll(HANDLE h, const QByteArray& bytes) {
    const char* data = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        DWORD n = 0;
        if (!WriteFile(h, data, static_cast<DWORD>(std::min<qint64>(left, 1 << 30)), &n, nullptr))
            return GetLastError();
        data += n;
        left -= n;
    }
    return ERROR_SUCCESS;
}

DWORD Replace(const QString& path, const QByteArray& bytes) {
    const std::wstring target = NativeWide(path);
    const DWORD attributes = GetFileAttributesW(target.c_str());
    // MoveFileExW would say only "access denied" for a folder in the way.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return ERROR_DIRECTORY;
    std::wstring partial;
    HANDLE h = INVALID_HANDLE_VALUE;
    for (int attempt = 0; h == INVALID_HANDLE_VALUE; ++attempt) {
        partial = NativeWide(ReplacementName(path));
        h = CreateFileW(partial.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                        nullptr);
        if (h != INVALID_HANDLE_VALUE) break;
        const DWORD code = GetLastError();
        if ((code != ERROR_FILE_EXISTS && code != ERROR_ALREADY_EXISTS) || attempt == 20) return code;
    }
    DWORD code = WriteAll(h, bytes);
    if (code == ERROR_SUCCESS && !FlushFileBuffers(h)) code = GetLastError();
    if (!CloseHandle(h) && code == ERROR_SUCCESS) code = GetLastError();
    if (code == ERROR_SUCCESS &&
        !MoveFileExW(partial.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        code = GetLastError();
    if (code != ERROR_SUCCESS) DeleteFileW(partial.c_str());
    return code;
}

} // namespace

bool CanReplaceFile(const QString& path, QString* reason) {
    const std::wstring target = NativeWide(path);
    const DWORD attributes = GetFileAttributesW(target.c_str());
    DWORD code = ERROR_SUCCESS;
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        code = GetLastError();
        if (code == ERROR_FILE_NOT_FOUND) return true;
    } else if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
        code = ERROR_DIRECTORY;
    } else {
        // The rename over the file needs the right to delete it, and a read-only file has its attribute
        // cleared first. Opened for that only, shared with everybody, and closed again.
        const DWORD access = DELETE | ((attributes & FILE_ATTRIBUTE_READONLY) ? FILE_WRITE_ATTRIBUTES : 0);
        const HANDLE h =
            CreateFileW(target.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                        nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        if (h != INVALID_HANDLE_VALUE) {
            CloseHandle(h);
            return true;
        }
        code = GetLastError();
        // A program holding the file now (the teacher's spreadsheet) may let it go before the end, where
        // the saving asks to close it and try again.
        if (code == ERROR_SHARING_VIOLATION || code == ERROR_LOCK_VIOLATION) return true;
    }
    if (reason) *reason = SystemFailureText(static_cast<int>(code));
    return false;
}

bool ReplaceFileWhole(const QString& path, const QByteArray& bytes, QString* reason) {
    const DWORD code = Replace(path, bytes);
    if (code != ERROR_SUCCESS && reason) *reason = SystemFailureText(static_cast<int>(code));
    return code == ERROR_SUCCESS;
}

} // namespace izpit
