// The test a packed program carries: named files appended to a copy of the program's executable.
//
// Layout at the end of the file (all numbers little-endian):
//   header   16 bytes  magic, then the format version (4 bytes) and the number of entries (4 bytes)
//   entries  per entry: name length (4), name in UTF-8, data length (8), data
//   trailer  56 bytes  magic (8), format version (4), 0 (4), length of header and entries (8),
//                      SHA-256 of header and entries (32)
// An executable with data after its end (an overlay on Windows) runs as before, so the same scheme
// serves both systems.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <vector>

namespace izpit {

struct PayloadEntry {
    QString name;
    QByteArray data;
    bool operator==(const PayloadEntry&) const = default;
};

enum class PayloadState {
    Absent,  // a plain program: it runs the content built into it
    Present, // a well-formed payload
    Damaged, // a payload that is cut short or changed: the program must refuse it
};

struct PayloadRead {
    PayloadState state = PayloadState::Absent;
    qint64 programSize = 0; // bytes of the executable before the payload
    std::vector<PayloadEntry> entries;
    QString fault; // what is damaged, for the refusal box
};

// Header, entries and trailer, ready to append to an executable.
QByteArray EncodePayload(const std::vector<PayloadEntry>& entries);

// The payload at the end of a whole file's bytes.
PayloadRead ReadPayload(QByteArrayView file);

// The payload of the file at `path` (mapped, not copied); a file that cannot be read has none.
PayloadRead ReadPayloadFile(const QString& path);

// An entry name that is a plain file name (no folder, no drive, not "." or ".."), safe to unpack.
bool IsPlainFileName(const QString& name);

} // namespace izpit
