// Line ends of teachers' files: CR LF, LF and CR alone read as the same lines.
#include "common/LineEnds.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

namespace izpit {
namespace {

// Runs the same texts through both forms of WithLfLineEnds, for bytes and for QString, and through
// SplitLines, and expects the three to agree. A row holds a text and the same text with LF alone;
// the expected lines are taken from the second by a plain split. The Cyrillic letters take two
// bytes in UTF-8, so the byte form must leave them whole.
struct LineEndCase {
    const char* name;
    const char* text;
    const char* withLf;
};

void PrintTo(const LineEndCase& c, std::ostream* os) {
    *os << c.name;
}

class LineEndsTest : public ::testing::TestWithParam<LineEndCase> {};

TEST_P(LineEndsTest, EveryLineEndBecomesOneLf) {
    const LineEndCase& c = GetParam();
    EXPECT_EQ(WithLfLineEnds(QByteArray(c.text)), QByteArray(c.withLf));
    EXPECT_EQ(WithLfLineEnds(QString::fromUtf8(c.text)), QString::fromUtf8(c.withLf));
    // A line end at the close of the text gives one more, empty line: "а\r" becomes "а" and "",
    // and the empty text is one empty line.
    EXPECT_EQ(SplitLines(QString::fromUtf8(c.text)), QString::fromUtf8(c.withLf).split(u'\n'));
}

// The order of the two signs matters: CR LF is one end, but LF CR is an LF and then a CR alone, so
// a blank line appears between the letters.
INSTANTIATE_TEST_SUITE_P(Texts, LineEndsTest,
                         ::testing::Values(LineEndCase{"lf", "а\nб\n", "а\nб\n"},
                                           LineEndCase{"cr_lf", "а\r\nб\r\n", "а\nб\n"},
                                           LineEndCase{"cr_alone", "а\rб\r", "а\nб\n"},
                                           LineEndCase{"blank_lines_of_cr", "а\r\rб", "а\n\nб"},
                                           LineEndCase{"lf_cr_is_two_ends", "а\n\rб", "а\n\nб"},
                                           LineEndCase{"mixed", "а\r\nб\rв\nг", "а\nб\nв\nг"},
                                           LineEndCase{"cr_at_the_end", "а\r", "а\n"},
                                           LineEndCase{"no_line_end", "а", "а"},
                                           LineEndCase{"empty", "", ""}),
                         test::CaseName);

} // namespace
} // namespace izpit
