// Importing GIFT and Aiken quizzes: small real-looking files, and the faults of what is not supported.
#include "SourceFixture.h"

#include "support/CaseName.h"

#include "testsource/QuizImport.h"
#include "testsource/SourceParser.h"
#include "testsource/SourceWriter.h"

#include <gtest/gtest.h>

namespace izpit {
namespace {

const QByteArray kGift = QByteArray(R"(// Тест по химия, 7. клас
$CATEGORY: химия/7 клас

::Вода::Каква е химичната формула на водата? {
  =H\=2O... пише се H2O
  ~CO2
  ~NaCl #Това е готварска сол.
  ~O2
  ####Водата е съединение на водород и кислород.
}

::Газове::[html]<p>Кой от изброените е <b>газ</b> при стайна температура &amp; налягане?</p>
{
  // the metals first
  ~желязо
  ~%0%мед
  =<i>кислород</i>
}

Златото е метал.{T}

Кой е символът на златото? {~Ag =Au ~Al ~Gu}
)");

// Covers a whole successful import: escapes, feedback, zero weights, comments, HTML and the
// true/false shorthand, each checked on the question of the sample that uses it.
TEST(GiftImport, ReadsMultipleChoiceAndTrueFalse) {
    const QuizImport import = ImportQuiz(kGift, QStringLiteral("himiya.gift"), QuizFormat::Gift);
    ASSERT_TRUE(import.source) << testing::FaultList(import.faults).toStdString();
    const TestSource& s = *import.source;
    // Nothing in the sample gives the test a name, so the title is the file name without its
    // extension and the id is the same in capitals.
    EXPECT_EQ(s.title, u"himiya");
    EXPECT_EQ(s.testId, u"HIMIYA");
    ASSERT_EQ(s.questions.size(), 4u);
    EXPECT_EQ(s.questions[0].text, u"Каква е химичната формула на водата?");
    EXPECT_EQ(s.questions[0].answers,
              (QStringList{u"H=2O... пише се H2O"_qs, u"CO2"_qs, u"NaCl"_qs, u"O2"_qs}));
    // Correct answers are numbered from 1, not indexed from 0, so the first answer listed is 1.
    EXPECT_EQ(s.questions[0].correct, std::vector<int>{1});
    // The feedback on an answer goes into the explanation beside the general one.
    EXPECT_EQ(s.questions[0].explanation, (QStringList{u"Водата е съединение на водород и кислород."_qs,
                                                       u"„NaCl“: Това е готварска сол."_qs}));
    // HTML made the program's text, a comment line among the answers skipped.
    EXPECT_EQ(s.questions[1].text, u"Кой от изброените е газ при стайна температура & налягане?");
    // The weight in "~%0%мед" is dropped from the text and the answer counts as plainly wrong;
    // only weights that would give or take part of the points are refused, as the fault cases
    // below show.
    EXPECT_EQ(s.questions[1].answers, (QStringList{u"желязо"_qs, u"мед"_qs, u"кислород"_qs}));
    EXPECT_EQ(s.questions[1].correct, (std::vector<int>{3}));
    // Losing the formatting yields a note and not a fault, so the source is still produced. The
    // note stands where the HTML question starts and names the lost styles, bold and italic, in
    // Bulgarian.
    ASSERT_EQ(import.notes.size(), 1u);
    EXPECT_EQ(import.notes[0].place.line, 12);
    EXPECT_TRUE(import.notes[0].message.contains(u"HTML")) << import.notes[0].message.toStdString();
    EXPECT_TRUE(import.notes[0].message.contains(u"получер, курсив"))
        << import.notes[0].message.toStdString();
    // "{T}" lists no answers of its own: the importer supplies the pair, true first, so a true
    // statement has answer 1 as the correct one.
    EXPECT_EQ(s.questions[2].answers, (QStringList{u"Вярно"_qs, u"Невярно"_qs}));
    EXPECT_EQ(s.questions[2].correct, std::vector<int>{1});
    EXPECT_EQ(s.questions[3].correct, std::vector<int>{2});
    EXPECT_EQ(s.questions[3].place.line, 22);
}

// Checks that the written text gets as far as the reader's rules for a whole test. Faults are
// expected here: the import accepts four questions, but the reader reports that count.
TEST(GiftImport, WritesASourceThatReadsBackTheSame) {
    const QuizImport import = ImportQuiz(kGift, QStringLiteral("himiya.gift"), QuizFormat::Gift);
    ASSERT_TRUE(import.source);
    const QByteArray text = WriteTestSource(*import.source);
    const SourceParse parse = ParseTestSource(text, QStringLiteral("himiya.yaml"));
    // Four questions of different answer counts: the reader names what the teacher must still mend.
    ASSERT_FALSE(parse.faults.empty());
    EXPECT_TRUE(testing::FaultList(parse.faults).contains(u"тестът има 4 въпроса"));
}

// One input that must be refused, with the place and part of the message of the fault it must
// give. The text is made from a plain literal, which ends at the first NUL, so cases about NUL
// spell it as an entity.
struct QuizFault {
    const char* name;
    QuizFormat format;
    QByteArray text;
    // Line and column count from 1, and columns count characters, not UTF-8 bytes: in "Кой град е
    // столица? {" the brace is at 21, although each Cyrillic letter takes two bytes.
    int line;
    int column;
    QString fragment;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// QuizFault. Without it a failing case would be printed as raw bytes instead of its name.
void PrintTo(const QuizFault& c, std::ostream* os) {
    *os << c.name;
}

class QuizFaultTest : public ::testing::TestWithParam<QuizFault> {};

// One fault must match in line, column and message together; a right message at a wrong place does
// not count. Other faults may stand beside it, since neither their number nor their order is
// checked here.
TEST_P(QuizFaultTest, IsNamedWithItsPlace) {
    const QuizFault& c = GetParam();
    const QuizImport import = ImportQuiz(c.text, QStringLiteral("q.txt"), c.format);
    EXPECT_FALSE(import.source);
    bool found = false;
    for (const SourceFault& f : import.faults)
        found =
            found || (f.place.line == c.line && f.place.column == c.column && f.message.contains(c.fragment));
    EXPECT_TRUE(found) << testing::FaultList(import.faults).toStdString();
}

// The place depends on what is at fault. A weight is named at its answer's marker ("~" at column
// 12 in "Въпрос {=а ~%50%б"), while a fault of the answers as a set, such as none or two being
// right, is named at the opening brace. A bad entity in the question's text points to the
// question's start, and one in feedback to the brace. The last argument turns each case's name
// into the test's suffix, so names must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Faults, QuizFaultTest,
    ::testing::Values(
        QuizFault{"GiftShortAnswer", QuizFormat::Gift,
                  "Въпрос 1 {=a ~b}\n\nКой град е столица? {=София =Sofia}\n", 3, 21,
                  QStringLiteral("само въпроси с избор")},
        QuizFault{"GiftMatching", QuizFormat::Gift, "Съпоставете {=a -> 1 =b -> 2}\n", 1, 14,
                  QStringLiteral("съпоставяне")},
        QuizFault{"GiftNumerical", QuizFormat::Gift, "Колко? {#3}\n", 1, 9, QStringLiteral("числовите")},
        QuizFault{"GiftUnclosed", QuizFormat::Gift, "Въпрос {=a ~b\n", 1, 8, QStringLiteral("затварящата")},
        QuizFault{"GiftNoAnswers", QuizFormat::Gift, "Само текст\n", 1, 1, QStringLiteral("няма отговори")},
        QuizFault{"GiftNoCorrect", QuizFormat::Gift, "Въпрос {~a ~b}\n", 1, 8, QStringLiteral("няма верен")},
        // Scored as the teacher wrote them or refused: the program gives no part of the points.
        QuizFault{"GiftPartialCredit", QuizFormat::Gift, "Въпрос {=а ~%50%б ~в}\n", 1, 12,
                  QStringLiteral("част от точките (50 %)")},
        QuizFault{"GiftSeveralRightWithParts", QuizFormat::Gift,
                  "Газове? {\n  ~%50%кислород\n  ~%50%азот\n  ~%-100%желязо\n}\n", 2, 3,
                  QStringLiteral("част от точките")},
        QuizFault{"GiftPenalty", QuizFormat::Gift, "Въпрос {=а ~%-50%б}\n", 1, 12,
                  QStringLiteral("част от точките (-50 %)")},
        QuizFault{"GiftEitherIsRight", QuizFormat::Gift, "Въпрос {=а =б ~в}\n", 1, 8,
                  QStringLiteral("2 отговора с пълни точки")},
        QuizFault{"GiftSevenAnswers", QuizFormat::Gift, "В {=1 ~2 ~3 ~4 ~5 ~6 ~7}\n", 1, 3,
                  QStringLiteral("7 отговора")},
        QuizFault{"GiftNotUtf8", QuizFormat::Gift, "В\xff {=1 ~2}\n", 1, 2, QStringLiteral("UTF-8")},
        // An HTML entity makes no character that the file itself may not hold.
        QuizFault{"GiftHtmlNulEntity", QuizFormat::Gift, "\n[html]В &#0; това? {=а ~б}\n", 2, 1,
                  QStringLiteral("знак с код 0 (NUL) в текста")},
        QuizFault{"GiftHtmlHexNulEntityInAnAnswer", QuizFormat::Gift, "[html]В? {=а&\\#x0; ~б}\n", 1, 11,
                  QStringLiteral("знак с код 0 (NUL) в текста")},
        QuizFault{"GiftHtmlControlEntityInFeedback", QuizFormat::Gift, "[html]В? {=а ~б #не&#7;}\n", 1, 10,
                  QStringLiteral("знак с код 7 (управляващ знак)")},
        QuizFault{"GiftHtmlDeleteEntityAfterTheAnswers", QuizFormat::Gift, "[html]В {=а ~б} и&#127;\n", 1, 1,
                  QStringLiteral("знак с код 127 (управляващ знак)")},
        QuizFault{"AikenNoAnswerLine", QuizFormat::Aiken, "Въпрос?\nA. да\nB. не\n", 1, 1,
                  QStringLiteral("ANSWER")},
        QuizFault{"AikenAnswerNotAmongOptions", QuizFormat::Aiken, "Въпрос?\nA. да\nB. не\nANSWER: C\n", 4, 1,
                  QStringLiteral("„C“ не е сред")},
        QuizFault{"AikenLettersOutOfOrder", QuizFormat::Aiken, "Въпрос?\nA. да\nC. не\nANSWER: A\n", 3, 1,
                  QStringLiteral("буква B")},
        QuizFault{"AikenStrayLine", QuizFormat::Aiken, "Въпрос?\nA. да\nтекст\nB. не\nANSWER: A\n", 3, 1,
                  QStringLiteral("ANSWER: буква")}),
    [](const ::testing::TestParamInfo<QuizFault>& info) { return std::string(info.param.name); });

// The asterisks go without failing the import, and the single note tells the teacher so. The
// feedback on the wrong answer moves to the explanation, prefixed with that answer's text.
TEST(GiftImport, MarkdownIsMadeTheProgramsTextAndWhatIsDroppedIsSaid) {
    const QuizImport import = ImportQuiz("[markdown]Кое е **вярно**?\n{=Това ~Онова #Не е.}\n",
                                         QStringLiteral("m.gift"), QuizFormat::Gift);
    ASSERT_TRUE(import.source) << testing::FaultList(import.faults).toStdString();
    const SourceQuestion& q = import.source->questions.at(0);
    EXPECT_EQ(q.text, u"Кое е вярно?");
    EXPECT_EQ(q.explanation, QStringList{u"„Онова“: Не е."_qs});
    ASSERT_EQ(import.notes.size(), 1u);
    EXPECT_TRUE(import.notes[0].message.contains(u"Markdown")) << import.notes[0].message.toStdString();
}

// The entities of a tab and a line break are blanks, as the characters themselves are.
TEST(GiftImport, EntitiesOfBlanksAreSpaces) {
    // Inside the braces a bare "#" would start feedback, so the entity there is written "&\#x9;",
    // with the backslash doubled for C++. The question's text stands outside the braces and needs
    // no escape.
    const QuizImport import = ImportQuiz("[html]Едно&#9;две&#10;три&#xD;? {=а&\\#x9; ~б}\n",
                                         QStringLiteral("q.gift"), QuizFormat::Gift);
    ASSERT_TRUE(import.source) << testing::FaultList(import.faults).toStdString();
    // A blank inside the text stays as one space, even before the question mark, while the one at
    // the end of the answer is trimmed away.
    EXPECT_EQ(import.source->questions.at(0).text, u"Едно две три ?");
    EXPECT_EQ(import.source->questions.at(0).answers.at(0), u"а");
}

// A file with more questions than a test holds is refused with their number; faults are listed for a
// screenful, the rest counted.
TEST(QuizImportBounds, MoreThanATestHoldsIsRefusedAndFaultsStopAfterAScreenful) {
    // Each of the 41 questions is valid by itself, so the one fault expected can only come from
    // their number.
    QByteArray many;
    for (int q = 1; q <= 41; ++q)
        many += "Въпрос " + QByteArray::number(q) + " {=да ~не}\n\n";
    const QuizImport tooMany = ImportQuiz(many, QStringLiteral("q.gift"), QuizFormat::Gift);
    EXPECT_FALSE(tooMany.source);
    ASSERT_EQ(tooMany.faults.size(), 1u);
    EXPECT_TRUE(tooMany.faults[0].message.contains(u"41 въпроса")) << tooMany.faults[0].message.toStdString();

    // Both inputs give exactly 100 faults, one on each faulty line: GIFT questions without a right
    // answer, and stray lines among the Aiken options.
    QByteArray bad;
    for (int q = 1; q <= 100; ++q)
        bad += "Въпрос " + QByteArray::number(q) + " {~да ~не}\n";
    for (const auto& [format, text] :
         {std::pair{QuizFormat::Gift, bad},
          std::pair{QuizFormat::Aiken,
                    "Въпрос?\nA. да\nB. не\n" + QByteArray("x\n").repeated(100) + "ANSWER: A\n"}}) {
        const QuizImport faulty = ImportQuiz(text, QStringLiteral("q.txt"), format);
        // The extra entry is the closing one that counts the rest, so the list is one longer than
        // the limit.
        ASSERT_EQ(faulty.faults.size(), static_cast<size_t>(kMaxListedImportFaults) + 1);
        EXPECT_EQ(faulty.faults[kMaxListedImportFaults - 1].place.line, format == QuizFormat::Gift ? 20 : 23);
        EXPECT_TRUE(faulty.faults.back().message.contains(u"и още 80 грешки"))
            << faulty.faults.back().message.toStdString();
    }
}

// Found by the import's fuzz target: a byte-order mark inside an answer was lost when the source was
// read again, and a NUL went into a text.
TEST(QuizImport, ByteOrderMarksAreNoTextAndANulIsRefused) {
    // The mark stands inside an answer, not at the start of the file, so skipping a leading mark
    // would not be enough to pass.
    const QuizImport bom =
        ImportQuiz("В?\nA. \xEF\xBB\xBFда\nB. не\nANSWER: A\n", QStringLiteral("q.txt"), QuizFormat::Aiken);
    ASSERT_TRUE(bom.source) << testing::FaultList(bom.faults).toStdString();
    EXPECT_EQ(bom.source->questions[0].answers[0], u"да");
    const QuizImport gift =
        ImportQuiz("В? {=\xEF\xBB\xBFда ~не}\n", QStringLiteral("q.gift"), QuizFormat::Gift);
    ASSERT_TRUE(gift.source);
    EXPECT_EQ(gift.source->questions[0].answers[0], u"да");
    for (QuizFormat format : {QuizFormat::Gift, QuizFormat::Aiken}) {
        // The length is given because a literal without it would end at the NUL. It counts UTF-8
        // bytes, two for each Cyrillic letter: 4 + 9 + 8 + 10 = 31 over the four lines. Changing
        // the text means counting again.
        const QuizImport nul =
            ImportQuiz(QByteArray("В?\nA. д\0а\nB. не\nANSWER: A\n", 31), QStringLiteral("q.txt"), format);
        EXPECT_FALSE(nul.source);
        ASSERT_FALSE(nul.faults.empty());
        // The text is no GIFT question, as it has no braces, yet the NUL must come first among the
        // faults in that format too.
        EXPECT_TRUE(nul.faults[0].message.contains(u"NUL"));
        EXPECT_EQ(nul.faults[0].place.line, 2);
    }
}

// Five questions with a comment, a title and a question on two lines, written with each editor's line ends.
const QByteArray kFiveGift = QByteArray("// пет въпроса\n"
                                        "::Първи::Едно? {=а ~б}\n"
                                        "\n"
                                        "Две? {=а ~б}\n"
                                        "Три\nна два реда? {~а =б}\n"
                                        "\n"
                                        "Четири? {T}\n"
                                        "Пет? {\n  =а\n  ~б\n}\n");
// Two questions with different right answers, so that mixing them up would show in the comparison.
const QByteArray kTwoAiken = QByteArray("Едно?\nA. а\nB. б\nANSWER: A\n\nДве?\nA. а\nB. б\nANSWER: B\n");

// One format paired with one way of ending lines; the tests below put lineEnd in place of each LF
// in their own text.
struct LineEndFile {
    const char* name;
    QuizFormat format;
    QByteArray lineEnd;
};

// Prints the case by its name, since a bare CR or LF in a failure message could not be read.
void PrintTo(const LineEndFile& c, std::ostream* os) {
    *os << c.name;
}

// Holds no state; it only binds the two tests below to the same list of cases.
class QuizLineEndTest : public ::testing::TestWithParam<LineEndFile> {};

// Old Mac editors end lines with CR alone, Windows ones with CR LF: the questions and their lines are
// the same as with LF.
TEST_P(QuizLineEndTest, ReadsTheSameQuestionsOnTheSameLines) {
    const LineEndFile& c = GetParam();
    const QByteArray lf = c.format == QuizFormat::Gift ? kFiveGift : kTwoAiken;
    // The replacement is made on a copy, because lf is still needed for the expected result. In
    // the LF cases it changes nothing, so they serve as a control.
    const QByteArray text = QByteArray(lf).replace("\n", c.lineEnd);
    // The guess must also work before line ends are made alike, so it is given the converted text.
    EXPECT_EQ(GuessQuizFormat(text), c.format);
    const QuizImport expected = ImportQuiz(lf, QStringLiteral("q.txt"), c.format);
    const QuizImport import = ImportQuiz(text, QStringLiteral("q.txt"), c.format);
    ASSERT_TRUE(expected.source);
    ASSERT_TRUE(import.source) << testing::FaultList(import.faults).toStdString();
    const auto& want = expected.source->questions;
    const auto& got = import.source->questions;
    // The fixed counts keep the comparison from passing when both imports misread the text in the
    // same way, for instance by joining questions. They must follow any change to the two samples.
    ASSERT_EQ(got.size(), c.format == QuizFormat::Gift ? 5u : 2u);
    ASSERT_EQ(got.size(), want.size());
    for (size_t q = 0; q < got.size(); ++q) {
        EXPECT_EQ(got[q].text, want[q].text);
        EXPECT_EQ(got[q].answers, want[q].answers);
        EXPECT_EQ(got[q].correct, want[q].correct);
        EXPECT_EQ(got[q].place.line, want[q].place.line) << q;
    }
}

// A fault is named on its line whatever the line ends are.
TEST_P(QuizLineEndTest, NamesTheLineOfAFault) {
    const LineEndFile& c = GetParam();
    const QByteArray lf = c.format == QuizFormat::Gift
                              ? "Едно? {=а ~б}\n\nДве? {~а ~б}\n"
                              : "Едно?\nA. а\nB. б\nANSWER: A\n\nДве?\nA. а\nANSWER: A\n";
    const QuizImport import =
        ImportQuiz(QByteArray(lf).replace("\n", c.lineEnd), QStringLiteral("q.txt"), c.format);
    ASSERT_EQ(import.faults.size(), 1u) << testing::FaultList(import.faults).toStdString();
    EXPECT_EQ(import.faults[0].place.line, c.format == QuizFormat::Gift ? 3 : 8);
}

// Each format meets LF, CR LF and CR, so the six cases run both tests above, twelve runs in all.
INSTANTIATE_TEST_SUITE_P(LineEnds, QuizLineEndTest,
                         ::testing::Values(LineEndFile{"GiftLf", QuizFormat::Gift, "\n"},
                                           LineEndFile{"GiftCrLf", QuizFormat::Gift, "\r\n"},
                                           LineEndFile{"GiftCr", QuizFormat::Gift, "\r"},
                                           LineEndFile{"AikenLf", QuizFormat::Aiken, "\n"},
                                           LineEndFile{"AikenCrLf", QuizFormat::Aiken, "\r\n"},
                                           LineEndFile{"AikenCr", QuizFormat::Aiken, "\r"}),
                         test::CaseName);

const QByteArray kAiken = QByteArray(R"(Коя е най-дългата река в България?
A. Искър
B) Марица
C. Дунав
ANSWER: A

Кой връх е най-висок на Балканския полуостров?
A. Мусала
B. Вихрен
C. Ботев
D. Черни връх
ANSWER: A
)");

TEST(AikenImport, ReadsQuestionsAndTheirAnswer) {
    const QuizImport import = ImportQuiz(kAiken, QStringLiteral("geografiya.txt"), QuizFormat::Aiken);
    ASSERT_TRUE(import.source) << testing::FaultList(import.faults).toStdString();
    const TestSource& s = *import.source;
    ASSERT_EQ(s.questions.size(), 2u);
    EXPECT_EQ(s.questions[0].text, u"Коя е най-дългата река в България?");
    EXPECT_EQ(s.questions[0].answers, (QStringList{u"Искър"_qs, u"Марица"_qs, u"Дунав"_qs}));
    // The letter after ANSWER becomes a number counted from 1, so A is 1.
    EXPECT_EQ(s.questions[0].correct, std::vector<int>{1});
    EXPECT_EQ(s.questions[1].answers.size(), 4);
    EXPECT_EQ(s.questions[1].place.line, 7);
    // The id is the file name in capitals cut to eight characters, so "geografiya" loses its last
    // two; the shorter "himiya" above is kept whole.
    EXPECT_EQ(s.testId, u"GEOGRAFI");
}

// The guess gets only the bytes, no file name, so the content alone must tell the formats apart.
TEST(QuizFormat, IsGuessedFromTheAnswerLines) {
    EXPECT_EQ(GuessQuizFormat(kAiken), QuizFormat::Aiken);
    EXPECT_EQ(GuessQuizFormat(kGift), QuizFormat::Gift);
}

} // namespace
} // namespace izpit
