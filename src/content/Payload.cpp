// The payload appended to a packed program, or written alone as a test file.
#include "content/Payload.h"

#include "content/ExecutableImage.h"
#include "content/PictureDecode.h"

#include <QCryptographicHash>
#include <QFile>
#include <QStringDecoder>
#include <QtEndian>
#include <memory>
#include <mutex>
#include <set>
#include <variant>

namespace izpit {
namespace {

// Formats differ in what the trailer's checksum covers: the whole body in format 1, only the
// header and index in format 2. Format 2 can therefore be opened without reading the entries'
// data.
constexpr quint32 kFirstFormat = 1;
// Magic (8 bytes), format (4) and entry count (4), at the front of the body in both formats.
constexpr qsizetype kHeaderSize = 16;
// Magic at 0, format at 8, a zero word at 12, body length at 16, SHA-256 at 24: 24 + 32 = 56. The
// trailer is found from the end of the file, so it must stay the last thing written.
constexpr qsizetype kTrailerSize = 56;
constexpr qsizetype kMagicSize = 8;
constexpr qsizetype kDigestSize = 32;
constexpr int kMaxShownSide = 8000; // pixels
// No entry is larger than a picture may be (the source's own limit is lower), so an entry whose length
// claims more is refused before anything is read.
constexpr qint64 kMaxEntryBytes = picturelimits::kMaxBytes;
// Format 1 is read and checked whole in memory: a body claimed larger is refused before it is read.
constexpr qint64 kMaxFirstFormatBytes = 64LL * 1024 * 1024;

// The header's magic is kept in the program only in an inverted form, so that a plain program's own
// bytes never hold it: finding it means a payload whose trailer was cut off.
QByteArray HeaderMagic() {
    static const unsigned char inverted[kMagicSize] = {0xB6, 0xA5, 0xAF, 0xB6, 0xAB, 0xAF, 0xBE, 0xB4};
    // Volatile forces the mask to be read at run time; otherwise the XOR could be folded into a
    // constant and the plain magic would stand in the program after all.
    volatile unsigned char mask = 0xFF;
    QByteArray magic(kMagicSize, '\0');
    for (qsizetype i = 0; i < kMagicSize; ++i)
        magic[i] = static_cast<char>(inverted[i] ^ mask);
    return magic;
}

// This one may stand in the program in plain form, because it is compared only at the start of the
// file's last 56 bytes and never searched for.
const QByteArray& TrailerMagic() {
    static const QByteArray magic("IZPITEND", kMagicSize);
    return magic;
}

void Put32(QByteArray& out, quint32 v) {
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}
void Put64(QByteArray& out, quint64 v) {
    char b[8];
    qToLittleEndian(v, b);
    out.append(b, 8);
}
// The caller must have checked that four bytes are there from `at`; nothing is checked here. The
// position need not be aligned.
quint32 Get32(QByteArrayView data, qsizetype at) {
    return qFromLittleEndian<quint32>(data.data() + at);
}
quint64 Get64(QByteArrayView data, qsizetype at) {
    return qFromLittleEndian<quint64>(data.data() + at);
}

QByteArray Sha256(QByteArrayView data) {
    return QCryptographicHash::hash(data, QCryptographicHash::Sha256);
}

// The result carries no entries, so whatever was read before the fault is dropped as a whole.
PayloadRead Damaged(const QString& why) {
    PayloadRead out;
    out.state = PayloadState::Damaged;
    out.fault = why;
    return out;
}

// Takes the index counted from 0 and names the file counted from 1: entry 0 is reported as file 1.
QString Incomplete(quint32 entry) {
    return QStringLiteral("файл %1 е непълен").arg(entry + 1);
}

// Random access to the bytes of the file that may hold a payload.
class Bytes {
  public:
    virtual ~Bytes() = default;
    virtual qint64 Size() const = 0;
    // `length` bytes from `offset`, or fewer when the file ends or cannot be read.
    virtual QByteArray Read(qint64 offset, qint64 length) const = 0;
};

// Holds only a view: the caller's buffer must outlive this object. What Read returns is a copy and
// does not depend on it.
class MemoryBytes : public Bytes {
  public:
    explicit MemoryBytes(QByteArrayView data) : m_data(data) {}
    qint64 Size() const override { return m_data.size(); }
    QByteArray Read(qint64 offset, qint64 length) const override {
        if (offset < 0 || offset >= m_data.size() || length <= 0) return {};
        // Cut at the end of the data: with 100 bytes held, a read of 20 from 90 gives 10. Callers
        // compare the returned size with the one they asked for to notice this.
        return m_data.sliced(offset, std::min(length, m_data.size() - offset)).toByteArray();
    }

  private:
    QByteArrayView m_data;
};

// Shares the open file with its other holders. Read moves the file's one position although it is
// const, so two reads of the same QFile must not overlap.
class FileBytes : public Bytes {
  public:
    explicit FileBytes(std::shared_ptr<QFile> file) : m_file(std::move(file)) {}
    qint64 Size() const override { return m_file->size(); }
    QByteArray Read(qint64 offset, qint64 length) const override {
        if (offset < 0 || length <= 0 || !m_file->seek(offset)) return {};
        return m_file->read(length);
    }

  private:
    std::shared_ptr<QFile> m_file;
};

// Whether a payload's header begins where the executable's own image ends (at the start of a file that
// is no executable, a test file): a payload whose trailer was cut off. Only that one place is looked at.
bool HeaderAtImageEnd(const Bytes& file) {
    // The lambda holds `file` by reference, which is enough because ExecutableImageEnd uses it
    // only during the call.
    const std::optional<qint64> end =
        ExecutableImageEnd([&file](qint64 offset, qint64 length) { return file.Read(offset, length); });
    return file.Read(end.value_or(0), kMagicSize) == HeaderMagic();
}

// What is wrong with an entry's length; empty when it may be read.
QString LengthFault(const QString& name, quint32 roles, quint64 length) {
    // The limit itself is still allowed. The length is compared unsigned, before any cast to a
    // signed type, so a huge claim cannot turn negative and pass.
    if (length <= static_cast<quint64>(kMaxEntryBytes)) return QString();
    if (roles & kRoleShown)
        return QStringLiteral("картината „%1“ е %2 байта, а картина може да е най-много %3 MB")
            .arg(name)
            .arg(length)
            .arg(kMaxEntryBytes / (1024 * 1024));
    return QStringLiteral("файлът „%1“ е %2 байта, а файл в тест може да е най-много %3 MB")
        .arg(name)
        .arg(length)
        .arg(kMaxEntryBytes / (1024 * 1024));
}

// An entry of format 2 as its index describes it. The offset is not stored in the file: ReadIndex
// works it out once the index has matched its checksum.
struct IndexEntry {
    PayloadEntry entry;
    qint64 offset = 0; // of the data, from the start of the file
    qint64 length = 0;
    QByteArray digest;
};

// What is wrong with an entry of the index; empty when it may be read.
QString EntryFault(const PayloadEntry& e, quint32 i, QByteArrayView nameBytes, bool sized,
                   std::set<std::pair<QString, quint32>>& seen) {
    // QString::fromUtf8 replaces bad bytes silently, so the name is decoded again only to learn of
    // errors. The conversion to QString is what makes the decoder run; without it hasError would
    // have nothing to report.
    QStringDecoder utf8(QStringDecoder::Utf8);
    (void)QString(utf8(nameBytes));
    if (utf8.hasError()) return QStringLiteral("името на файл %1 не е записано в UTF-8").arg(i + 1);
    if (!IsPlainFileName(e.name)) return QStringLiteral("недопустимо име на файл „%1“").arg(e.name);
    const quint32 roles = e.roles;
    // A role bit this program does not know is refused, not ignored, and so is an entry with no
    // role.
    if (roles == 0 || (roles & ~quint32(kRoleSourceFile | kRoleShown)) != 0)
        return QStringLiteral("файл %1 е с непознато предназначение").arg(i + 1);
    const QSize size = e.size;
    const bool inBounds = size.width() >= 1 && size.height() >= 1 && size.width() <= kMaxShownSide &&
                          size.height() <= kMaxShownSide;
    // A shown picture must have both sides from 1 to 8000; an entry that is not shown must have no
    // size at all. Format 1 stores no sizes and passes `sized` as false.
    if (sized && ((roles & kRoleShown) ? !inBounds : size.isValid()))
        return QStringLiteral("файл %1 е с неправилен размер на картината").arg(i + 1);
    // Uniqueness is per name and role: one name may come once as a source file and once as a shown
    // picture, but not twice in the same role. An entry with both roles takes both places. `seen`
    // must be the same set for all entries of a payload.
    for (const quint32 role : {quint32(kRoleSourceFile), quint32(kRoleShown)})
        if ((roles & role) && !seen.insert({e.name, role}).second)
            return QStringLiteral("файлът „%1“ е вложен два пъти").arg(e.name);
    return QString();
}

// Format 1: the trailer's checksum covers every entry, so all of it is read and checked at once.
PayloadRead ReadFirstFormat(QByteArrayView body, qint64 programSize) {
    if (body.size() < kHeaderSize || body.first(kMagicSize) != HeaderMagic())
        return Damaged(QStringLiteral("липсва началото на вложения тест"));
    if (Get32(body, 8) != kFirstFormat) return Damaged(QStringLiteral("непознат вид на вложения тест"));
    const quint32 count = Get32(body, 12);
    if (count > kMaxPayloadEntries) return Damaged(QStringLiteral("твърде много файлове във вложения тест"));
    PayloadRead out;
    out.state = PayloadState::Present;
    out.programSize = programSize;
    out.format = kFirstFormat;
    std::set<std::pair<QString, quint32>> seen;
    qsizetype at = kHeaderSize;
    for (quint32 i = 0; i < count; ++i) {
        if (body.size() - at < 4) return Damaged(Incomplete(i));
        const quint32 nameSize = Get32(body, at);
        at += 4;
        // The sum is made in 64 bits: a name size near the top of 32 bits would otherwise wrap
        // round to a small number and pass.
        if (static_cast<quint64>(body.size() - at) < nameSize + 8ull) return Damaged(Incomplete(i));
        const QByteArrayView nameBytes = body.sliced(at, nameSize);
        at += nameSize;
        const quint64 dataSize = Get64(body, at);
        at += 8;
        if (static_cast<quint64>(body.size() - at) < dataSize) return Damaged(Incomplete(i));
        PayloadEntry entry;
        entry.name = QString::fromUtf8(nameBytes);
        // This format kept only the teacher's files: an SVG picture has no drawn copy to show.
        entry.roles = i == 0 || entry.name.endsWith(u".svg", Qt::CaseInsensitive)
                          ? kRoleSourceFile
                          : kRoleSourceFile | kRoleShown;
        if (const QString fault = LengthFault(entry.name, entry.roles, dataSize); !fault.isEmpty())
            return Damaged(fault);
        entry.data = body.sliced(at, static_cast<qsizetype>(dataSize)).toByteArray();
        if (const QString fault = EntryFault(entry, i, nameBytes, false, seen); !fault.isEmpty())
            return Damaged(fault);
        out.entries.push_back(std::move(entry));
        at += static_cast<qsizetype>(dataSize);
    }
    // The entries must fill the body exactly.
    if (at != body.size()) return Damaged(QStringLiteral("излишни данни във вложения тест"));
    return out;
}

// Format 2: the index read and checked against the trailer's checksum; the data is not read.
std::variant<std::vector<IndexEntry>, QString> ReadIndex(const Bytes& file, qint64 start, qint64 length,
                                                         QByteArrayView trailerDigest) {
    // Collects the header and index bytes exactly as EncodePayload hashed them in `head`; each
    // piece read must be added in file order or the checksum will not match.
    QByteArray index = file.Read(start, std::min<qint64>(length, kHeaderSize));
    if (index.size() < kHeaderSize || index.first(kMagicSize) != HeaderMagic())
        return QStringLiteral("липсва началото на вложения тест");
    if (Get32(index, 8) != kPayloadFormat) return QStringLiteral("непознат вид на вложения тест");
    const quint32 count = Get32(index, 12);
    if (count == 0) return QStringLiteral("вложеният тест няма файлове");
    if (count > kMaxPayloadEntries) return QStringLiteral("твърде много файлове във вложения тест");
    std::vector<IndexEntry> entries;
    std::set<std::pair<QString, quint32>> seen;
    qint64 at = kHeaderSize; // within the body
    for (quint32 i = 0; i < count; ++i) {
        const QByteArray fixed = file.Read(start + at, std::min<qint64>(16, length - at));
        if (fixed.size() < 16) return Incomplete(i);
        const quint32 nameSize = Get32(fixed, 12);
        // The cap keeps a false name size from causing a large read. It refuses no acceptable
        // name: 255 UTF-16 units take at most 255 × 3 = 765 bytes in UTF-8.
        if (nameSize > 1024 || length - at - 16 < static_cast<qint64>(nameSize) + 8 + kDigestSize)
            return Incomplete(i);
        const QByteArray rest = file.Read(start + at + 16, nameSize + 8 + kDigestSize);
        if (rest.size() != static_cast<qsizetype>(nameSize) + 8 + kDigestSize) return Incomplete(i);
        index += fixed + rest;
        at += 16 + rest.size();
        IndexEntry e;
        e.entry.roles = Get32(fixed, 0);
        const quint32 width = Get32(fixed, 4), height = Get32(fixed, 8);
        // 0 by 0 means no size and leaves the field unset. Larger values are capped at 2^30 so
        // that the cast stays positive: 0xFFFFFFFF would become -1, and the size would look unset
        // to EntryFault.
        if (width != 0 || height != 0)
            e.entry.size = QSize(static_cast<int>(std::min<quint32>(width, 1u << 30)),
                                 static_cast<int>(std::min<quint32>(height, 1u << 30)));
        const QByteArray nameBytes = rest.first(nameSize);
        e.entry.name = QString::fromUtf8(nameBytes);
        const quint64 dataSize = Get64(rest, nameSize);
        if (dataSize > static_cast<quint64>(length)) return Incomplete(i);
        if (const QString fault = LengthFault(e.entry.name, e.entry.roles, dataSize); !fault.isEmpty())
            return fault;
        e.length = static_cast<qint64>(dataSize);
        e.digest = rest.sliced(nameSize + 8);
        if (const QString fault = EntryFault(e.entry, i, nameBytes, true, seen); !fault.isEmpty())
            return fault;
        entries.push_back(std::move(e));
    }
    // Compared only after the walk, since the index's length is known only then. A changed index
    // may thus be reported by a field's own fault first.
    if (Sha256(index) != trailerDigest)
        return QStringLiteral("вложеният тест е променен или повреден (контролната сума не съвпада)");
    // The data lies right after the index, in index order, without gaps. With the body at 1000,
    // two entries with five-byte names make an index end at 16 + 2 × 61 = 138; data of 50 and 30
    // bytes then starts at 1138 and 1188 and ends at 1218, so the body length must be 218.
    qint64 data = start + at;
    for (size_t i = 0; i < entries.size(); ++i) {
        // Compared with the room left, not by adding to `data`, so the sum never goes beyond the
        // body.
        if (entries[i].length > start + length - data) return Incomplete(static_cast<quint32>(i));
        entries[i].offset = data;
        data += entries[i].length;
    }
    if (data != start + length) return QStringLiteral("излишни данни във вложения тест");
    return entries;
}

// Where the payload of `file` lies and what it holds; the entries' data only in format 1.
struct Located {
    PayloadRead read;
    std::vector<IndexEntry> index; // format 2
};

// Works from the end of the file backwards: trailer, format, length, then the body. For format 2
// the entries are left in `index` and not in `read.entries`; the caller moves them over with their
// data or with a way to read it.
Located Locate(const Bytes& file) {
    Located out;
    const qint64 size = file.Size();
    const QByteArray trailer =
        size >= kTrailerSize ? file.Read(size - kTrailerSize, kTrailerSize) : QByteArray();
    if (trailer.size() != kTrailerSize || trailer.first(kMagicSize) != TrailerMagic()) {
        // No trailer: either a cut payload or a plain program. For the latter the state keeps its
        // default and the whole file counts as the program.
        if (size > 0 && HeaderAtImageEnd(file))
            out.read = Damaged(QStringLiteral("краят на вложения тест липсва: файлът е непълен"));
        else
            out.read.programSize = size;
        return out;
    }
    const quint32 format = Get32(trailer, 8);
    // Checked before the length and the checksum, so that a newer payload gets this advice and not
    // a message about damage.
    if (format > kPayloadFormat) {
        out.read = Damaged(QStringLiteral("тестът е пакетиран с по-нова версия на izpit-pack (вид %1), а "
                                          "тази програма чете вложени тестове до вид %2; вземете по-нова "
                                          "програма izpit")
                               .arg(format)
                               .arg(kPayloadFormat));
        return out;
    }
    if (format < kFirstFormat) {
        out.read = Damaged(QStringLiteral("непознат вид на вложения тест"));
        return out;
    }
    const quint64 length = Get64(trailer, 16);
    // Must come before the subtraction below, which would otherwise give a negative start. For a
    // file of 1000 bytes and a body of 200, the start is 1000 - 56 - 200 = 744.
    if (length > static_cast<quint64>(size - kTrailerSize)) {
        out.read = Damaged(QStringLiteral("вложеният тест е непълен"));
        return out;
    }
    const qint64 start = size - kTrailerSize - static_cast<qint64>(length);
    const QByteArrayView digest = QByteArrayView(trailer).sliced(24, kDigestSize);
    if (format == kFirstFormat) {
        if (length > static_cast<quint64>(kMaxFirstFormatBytes)) {
            out.read = Damaged(QStringLiteral("вложеният тест е %1 байта, а тест може да е най-много %2 MB")
                                   .arg(length)
                                   .arg(kMaxFirstFormatBytes / (1024 * 1024)));
            return out;
        }
        const QByteArray body = file.Read(start, static_cast<qint64>(length));
        if (body.size() != static_cast<qsizetype>(length) || Sha256(body) != digest)
            out.read = Damaged(
                QStringLiteral("вложеният тест е променен или повреден (контролната сума не съвпада)"));
        else
            out.read = ReadFirstFormat(body, start);
        return out;
    }
    auto index = ReadIndex(file, start, static_cast<qint64>(length), digest);
    if (const QString* fault = std::get_if<QString>(&index)) {
        out.read = Damaged(*fault);
        return out;
    }
    out.read.state = PayloadState::Present;
    out.read.programSize = start;
    out.read.format = kPayloadFormat;
    out.index = std::move(std::get<std::vector<IndexEntry>>(index));
    return out;
}

// Reads every entry of format 2 now, each checked against its checksum.
PayloadRead ReadWhole(const Bytes& file) {
    Located located = Locate(file);
    for (size_t i = 0; i < located.index.size(); ++i) {
        IndexEntry& e = located.index[i];
        e.entry.data = file.Read(e.offset, e.length);
        if (e.entry.data.size() != e.length || Sha256(e.entry.data) != e.digest)
            return Damaged(
                QStringLiteral("файлът „%1“ във вложения тест е променен или повреден").arg(e.entry.name));
        located.read.entries.push_back(std::move(e.entry));
    }
    if (located.read.state == PayloadState::Present && located.read.entries.empty())
        return Damaged(QStringLiteral("вложеният тест няма файлове"));
    return located.read;
}

} // namespace

// The length is counted in UTF-16 units, not bytes. Separators and the colon are refused so that a
// name can never carry a path or a drive.
bool IsPlainFileName(const QString& name) {
    if (name.isEmpty() || name == u"." || name == u".." || name.size() > 255) return false;
    for (const QChar c : name)
        if (c == u'/' || c == u'\\' || c == u':' || c.unicode() < 0x20) return false;
    return true;
}

// Writes format 2 and refuses nothing: the entries must already meet what ReadIndex checks, and
// their bytes must be in `data`, as `read` is not used. One entry with a five-byte name and 10
// bytes of data gives 16 + 61 + 10 = 87 bytes of body and, with the trailer, 143.
QByteArray EncodePayload(const std::vector<PayloadEntry>& entries) {
    QByteArray head = HeaderMagic();
    Put32(head, kPayloadFormat);
    Put32(head, static_cast<quint32>(entries.size()));
    qsizetype dataSize = 0;
    for (const PayloadEntry& e : entries) {
        const QByteArray name = e.name.toUtf8();
        Put32(head, e.roles);
        // An unset QSize has sides of -1, written as 0 by 0, which ReadIndex takes as no size.
        Put32(head, static_cast<quint32>(std::max(0, e.size.width())));
        Put32(head, static_cast<quint32>(std::max(0, e.size.height())));
        Put32(head, static_cast<quint32>(name.size()));
        head += name;
        Put64(head, static_cast<quint64>(e.data.size()));
        head += Sha256(e.data);
        dataSize += e.data.size();
    }
    QByteArray out = head;
    out.reserve(head.size() + dataSize + kTrailerSize);
    for (const PayloadEntry& e : entries)
        out += e.data;
    QByteArray trailer = TrailerMagic();
    Put32(trailer, kPayloadFormat);
    // Fills the place at 12 so that the length falls at 16, where Locate reads it.
    Put32(trailer, 0);
    // The body's length without the trailer: `out` must not yet hold the trailer here.
    Put64(trailer, static_cast<quint64>(out.size()));
    trailer += Sha256(head);
    return out + trailer;
}

// The view need only last for the call, since the entries get copies of their bytes.
PayloadRead ReadPayload(QByteArrayView file) {
    return ReadWhole(MemoryBytes(file));
}

PayloadRead ReadPayloadFile(const QString& path) {
    auto file = std::make_shared<QFile>(path);
    // A file that cannot be opened gives a default result with no fault text, not a damaged one.
    if (!file->open(QIODevice::ReadOnly)) return {};
    return ReadWhole(FileBytes(file));
}

// Checks the index now and leaves the data of format 2 to each entry's `read`, so damage there
// shows only when that entry is read, as empty bytes. Format 1 entries already hold their data and
// get no `read`.
PayloadRead OpenPayloadFile(const QString& path) {
    auto file = std::make_shared<QFile>(path);
    if (!file->open(QIODevice::ReadOnly)) return {};
    Located located = Locate(FileBytes(file));
    // The pictures are checked on a thread of their own while the window reads others: one read at a time.
    auto reading = std::make_shared<std::mutex>();
    for (IndexEntry& e : located.index) {
        // Each function shares the file, so it stays open as long as any copy of an entry's `read`
        // lives, also after this call returns. Offset, length and digest are held by value because
        // `located` is gone by then.
        e.entry.read = [file, reading, offset = e.offset, length = e.length,
                        digest = e.digest]() -> QByteArray {
            QByteArray data;
            {
                // Seek and read must happen under one lock, as the entries share the file's
                // position. The checksum is worked out after the lock is released, so that other
                // reads need not wait for it.
                const std::lock_guard<std::mutex> hold(*reading);
                data = FileBytes(file).Read(offset, length);
            }
            if (data.size() != length || Sha256(data) != digest) return {};
            return data;
        };
        located.read.entries.push_back(std::move(e.entry));
    }
    if (located.read.state == PayloadState::Present && located.read.entries.empty())
        return Damaged(QStringLiteral("вложеният тест няма файлове"));
    return located.read;
}

} // namespace izpit
