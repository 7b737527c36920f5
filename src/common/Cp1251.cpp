// The windows-1251 code page, as a fixed table of its upper half.
#include "common/Cp1251.h"

#include <array>
#include <unordered_map>

namespace izpit {
namespace {

// Characters of bytes 0x80..0xBF; 0xC0..0xFF are U+0410..U+044F.
constexpr std::array<char16_t, 64> kUpper = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457};

// The byte must arrive unsigned: as a signed char, every byte from 0x80 up would be negative, pass
// the ASCII test and miss the table. Byte 0xE0 gives 0x0410 + 0x20 = U+0430, byte 0x80 gives
// kUpper[0] = U+0402.
char16_t CharOf(unsigned char byte) {
    if (byte < 0x80) return byte;
    if (byte >= 0xC0) return static_cast<char16_t>(0x0410 + (byte - 0xC0));
    return kUpper[byte - 0x80];
}

// Filled by running CharOf over the upper half, so encoding stays the exact inverse of decoding
// when kUpper changes. The static local is built once, at the first call; ASCII is left out
// because EncodeCp1251 copies it directly.
const std::unordered_map<char16_t, char>& ReverseTable() {
    static const std::unordered_map<char16_t, char> table = [] {
        std::unordered_map<char16_t, char> t;
        for (int b = 0x80; b <= 0xFF; ++b)
            t.emplace(CharOf(static_cast<unsigned char>(b)), static_cast<char>(b));
        return t;
    }();
    return table;
}

} // namespace

QString DecodeCp1251(const QByteArray& bytes) {
    QString out;
    out.reserve(bytes.size());
    for (char c : bytes)
        out.append(QChar(CharOf(static_cast<unsigned char>(c))));
    return out;
}

QByteArray EncodeCp1251(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    const auto& reverse = ReverseTable();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        // Both halves of a surrogate pair are consumed together, otherwise one character would
        // give two question marks. A lone half falls through to the lookup, is not found there and
        // gives a single "?".
        if (QChar::isHighSurrogate(u) && i + 1 < text.size() &&
            QChar::isLowSurrogate(text[i + 1].unicode())) {
            out.append('?'); // one character outside the basic plane, one "?"
            ++i;
            continue;
        }
        if (u < 0x80) {
            out.append(static_cast<char>(u));
            continue;
        }
        const auto it = reverse.find(u);
        out.append(it == reverse.end() ? '?' : it->second);
    }
    return out;
}

} // namespace izpit
