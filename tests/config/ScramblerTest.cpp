// The two scrambled forms of the configuration file's text fields, and the record layout.
#include "common/Cp1251.h"
#include "config/ConfigurationFile.h"
#include "config/ScramblerConstants.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

namespace izpit {
namespace {

// Checks both scrambled forms of the 36-byte text field against their decoders, then the 48-byte
// record that carries such a field, and the grade rows parsed from plain text. The shift form
// keeps its text length in byte 34, so several tests set that byte by hand to reach the decoder's
// limits. Both encoders answer text that does not fit with an empty array, and the decoders answer
// an unusable field the same way.
class ShiftRoundTrip : public ::testing::TestWithParam<const char*> {};

TEST_P(ShiftRoundTrip, DecodesWhatTheEncoderWrote) {
    const QByteArray plain = EncodeCp1251(QString::fromUtf8(GetParam()));
    const QByteArray field = EncodeShiftField(plain);
    ASSERT_EQ(field.size(), 36);
    EXPECT_EQ(Fn_Unshift(field, 36), plain);
}

// The 34-digit text is the longest the shift form takes: it fills bytes 0 to 33, and byte 34 holds
// the length. The empty text must still give a full field of 36 bytes.
INSTANTIATE_TEST_SUITE_P(Texts, ShiftRoundTrip,
                         ::testing::Values("QV_TAKE3", "1.36", "", "qv_take3", "Тест по мрежи",
                                           "1234567890123456789012345678901234",
                                           "\xC3\xBF\xC3\xBE high codes"));

TEST(Shift, ScrambledTextIsNotPlain) {
    const QByteArray field = EncodeShiftField("QV_TAKE3");
    EXPECT_FALSE(field.contains("QV_TAKE3"));
    EXPECT_FALSE(field.contains("3EKAT_VQ"));
    EXPECT_EQ(static_cast<unsigned char>(field[34]), 8 + scrambler::kLengthOffset);
}

TEST(Shift, WrapsBelowZero) {
    // A plain code of 0 shifted down again needs the wrap addend.
    QByteArray field(36, ' ');
    // With length 1 the decoder takes kBaseOffset and kStep off byte 0, which leaves -1 here; the
    // wrap turns that into 255.
    field[0] = static_cast<char>(scrambler::kBaseOffset + scrambler::kStep - 1);
    field[34] = static_cast<char>(1 + scrambler::kLengthOffset);
    EXPECT_EQ(Fn_Unshift(field, 36), QByteArray(1, static_cast<char>(255)));
}

TEST(Shift, LengthOutsideTheFieldDecodesToNothing) {
    QByteArray field(36, 'A');
    field[34] = static_cast<char>(37 + scrambler::kLengthOffset);
    EXPECT_EQ(Fn_Unshift(field, 36), QByteArray());
    field[34] = static_cast<char>(scrambler::kLengthOffset - 1);
    EXPECT_EQ(Fn_Unshift(field, 36), QByteArray());
    // A length of 36 passes although the encoder stops at 34, because the decoder measures it
    // against the width it is given. 37 and -1 fall just outside and give nothing.
    field[34] = static_cast<char>(36 + scrambler::kLengthOffset);
    EXPECT_EQ(Fn_Unshift(field, 36).size(), 36);
    EXPECT_EQ(Fn_Unshift(QByteArray("x"), 36), QByteArray());
}

TEST(Shift, TooLongForTheField) {
    EXPECT_TRUE(EncodeShiftField(QByteArray(35, 'x')).isEmpty());
}

TEST(Xor, RoundTripAndMarker) {
    const QByteArray plain = EncodeCp1251(QStringLiteral("50    Среден (3.00)"));
    const QByteArray field = EncodeXorField(plain);
    ASSERT_EQ(field.size(), 36);
    EXPECT_EQ(Fn_Decrypt(field), plain);
    // The XOR form holds one byte more than the shift form: 35 fit, while 36 would leave no byte
    // of the field over and are refused.
    EXPECT_EQ(Fn_Decrypt(EncodeXorField(QByteArray(35, 'z'))), QByteArray(35, 'z'));
    EXPECT_TRUE(EncodeXorField(QByteArray(36, 'z')).isEmpty());
}

TEST(Xor, FieldOfOnlySpacesDecodesToNothing) {
    EXPECT_EQ(Fn_Decrypt(QByteArray(36, ' ')), QByteArray());
}

TEST(Xor, TrailingPlainSpacesSurviveUntilTrimmed) {
    const QByteArray field = EncodeXorField(EncodeCp1251(QStringLiteral("88    Отличен  ")));
    // Trimming comes last, after decryption and CP1251 decoding. It takes the two spaces at the
    // end and leaves the four inside the text.
    EXPECT_EQ(TrimTrailingSpaces(DecodeCp1251(Fn_Decrypt(field))), QStringLiteral("88    Отличен"));
    EXPECT_EQ(TrimTrailingSpaces(QString()), QString());
    EXPECT_EQ(TrimTrailingSpaces(QStringLiteral("   ")), QString());
}

TEST(Records, LayoutOfOneRecord) {
    ConfigRecord r;
    r.number = 2.5;
    r.text = QByteArray(36, 'T');
    const QByteArray bytes = BuildConfigurationFile({r});
    // 8 bytes of number, 4 bytes not checked here and 36 bytes of text from byte 12 make 48.
    ASSERT_EQ(bytes.size(), 48);
    EXPECT_EQ(bytes.mid(0, 8), QByteArray::fromHex("0000000000000440")); // 2.5, little-endian
    EXPECT_EQ(bytes.mid(12, 36), QByteArray(36, 'T'));
    const auto parsed = ParseConfigurationFile(bytes + QByteArray(20, 'x')); // a partial record is ignored
    ASSERT_EQ(parsed.size(), 1u);
    EXPECT_EQ(parsed[0].number, 2.5);
    EXPECT_EQ(parsed[0].text, QByteArray(36, 'T'));
}

struct GradeCase {
    const char* name;
    const char* text;
    bool accepted;
    int threshold;
    const char* word;
};

class GradeRowTest : public ::testing::TestWithParam<GradeCase> {};

TEST_P(GradeRowTest, Parses) {
    const GradeRow row = ParseGradeRow(QString::fromUtf8(GetParam().text));
    EXPECT_EQ(row.accepted, GetParam().accepted);
    // A refused row has its threshold and word left uncompared, so the 0 and "" in those cases are
    // only fillers.
    if (row.accepted) {
        EXPECT_EQ(row.threshold, GetParam().threshold);
        EXPECT_EQ(row.word, QString::fromUtf8(GetParam().word));
    }
}

// The word begins at the seventh character, and a row needs at least nine: "50    Ср" has eight
// and is refused, "50    Сре" has nine and passes. A threshold that is negative or not a number
// becomes 0 without refusing the row.
INSTANTIATE_TEST_SUITE_P(
    Rows, GradeRowTest,
    ::testing::Values(GradeCase{"plain", "50    Среден (3.00)", true, 50, "Среден (3.00)"},
                      GradeCase{"one_digit", " 5    Слаб", true, 5, "Слаб"},
                      GradeCase{"exactly_eight", "50    Ср", false, 0, ""},
                      GradeCase{"nine", "50    Сре", true, 50, "Сре"},
                      GradeCase{"three_spaces", "   50 Среден (3.00)", false, 0, ""},
                      GradeCase{"negative_threshold", "-5    Слаб (2.00)", true, 0, "Слаб (2.00)"},
                      GradeCase{"no_number", "ab    Отличен", true, 0, "Отличен"}),
    test::CaseName);

} // namespace
} // namespace izpit
