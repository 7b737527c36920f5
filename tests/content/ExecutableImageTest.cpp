// Where an executable's image ends: the place after which a packed test's payload begins.
#include "content/ExecutableImage.h"
#include "support/CaseName.h"

#include <QtEndian>
#include <gtest/gtest.h>

namespace izpit {
namespace {

// A file of `size` zero bytes whose fields are set little-endian at their offsets.
class File {
  public:
    explicit File(qsizetype size) : m_bytes(size, '\0') {}
    File& Text(qsizetype at, const QByteArray& text) {
        m_bytes.replace(at, text.size(), text);
        return *this;
    }
    template <typename T> File& Put(qsizetype at, T value) {
        qToLittleEndian(value, m_bytes.data() + at);
        return *this;
    }
    QByteArray bytes() const { return m_bytes; }

  private:
    QByteArray m_bytes;
};

File Elf64(qsizetype size) {
    File f(size);
    f.Text(0, QByteArray("\x7F"
                         "ELF\x02\x01",
                         6))
        .Put<quint16>(0x34, 64);
    return f;
}

// A PE file: the header at 0x80, `sections` of (offset, size) in the file, an optional header of
// `optional` bytes.
File Pe(qsizetype size, std::vector<std::pair<quint32, quint32>> sections, quint16 optional = 0) {
    File f(size);
    f.Text(0, "MZ").Put<quint32>(0x3C, 0x80).Text(0x80, QByteArray("PE\0\0", 4));
    f.Put<quint16>(0x80 + 6, static_cast<quint16>(sections.size())).Put<quint16>(0x80 + 20, optional);
    const qsizetype table = 0x80 + 24 + optional;
    for (std::size_t i = 0; i < sections.size(); ++i)
        f.Put<quint32>(table + qsizetype(i) * 40 + 20, sections[i].first)
            .Put<quint32>(table + qsizetype(i) * 40 + 16, sections[i].second);
    return f;
}

struct ImageCase {
    const char* name;
    std::function<QByteArray()> file;
    std::optional<qint64> end;
};

class ImageEndTest : public ::testing::TestWithParam<ImageCase> {};

TEST_P(ImageEndTest, IsWhereTheHeadersReach) {
    const QByteArray file = GetParam().file();
    EXPECT_EQ(ExecutableImageEnd([&file](qint64 offset, qint64 length) { return file.mid(offset, length); }),
              GetParam().end);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ImageEndTest,
    ::testing::Values(
        ImageCase{"elf64_header_alone", [] { return Elf64(64).bytes(); }, 64},
        // Three section headers at 200, one section's data beyond them; a section that takes no room in
        // the file (.bss) does not count.
        ImageCase{"elf64_sections",
                  [] {
                      return Elf64(1500)
                          .Put<quint64>(0x28, 200)
                          .Put<quint16>(0x3A, 64)
                          .Put<quint16>(0x3C, 3)
                          .Put<quint32>(200 + 64 + 4, 1)
                          .Put<quint64>(200 + 64 + 24, 1000)
                          .Put<quint64>(200 + 64 + 32, 500)
                          .Put<quint32>(200 + 128 + 4, 8)
                          .Put<quint64>(200 + 128 + 32, 99999)
                          .bytes();
                  },
                  1500},
        ImageCase{"elf64_segment",
                  [] {
                      return Elf64(3000)
                          .Put<quint64>(0x20, 64)
                          .Put<quint16>(0x36, 56)
                          .Put<quint16>(0x38, 1)
                          .Put<quint64>(64 + 32, 3000)
                          .bytes();
                  },
                  3000},
        ImageCase{"elf32",
                  [] {
                      return File(180)
                          .Text(0, QByteArray("\x7F"
                                              "ELF\x01\x01",
                                              6))
                          .Put<quint32>(0x20, 100)
                          .Put<quint16>(0x28, 52)
                          .Put<quint16>(0x2E, 40)
                          .Put<quint16>(0x30, 2)
                          .bytes();
                  },
                  180},
        ImageCase{"elf_big_endian",
                  [] {
                      return File(64)
                          .Text(0, QByteArray("\x7F"
                                              "ELF\x02\x02",
                                              6))
                          .bytes();
                  },
                  std::nullopt},
        ImageCase{"pe_sections",
                  [] {
                      return Pe(0x800, {{0x200, 0x400}, {0x600, 0x200}}).bytes();
                  },
                  0x800},
        // The COFF symbol table (18 bytes a symbol) and the string table after it, which begins with its
        // own length.
        ImageCase{"pe_symbols",
                  [] {
                      return Pe(0x900, {{0x200, 0x600}})
                          .Put<quint32>(0x80 + 12, 0x800)
                          .Put<quint32>(0x80 + 16, 2)
                          .Put<quint32>(0x800 + 36, 10)
                          .bytes();
                  },
                  0x800 + 36 + 10},
        // Certificates: data directory 4 of a PE32+ optional header, its address an offset in the file.
        ImageCase{"pe_certificates",
                  [] {
                      return Pe(0x1100, {{0x400, 0x200}}, 240)
                          .Put<quint16>(0x80 + 24, 0x20B)
                          .Put<quint32>(0x80 + 24 + 112 + 32, 0x1000)
                          .Put<quint32>(0x80 + 24 + 112 + 36, 0x100)
                          .bytes();
                  },
                  0x1100},
        ImageCase{"mz_without_pe", [] { return File(256).Text(0, "MZ").bytes(); }, std::nullopt},
        ImageCase{"no_executable", [] { return QByteArray(4096, '\0'); }, std::nullopt},
        ImageCase{"empty", [] { return QByteArray(); }, std::nullopt}),
    test::CaseName);

} // namespace
} // namespace izpit
