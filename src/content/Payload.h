// The test a packed program carries: named files appended to a copy of the program's executable, or
// written alone as a test file that the installed program opens.
//
// Layout of format 2 at the end of the file (all numbers little-endian):
//   header   16 bytes  magic, then the format version (4 bytes) and the number of entries (4 bytes)
//   index    per entry: role (4), width (4), height (4), name length (4), name in UTF-8,
//                       data length (8), SHA-256 of the data (32)
//   data     the entries' data, in the order of the index
//   trailer  56 bytes  magic (8), format version (4), 0 (4), length of header, index and data (8),
//                      SHA-256 of header and index (32)
// The trailer's checksum proves the index, and the index proves each entry's data, so that a program can
// check what it reads where it reads it: the source at start-up, a picture where it is shown.
// Format 1 (header, then per entry name length, name, data length and data; the trailer's checksum over
// all of it) is still read.
// An executable with data after its end (an overlay on Windows) runs as before, so the same scheme
// serves both systems. A file without a trailer holds a cut payload only when the header's magic begins
// right where the executable's image ends (at the start of a test file); nothing else is searched.
// An entry is at most 8 MB (what a picture may be) and a format-1 body, read whole, at most 64 MB: a
// length that claims more is refused before anything of it is read.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QSize>
#include <QString>
#include <functional>
#include <vector>

namespace izpit {

// What an entry is for; an entry may be both.
enum PayloadRole : quint32 {
    kRoleSourceFile = 1, // a file of the teacher's source folder: "unpack" gives it back
    kRoleShown = 2,      // the picture the program shows for this name (PNG or JPEG)
};

struct PayloadEntry {
    PayloadEntry() = default;
    PayloadEntry(QString n, QByteArray d, quint32 r = kRoleSourceFile | kRoleShown, QSize s = {})
        : name(std::move(n)), data(std::move(d)), roles(r), size(s) {}

    QString name;
    QByteArray data;
    quint32 roles = kRoleSourceFile | kRoleShown;
    QSize size; // a shown picture's size in pixels; empty for other entries
    // An entry of a payload opened for running is read from the file when it is needed, checked against
    // its checksum then; empty when the bytes differ from those packed or cannot be read.
    std::function<QByteArray()> read;

    QByteArray Bytes() const { return read ? read() : data; }
    bool operator==(const PayloadEntry& o) const {
        return name == o.name && data == o.data && roles == o.roles && size == o.size;
    }
};

enum class PayloadState {
    Absent,  // a plain program: it runs the content built into it
    Present, // a well-formed payload
    Damaged, // a payload that is cut short or changed: the program must refuse it
};

struct PayloadRead {
    PayloadState state = PayloadState::Absent;
    qint64 programSize = 0; // bytes of the executable before the payload
    quint32 format = 0;     // the format version found
    std::vector<PayloadEntry> entries;
    QString fault; // what is damaged, for the refusal box
};

inline constexpr quint32 kPayloadFormat = 2; // the format written
inline constexpr quint32 kMaxPayloadEntries = 1000;

// Header, index, data and trailer, ready to append to an executable or to be a test file of its own.
QByteArray EncodePayload(const std::vector<PayloadEntry>& entries);

// The payload at the end of a whole file's bytes, every entry read and checked.
PayloadRead ReadPayload(QByteArrayView file);

// The payload of the file at `path`, every entry read and checked; a file that cannot be read has none.
PayloadRead ReadPayloadFile(const QString& path);

// The payload of the file at `path` for running it: the index is checked now, each entry's data is read
// and checked when its `read` is called (the file stays open for that while any entry lives).
PayloadRead OpenPayloadFile(const QString& path);

// An entry name that is a plain file name (no folder, no drive, not "." or ".."), safe to unpack.
bool IsPlainFileName(const QString& name);

} // namespace izpit
