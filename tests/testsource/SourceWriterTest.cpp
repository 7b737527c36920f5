// The writer of test sources: every text, however awkward for YAML, reads back as it was written.
#include "SourceFixture.h"

#include "testsource/SourceParser.h"
#include "testsource/SourceWriter.h"

#include <gtest/gtest.h>

namespace izpit {
namespace {

// Builds test sources in memory, writes them to YAML bytes, parses those bytes and compares the
// result with what went in. FiveQuestions gives the common base, and each test overwrites some of
// its fields before writing. The parameterised test puts one awkward text into fields, answers and
// blocks, then writes the parsed source again and expects the same bytes. The last test does the
// same round trip for numbers, flags, pictures, appearance and effects.
TestSource FiveQuestions() {
    TestSource s;
    s.title = QStringLiteral("Тест");
    s.subject = s.title;
    s.testId = QStringLiteral("ABC");
    for (int q = 1; q <= 5; ++q) {
        SourceQuestion question;
        question.text = QStringLiteral("Въпрос %1").arg(q);
        question.answers = {QStringLiteral("да"), QStringLiteral("не")};
        question.correct = {1};
        s.questions.push_back(question);
    }
    return s;
}

struct AwkwardText {
    // Becomes the suffix of the generated test name, so it must be unique in the list and hold
    // only letters, digits and underscores.
    const char* name;
    QString text;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// AwkwardText; failures then print the case name.
void PrintTo(const AwkwardText& c, std::ostream* os) {
    *os << c.name;
}

class SourceWriterTest : public ::testing::TestWithParam<AwkwardText> {};

// The text as a one-line field, an answer, a line of a block and a whole block of one line.
TEST_P(SourceWriterTest, EveryPlaceReadsBackTheText) {
    const QString text = GetParam().text;
    TestSource s = FiveQuestions();
    // Only the title is cut to the limit, which is why it is later compared with s.title and not
    // with the full text.
    s.title = text.left(sourcelimits::kMaxTitleLength);
    s.author = text;
    s.questions[0].text = text;
    s.questions[0].answers[1] = text;
    s.questions[0].questionHelp = text;
    // The text stands first and last around a plain line, so its leading or trailing spaces meet
    // both edges of the block.
    s.questions[1].explanation = {text, QStringLiteral("втори ред"), text};
    s.questions[2].explanation = {text};
    // Empty lines at the start and end of a block are content and must survive; YAML's default
    // clipping would drop trailing ones.
    s.introduction = {QString(), text, QString()};
    s.material = {text, QString(), QString()};
    const QByteArray written = WriteTestSource(s);
    const SourceParse parse = ParseTestSource(written, QStringLiteral("w.yaml"));
    // Stops here on a failed parse, because the next line dereferences the result; the message
    // shows the faults and the bytes written.
    ASSERT_TRUE(parse.source) << testing::FaultList(parse.faults).toStdString() << "\n"
                              << written.toStdString();
    const TestSource& back = *parse.source;
    EXPECT_EQ(back.title, s.title);
    EXPECT_EQ(back.author, text);
    EXPECT_EQ(back.questions[0].text, text);
    EXPECT_EQ(back.questions[0].answers, s.questions[0].answers);
    EXPECT_EQ(back.questions[0].questionHelp, text);
    EXPECT_EQ(back.questions[1].explanation, s.questions[1].explanation);
    EXPECT_EQ(back.questions[2].explanation, s.questions[2].explanation);
    EXPECT_EQ(back.introduction, s.introduction);
    EXPECT_EQ(back.material, s.material);
    // A second write must give identical bytes, which also exposes a change in a written field
    // that has no comparison above.
    EXPECT_EQ(WriteTestSource(back), written);
}

// Plain null, ~, 0012 and yes can resolve to something other than a string in YAML, and the
// control character U+0001 may not appear unescaped.
INSTANTIATE_TEST_SUITE_P(
    Texts, SourceWriterTest,
    ::testing::Values(
        AwkwardText{"Plain", QStringLiteral("Коя е столицата?")},
        AwkwardText{"ColonAndSpace", QStringLiteral("Въпрос: кое е вярно?")},
        AwkwardText{"EndsWithColon", QStringLiteral("Изберете:")},
        AwkwardText{"LeadingDash", QStringLiteral("- различава мрежите")},
        AwkwardText{"LeadingSpaces", QStringLiteral("   отстъп")},
        AwkwardText{"TrailingSpace", QStringLiteral("Тест: Мрежи ")},
        AwkwardText{"Hash", QStringLiteral("# не е бележка")},
        AwkwardText{"HashAfterSpace", QStringLiteral("C # и C++")},
        AwkwardText{"Quotes", QStringLiteral("\"цитат\" и 'апостроф'")},
        AwkwardText{"Backslash", QStringLiteral("C:\\TEST\\ и \\n")},
        AwkwardText{"NullWord", QStringLiteral("null")}, AwkwardText{"Tilde", QStringLiteral("~")},
        AwkwardText{"Number", QStringLiteral("0012")}, AwkwardText{"YesWord", QStringLiteral("yes")},
        AwkwardText{"Tab", QStringLiteral("а\tб")}, AwkwardText{"Brackets", QStringLiteral("[1, 2] {a}")},
        AwkwardText{"Pipe", QStringLiteral("| > знаци")}, AwkwardText{"Star", QStringLiteral("*удебелено*")},
        AwkwardText{"Ampersand", QStringLiteral("&a и %b и @c и `d`")},
        AwkwardText{"Emoji", QStringLiteral("Слънце ☀ 😀")},
        AwkwardText{"DocumentMarker", QStringLiteral("---")},
        AwkwardText{"Control", QStringLiteral("а\x01б")}),
    [](const ::testing::TestParamInfo<AwkwardText>& info) { return std::string(info.param.name); });

TEST(SourceWriter, KeepsAppearanceEffectsWeightsAndArguments) {
    TestSource s = FiveQuestions();
    s.questions[0].weight = 0;
    s.questions[1].weight = 7;
    s.questions[1].argument = true;
    // Answer numbers count from 1, so this marks both answers as correct.
    s.questions[2].correct = {1, 2};
    s.questions[3].picture = SourcePicture{QStringLiteral("a.png"), {}};
    s.questions[3].explanationPicture = SourcePicture{QStringLiteral("b.svg"), {}};
    SourceAppearance a;
    a.font = QStringLiteral("Arial");
    a.boxFont = QStringLiteral("Courier New");
    a.size = 14;
    a.buttons = {1, 2, 3};
    s.appearance = a;
    SourceEffect effect;
    // Steps run from 100 at index 0 down to 1 at index 99; as all differ, a shifted or reversed
    // list would fail the comparison.
    for (int i = 0; i < 100; ++i)
        effect.steps[i] = 100 - i;
    effect.description = QStringLiteral("Отдолу нагоре");
    s.effects = std::vector<SourceEffect>{effect, effect};
    // Must stay text: read as a number, 2.0 could come back as 2.
    s.configurationVersion = QStringLiteral("2.0");
    const SourceParse parse = ParseTestSource(WriteTestSource(s), QStringLiteral("w.yaml"));
    ASSERT_TRUE(parse.source) << testing::FaultList(parse.faults).toStdString();
    const TestSource& back = *parse.source;
    EXPECT_EQ(back.questions[0].weight, 0);
    EXPECT_EQ(back.questions[1].weight, 7);
    EXPECT_TRUE(back.questions[1].argument);
    // The argument flag set on the second question must not spread to the first.
    EXPECT_FALSE(back.questions[0].argument);
    EXPECT_EQ(back.questions[2].correct, (std::vector<int>{1, 2}));
    EXPECT_EQ(back.questions[3].picture->file, u"a.png");
    EXPECT_EQ(back.questions[3].explanationPicture->file, u"b.svg");
    EXPECT_EQ(back.appearance, s.appearance);
    EXPECT_EQ(back.effects, s.effects);
    EXPECT_EQ(back.configurationVersion, u"2.0");
}

} // namespace
} // namespace izpit
