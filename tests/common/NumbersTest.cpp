// Number conversions and the windows-1251 codec.
#include "common/Numbers.h"
#include "common/Cp1251.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace izpit {
namespace {

// Checks how numbers are read from text, rounded, squeezed into small integer types and laid out
// in columns, and how text passes to and from windows-1251. Reading is driven by a table of texts;
// the rest are direct comparisons at the edges, such as halves, infinities, NaN and characters the
// code page lacks.
struct LeadingCase {
    const char* name;
    const char* text;
    double value;
};

class LeadingNumberTest : public ::testing::TestWithParam<LeadingCase> {};

TEST_P(LeadingNumberTest, ReadsTheNumberAtTheStart) {
    EXPECT_DOUBLE_EQ(LeadingNumber(QString::fromUtf8(GetParam().text)), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LeadingNumberTest,
    ::testing::Values(LeadingCase{"plain", "22", 22}, LeadingCase{"blanks", "   7", 7},
                      LeadingCase{"fraction", "2.5", 2.5}, LeadingCase{"negative", "-1.4", -1.4},
                      LeadingCase{"stops_at_letter", "50Слаб", 50}, LeadingCase{"two_characters", " 5", 5},
                      LeadingCase{"comma_is_not_decimal", "3,7", 3}, LeadingCase{"empty", "", 0},
                      LeadingCase{"no_number", "abc", 0}, LeadingCase{"sign_only", "-", 0},
                      LeadingCase{"exponent", "1e3x", 1000}, LeadingCase{"bare_exponent", "4e", 4},
                      LeadingCase{"leading_point", ".5", 0.5}),
    test::CaseName);

TEST(Rounding, HalvesGoToEven) {
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(3.5), 4);
    EXPECT_EQ(RoundHalfEven(-1.4), -1);
    EXPECT_EQ(RoundHalfEven(-2.5), -2);
    // NaN has no nearest integer, so the functions promise 0 for it; a plain cast would be
    // undefined behaviour.
    EXPECT_EQ(RoundHalfEven(std::nan("")), 0);
}

TEST(Rounding, FieldsSaturate) {
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(ToInt16(1e9), 32767);
    EXPECT_EQ(ToInt16(-1e9), -32768);
    EXPECT_EQ(ToInt16(inf), 32767);
    EXPECT_EQ(ToInt16(-inf), -32768);
    EXPECT_EQ(ToInt16(std::nan("")), 0);
    EXPECT_EQ(ToInt16(32767.4), 32767);
    EXPECT_EQ(ToUInt8(-5), 0);
    EXPECT_EQ(ToUInt8(300), 255);
    // Rounding to even applies here too: 254.5 becomes 254, where rounding halves up would give
    // 255.
    EXPECT_EQ(ToUInt8(254.5), 254);
}

TEST(SignSlot, SpaceOrMinus) {
    EXPECT_EQ(SignSlot(85), QStringLiteral(" 85"));
    EXPECT_EQ(SignSlot(0), QStringLiteral(" 0"));
    EXPECT_EQ(SignSlot(-3), QStringLiteral("-3"));
}

TEST(FixedWidth, PadsAndCuts) {
    // Both results are exactly six characters: "7" gains five blanks and the seven-character text
    // loses its last one.
    EXPECT_EQ(FixedWidth(QStringLiteral("7"), 6), QStringLiteral("7     "));
    EXPECT_EQ(FixedWidth(QStringLiteral("0101011"), 6), QStringLiteral("010101"));
}

TEST(Cp1251, RoundTripsEveryByte) {
    QByteArray all;
    // The counter is an int because an 8-bit one would wrap before reaching 256. The range
    // includes 0x98, to which windows-1251 assigns no character, and that byte has to survive as
    // well.
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    EXPECT_EQ(EncodeCp1251(DecodeCp1251(all)), all);
}

TEST(Cp1251, CyrillicAndReplacement) {
    EXPECT_EQ(EncodeCp1251(QStringLiteral("Слаб №")), QByteArray("\xD1\xEB\xE0\xE1 \xB9"));
    EXPECT_EQ(DecodeCp1251(QByteArray("\xC0\xFF")), QStringLiteral("Ая"));
    // Characters the code page cannot hold become one "?" each, also outside the basic plane.
    EXPECT_EQ(EncodeCp1251(QStringLiteral("a\u4E2Db")), QByteArray("a?b"));
    EXPECT_EQ(EncodeCp1251(QString::fromUtf8("x\xF0\x9F\x98\x80y")), QByteArray("x?y"));
}

} // namespace
} // namespace izpit
