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
    // Takes ownership of h: the destructor closes it on each way out, early returns included.
    explicit Handle(HANDLE h) : m_h(h) {}
    ~Handle() {
        if (valid()) CloseHandle(m_h);
    }
    // A copy would close the same handle twice.
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    // CreateFileW reports failure as INVALID_HANDLE_VALUE, not as null, so that is the value to
    // test.
    bool valid() const { return m_h != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return m_h; }

  private:
    HANDLE m_h;
};

// Without FILE_SHARE_WRITE an open would fail while another handle holds the file for writing, as
// MarkerFile does.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

} // namespace

FileKind KindOfFile(const QString& path) {
    const std::wstring name = NativeWide(path);
    const DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return FileKind::Missing;
    // Opened without access to its contents, following a link: only its type is asked.
    const Handle h(
        CreateFileW(name.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    // The path exists but would not open, so the attributes already read decide. For a link they
    // describe the link itself.
    if (!h.valid()) return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? FileKind::Folder : FileKind::Regular;
    if (GetFileType(h.get()) != FILE_TYPE_DISK) return FileKind::Other;
    BY_HANDLE_FILE_INFORMATION info{};
    // These attributes come from the open handle, so a link to a folder counts as a folder. If the
    // query fails, the answer falls through to Regular.
    if (GetFileInformationByHandle(h.get(), &info) && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return FileKind::Folder;
    return FileKind::Regular;
}

namespace {

// The code stays ERROR_SUCCESS when the refusal comes from a check made here and not from a failed
// system call.
LocalRead Refusal(ReadFault fault, DWORD code = ERROR_SUCCESS) {
    LocalRead read;
    read.fault = fault;
    read.code = static_cast<int>(code);
    return read;
}

// None means a disk file, the one type ReadLocalFile goes on to read.
ReadFault FaultOfFileType(DWORD type) {
    switch (type) {
    case FILE_TYPE_DISK:
        return ReadFault::None;
    case FILE_TYPE_PIPE:
        return ReadFault::NamedPipe;
    case FILE_TYPE_CHAR:
        return ReadFault::Device;
    default:
        return ReadFault::NotRegular;
    }
}

// FILETIME counts 100 ns from 1601; Qt counts milliseconds from 1970.
QDateTime FromFileTime(const FILETIME& time) {
    // The high half is widened before the shift, which would otherwise overflow 32 bits. For
    // example, 116444736010000000 ticks leave 10000000 after the subtraction, which is 1000 ms
    // after the start of 1970.
    const qint64 ticks = (static_cast<qint64>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    constexpr qint64 kTicksTo1970 = 116444736000000000LL;
    return QDateTime::fromMSecsSinceEpoch((ticks - kTicksTo1970) / 10000);
}

} // namespace

ReadFault ReadFaultOfSystemError(int code) {
    switch (static_cast<DWORD>(code)) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_INVALID_NAME:
        return ReadFault::Missing;
    case ERROR_ACCESS_DENIED:
        return ReadFault::NoPermission;
    case ERROR_CANT_RESOLVE_FILENAME:
        return ReadFault::LinkLoop;
    case ERROR_PIPE_BUSY:
    case ERROR_BAD_PIPE:
    case ERROR_PIPE_NOT_CONNECTED:
        return ReadFault::NamedPipe;
    // Codes not listed, a sharing violation among them, become Failed; ReadLocalFile and
    // FolderListFault also hand back the raw code, so the cause is kept.
    default:
        return ReadFault::Failed;
    }
}

LocalRead ReadLocalFile(const QString& path, qint64 maximum, Beyond beyond) {
    const std::wstring name = NativeWide(path);
    // A folder cannot be opened as a file at all: its open would only say "access denied".
    const DWORD attributes = GetFileAttributesW(name.c_str());
    // A path whose attributes cannot be read goes on to CreateFileW, whose error then names the
    // cause.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return Refusal(ReadFault::Folder);
    // Opening a pipe or a device never waits; what the handle is comes from GetFileType.
    const Handle h(CreateFileW(name.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!h.valid()) {
        // Saved at once, before another system call can replace it.
        const DWORD code = GetLastError();
        return Refusal(ReadFaultOfSystemError(static_cast<int>(code)), code);
    }
    if (const ReadFault kind = FaultOfFileType(GetFileType(h.get())); kind != ReadFault::None)
        return Refusal(kind);
    LARGE_INTEGER size{};
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileSizeEx(h.get(), &size) || !GetFileInformationByHandle(h.get(), &info))
        return Refusal(ReadFault::Failed, GetLastError());
    if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return Refusal(ReadFault::Folder);
    LocalRead read;
    read.maximum = maximum;
    // Refused before any buffer is allocated. A file of exactly maximum bytes passes.
    if (beyond == Beyond::Refuse && size.QuadPart > maximum) {
        read.fault = ReadFault::TooLarge;
        return read;
    }
    // One byte past the bound tells a file that grew beyond it.
    const qint64 want = beyond == Beyond::Refuse ? maximum + 1 : maximum;
    // The spare byte lets the end of the file show without growing the buffer. With size 100 and
    // maximum 1000 under Refuse, the buffer is 101: one read brings 100 bytes, the next brings 0
    // and ends the loop.
    read.bytes.resize(std::max<qint64>(0, std::min<qint64>(want, size.QuadPart + 1)));
    qint64 done = 0;
    for (;;) {
        if (done == read.bytes.size()) {
            if (done >= want) break;
            // Reached when the file is longer than its size said. In that example a full 101 bytes
            // grow the buffer to min(1001, max(202, 65536)) = 1001.
            read.bytes.resize(std::min<qint64>(want, std::max<qint64>(2 * done, 64 * 1024)));
        }
        DWORD n = 0;
        // ReadFile counts in a DWORD, so one call asks for at most 1 GiB and the loop collects the
        // rest.
        const DWORD ask = static_cast<DWORD>(std::min<qint64>(read.bytes.size() - done, 1 << 30));
        if (!ReadFile(h.get(), read.bytes.data() + done, ask, &n, nullptr)) {
            const DWORD code = GetLastError();
            return Refusal(ReadFaultOfSystemError(static_cast<int>(code)), code);
        }
        // A successful read of no bytes is the end of the file.
        if (n == 0) break;
        done += n;
    }
    read.bytes.truncate(done);
    // Possible only under Refuse, where want is maximum + 1; otherwise reading stops at maximum
    // and the beginning of the file is returned.
    if (done > maximum) {
        read.bytes = QByteArray();
        read.fault = ReadFault::TooLarge;
        return read;
    }
    // This time was taken before the reading, so a write made meanwhile does not show in it.
    read.changed = FromFileTime(info.ftLastWriteTime);
    return read;
}

// Tries to list the folder and reports why it cannot. On success code is left untouched; on
// failure it is written without a null check, so callers must pass a valid pointer.
ReadFault FolderListFault(const QString& folder, int* code) {
    WIN32_FIND_DATAW entry{};
    const HANDLE find = FindFirstFileW(NativeWide(folder + QStringLiteral("/*")).c_str(), &entry);
    if (find != INVALID_HANDLE_VALUE) {
        // A search handle needs FindClose, not CloseHandle, so Handle cannot own it.
        FindClose(find);
        return ReadFault::None;
    }
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND) return ReadFault::None; // an empty root has not even "."
    *code = static_cast<int>(error);
    return ReadFaultOfSystemError(*code);
}

bool SyncToDisk(const QString& path, QString* reason) {
    const std::wstring name = NativeWide(path);
    const DWORD attributes = GetFileAttributesW(name.c_str());
    // Windows lets no program without the administrator's rights flush a folder's entries: the file
    // system's journal keeps them.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) return true;
    // FlushFileBuffers needs a handle with write access. OPEN_EXISTING keeps a missing file from
    // being created just to be flushed.
    const Handle h(CreateFileW(name.c_str(), GENERIC_WRITE, kShareAll, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
    if (h.valid() && FlushFileBuffers(h.get())) return true;
    if (reason) *reason = SystemFailureText(LastSystemError());
    return false;
}

bool DeleteLocalFile(const QString& path, QString* reason) {
    // DeleteFileW removes a link itself, never what it points to.
    if (DeleteFileW(NativeWide(path).c_str())) return true;
    if (reason) *reason = SystemFailureText(LastSystemError());
    return false;
}

// Returns true when none of the three attributes stands in the way any more, false when the path
// cannot be queried or changed. Read-only blocks writing and deleting; hidden or system makes a
// CREATE_ALWAYS open with normal attributes fail.
bool ClearBlockingAttributes(const QString& path) {
    const std::wstring name = NativeWide(path);
    const DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return false;
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return true; // a link: what it points to is not ours
    const DWORD cleared =
        attributes & ~DWORD(FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    // Nothing is written when nothing changes. A file that was only read-only is left with 0, and
    // FILE_ATTRIBUTE_NORMAL is how Windows states that no other attribute is set.
    return cleared == attributes ||
           SetFileAttributesW(name.c_str(), cleared ? cleared : FILE_ATTRIBUTE_NORMAL);
}

} // namespace izpit
