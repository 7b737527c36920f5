// Where an executable's own image ends.
#include "content/ExecutableImage.h"

#include <QtEndian>
#include <algorithm>

namespace izpit {
namespace {

// A header read once, its fields taken at their offsets; a field beyond what was read is 0.
class Fields {
  public:
    Fields(const ReadAt& read, qint64 offset, qint64 length) : m_bytes(read(offset, length)) {}
    bool Whole(qint64 length) const { return m_bytes.size() >= length; }
    quint64 U16(qint64 at) const { return Get<quint16>(at); }
    quint64 U32(qint64 at) const { return Get<quint32>(at); }
    quint64 U64(qint64 at) const { return Get<quint64>(at); }
    QByteArray Bytes(qint64 at, qint64 length) const { return m_bytes.mid(at, length); }

  private:
    template <typename T> quint64 Get(qint64 at) const {
        if (at < 0 || at + qint64(sizeof(T)) > m_bytes.size()) return 0;
        return qFromLittleEndian<T>(m_bytes.constData() + at);
    }
    QByteArray m_bytes;
};

// Offsets and sizes as the headers claim them, kept within what a file can be.
quint64 Reach(quint64 offset, quint64 size) {
    constexpr quint64 kFar = quint64(1) << 62;
    return std::min(offset, kFar) + std::min(size, kFar);
}

std::optional<qint64> ElfEnd(const ReadAt& read, const Fields& head) {
    const bool wide = head.Bytes(4, 1) == QByteArray(1, '\x02');
    if (head.Bytes(5, 1) != QByteArray(1, '\x01')) return std::nullopt; // big-endian: not ours
    const quint64 phoff = wide ? head.U64(0x20) : head.U32(0x1C);
    const quint64 shoff = wide ? head.U64(0x28) : head.U32(0x20);
    const qint64 at = wide ? 0x34 : 0x28;
    const quint64 ehsize = head.U16(at), phentsize = head.U16(at + 2), phnum = head.U16(at + 4);
    const quint64 shentsize = head.U16(at + 6), shnum = head.U16(at + 8);
    quint64 end = std::max({ehsize, Reach(phoff, phnum * phentsize), Reach(shoff, shnum * shentsize)});
    // Segments: offset and size in the file. Tables are read only at their standard entry size, so that
    // no header can make a read larger than 64 K entries of it.
    if (phnum > 0 && phentsize == (wide ? 56u : 32u)) {
        const Fields table(read, static_cast<qint64>(phoff), static_cast<qint64>(phnum * phentsize));
        for (quint64 i = 0; i < phnum; ++i) {
            const qint64 e = static_cast<qint64>(i * phentsize);
            end = std::max(end, wide ? Reach(table.U64(e + 8), table.U64(e + 32))
                                     : Reach(table.U32(e + 4), table.U32(e + 16)));
        }
    }
    // Sections that take room in the file (all but SHT_NOBITS).
    if (shnum > 0 && shentsize == (wide ? 64u : 40u)) {
        const Fields table(read, static_cast<qint64>(shoff), static_cast<qint64>(shnum * shentsize));
        for (quint64 i = 0; i < shnum; ++i) {
            const qint64 e = static_cast<qint64>(i * shentsize);
            if (table.U32(e + 4) == 8) continue;
            end = std::max(end, wide ? Reach(table.U64(e + 24), table.U64(e + 32))
                                     : Reach(table.U32(e + 16), table.U32(e + 20)));
        }
    }
    return static_cast<qint64>(end);
}

std::optional<qint64> PeEnd(const ReadAt& read, const Fields& dos) {
    const quint64 pe = dos.U32(0x3C);
    const Fields coff(read, static_cast<qint64>(pe), 24 + 240);
    if (!coff.Whole(24) || coff.Bytes(0, 4) != QByteArray("PE\0\0", 4)) return std::nullopt;
    const quint64 sections = coff.U16(6), symbols = coff.U32(12), symbolCount = coff.U32(16);
    const quint64 optionalSize = coff.U16(20);
    const quint64 table = pe + 24 + optionalSize;
    quint64 end = table + sections * 40;
    const Fields headers(read, static_cast<qint64>(table), static_cast<qint64>(sections * 40));
    for (quint64 i = 0; i < sections; ++i)
        end = std::max(end, Reach(headers.U32(i * 40 + 20), headers.U32(i * 40 + 16)));
    // The COFF symbol table, then its string table that begins with its own length.
    if (symbols != 0) {
        const quint64 strings = Reach(symbols, symbolCount * 18);
        end = std::max(end, Reach(strings, Fields(read, static_cast<qint64>(strings), 4).U32(0)));
    }
    // The certificates (data directory 4, its address an offset in the file).
    const quint64 magic = coff.U16(24);
    const qint64 directories = magic == 0x20B ? 24 + 112 : magic == 0x10B ? 24 + 96 : 0;
    if (directories != 0 && optionalSize >= quint64(directories - 24 + 40))
        end = std::max(end, Reach(coff.U32(directories + 32), coff.U32(directories + 36)));
    return static_cast<qint64>(end);
}

} // namespace

std::optional<qint64> ExecutableImageEnd(const ReadAt& read) {
    const Fields head(read, 0, 64);
    if (head.Bytes(0, 4) == QByteArray("\x7F"
                                       "ELF",
                                       4))
        return ElfEnd(read, head);
    if (head.Whole(64) && head.Bytes(0, 2) == QByteArray("MZ")) return PeEnd(read, head);
    return std::nullopt;
}

} // namespace izpit
