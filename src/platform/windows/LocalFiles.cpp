// Single local files on Windows, through Windows' own calls.
#include "platform/LocalFiles.h"

#include "platform/FileFailure.h"
#include "platform/windows/Native.h"

#include <algorithm>
#include <windows.h>

namespace izpit {
namespace {

// Closes a handle when it goes out of scope.
class Handle {
  public:
    // Takes ownership of the handle: the caller must not close it as well.
    explicit Handle(HANDLE h) : m_h(h) {}
    ~Handle() {
        if (valid()) CloseHandle(m_h);
    }
    // A copy would close the same handle a second time.
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    // CreateFileW reports failure as INVALID_HANDLE_VALUE, not as null.
    bool valid() const { return m_h != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return m_h; }

  private:
    HANDLE m_h;
};

// Lets other programs go on reading, writing, renaming or deleting the file while it is open here.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

} // namespace

FileKind KindOfFile(const QString& path) {
    const std::wstring name = NativeWide(path);
    const DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return FileKind::Missing;
    // Opened without access to its contents, following a link: only its type is asked.
    const Handle h(
        CreateFileW(name.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    // The entry exists but cannot be opened, so the attributes read above decide; it is not
    // reported as Missing.
    if (!h.valid()) return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? FileKind::Folder : FileKind::Regular;
    if (GetFileType(h.get()) != FILE_TYPE_DISK) return FileKind::Other;
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileInformationByHandle(h.get(), &info) && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return FileKind::Folder;
    return FileKind::Regular;
}

// Gives at most maximum bytes from the start: a longer file is cut, not refused, so with a maximum
// of 100 a file of 250 bytes yields its first 100. A failed open, size query or read gives
// nullopt, while an empty file gives an empty array.
std::optional<QByteArray> ReadRegularFile(const QString& path, qint64 maximum) {
    const Handle h(CreateFileW(NativeWide(path).c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!h.valid() || GetFileType(h.get()) != FILE_TYPE_DISK) return std::nullopt;
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(h.get(), &size)) return std::nullopt;
    QByteArray bytes;
    bytes.resize(std::max<qint64>(0, std::min<qint64>(maximum, size.QuadPart)));
    qint64 done = 0;
    while (done < bytes.size()) {
        DWORD n = 0;
        // ReadFile counts in a DWORD, so a large file is asked for in pieces of at most 1 GiB.
        const DWORD ask = static_cast<DWORD>(std::min<qint64>(bytes.size() - done, 1 << 30));
        if (!ReadFile(h.get(), bytes.data() + done, ask, &n, nullptr)) return std::nullopt;
        // The file ended before the size asked above, as when it was shortened meanwhile; the
        // truncate below drops the unfilled rest.
        if (n == 0) break;
        done += n;
    }
    bytes.truncate(done);
    return bytes;
}

bool DeleteLocalFile(const QString& path, QString* reason) {
    // DeleteFileW removes a link itself, never what it points to.
    if (DeleteFileW(NativeWide(path).c_str())) return true;
    if (reason) *reason = SystemFailureText(LastSystemError());
    return false;
}

bool ClearBlockingAttributes(const QString& path) {
    const std::wstring name = NativeWide(path);
    const DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return false;
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return true; // a link: what it points to is not ours
    // Read-only blocks deleting and replacing; hidden or system makes CreateFileW with
    // CREATE_ALWAYS, as the marker uses it, fail with access denied.
    const DWORD cleared =
        attributes & ~DWORD(FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    // With nothing to clear, no write is made. A file that was only read-only leaves 0, and "no
    // attributes" has to be written as FILE_ATTRIBUTE_NORMAL.
    return cleared == attributes ||
           SetFileAttributesW(name.c_str(), cleared ? cleared : FILE_ATTRIBUTE_NORMAL);
}

} // namespace izpit
