// Every fault of a source names the field it is about, so that an editor can take the teacher there.
#include "SourceFixture.h"

#include "support/Svg.h"
#include "testsource/SourceKeys.h"

#include <gtest/gtest.h>

namespace izpit {
namespace {

using testing::SourceText;

// Compiles small faulty sources and checks which question, key and item the resulting fault names,
// leaving line and column aside. Each row pairs a SourceText with a fragment of the expected
// message and the SourceField that must come with it. The helpers change one part of the default
// source and keep the rest valid, the test finds the fault by its fragment, and the field is then
// compared part by part.
struct FieldFaultCase {
    const char* name;
    SourceText text;
    QString fragment; // of the fault's message
    SourceField field;
};

// Lets GoogleTest show the row's name on a failure in place of the bytes of the struct.
void PrintTo(const FieldFaultCase& c, std::ostream* os) {
    *os << c.name;
}

// Replaces both default lines, so the text must bring its own title and code unless the lack of
// one is the fault wanted. It has to end with a line break, because the list of questions follows
// directly.
SourceText Head(const QString& head) {
    SourceText t;
    t.head = head;
    return t;
}
// The body starts right after the list dash, so its first line has no indent and the further ones
// need four spaces to belong to the same question.
SourceText WithQ1(const QString& body) {
    SourceText t;
    t.q1 = body;
    return t;
}
// Adds to the default question 1 instead of replacing it, which keeps it valid apart from the
// added field.
SourceText WithQ1Extra(const QString& extra) {
    SourceText t;
    t.q1 += extra;
    return t;
}
// The extra lines go to the final question. They are added inside the loop that starts at question
// 2, so a count below 2 would drop them.
SourceText LastOf(int questions, const QString& last) {
    SourceText t;
    t.questions = questions;
    t.last = last;
    return t;
}

class SourceFaultFieldTest : public ::testing::TestWithParam<FieldFaultCase> {};

TEST_P(SourceFaultFieldTest, NamesQuestionAndField) {
    const FieldFaultCase& c = GetParam();
    // Decided from the text itself, so a row that names an SVG picture is skipped without a
    // renderer and the others still run.
    if (c.text.Bytes().contains(".svg")) IZPIT_SKIP_WITHOUT_SVG();
    const SourceBuild build =
        testing::Compile(c.text.Bytes(), QStringLiteral("test.yaml"), testing::TestPictures());
    // Takes the first fault whose message holds the fragment; further faults of the same source do
    // not matter.
    const auto it = std::find_if(build.faults.begin(), build.faults.end(),
                                 [&](const SourceFault& f) { return f.message.contains(c.fragment); });
    // Must stop the test here, since the iterator is dereferenced below.
    ASSERT_NE(it, build.faults.end()) << testing::FaultList(build.faults).toStdString();
    EXPECT_EQ(it->field.question, c.field.question) << it->Text().toStdString();
    EXPECT_EQ(it->field.key, c.field.key) << it->Text().toStdString();
    // The item is the number of an entry within the field, counted from 1: SecondAnswerEmpty
    // expects 2. Rows that leave it out expect the default of SourceField.
    EXPECT_EQ(it->field.item, c.field.item) << it->Text().toStdString();
}

// Two answers, as in the other questions of the default source, so that question 1 causes no fault
// about differing counts.
const QString kPair = QStringLiteral("    отговори: [да, не]\n");

// Question 0 stands for the test as a whole, as with the title or the number of questions. A fault
// goes to the question where it shows: in AnswerCountDiffers question 1 has three answers, but
// question 2 is the one that departs from it and is named. A field that is unknown or written
// twice gives the question with an empty key. PictureBeyond34 needs 35 questions, since only the
// last one gets the extra lines.
INSTANTIATE_TEST_SUITE_P(
    Faults, SourceFaultFieldTest,
    ::testing::Values(
        FieldFaultCase{"EmptyTitle",
                       Head(QStringLiteral("заглавие: \"\"\nкод: A\n")),
                       QStringLiteral("заглавието е празно"),
                       {0, keys::Title}},
        FieldFaultCase{"MissingTitle",
                       Head(QStringLiteral("код: A\n")),
                       QStringLiteral("липсва полето „заглавие“"),
                       {0, keys::Title}},
        FieldFaultCase{"BadTestId",
                       Head(QStringLiteral("заглавие: Т\nкод: А-Б\n")),
                       QStringLiteral("латински букви"),
                       {0, keys::TestId}},
        FieldFaultCase{"LongAuthor",
                       Head(QStringLiteral("заглавие: Т\nкод: A\nавтор: ") + QString(2001, u'a') + u'\n'),
                       QStringLiteral("2001 знака"),
                       {0, keys::Author}},
        FieldFaultCase{"FourQuestions",
                       LastOf(4, QString()),
                       QStringLiteral("тестът има 4 въпроса"),
                       {0, keys::Questions}},
        FieldFaultCase{"EmptyQuestionText",
                       WithQ1(QStringLiteral("въпрос: \"\"\n") + kPair + QStringLiteral("    верни: 1\n")),
                       QStringLiteral("текстът на въпроса е празен"),
                       {1, keys::Question}},
        FieldFaultCase{"SecondAnswerEmpty",
                       WithQ1(QStringLiteral("въпрос: П\n    отговори: [да, \"\"]\n    верни: 1\n")),
                       QStringLiteral("празен отговор"),
                       {1, keys::Answers, 2}},
        FieldFaultCase{"AnswerCountDiffers",
                       WithQ1(QStringLiteral("въпрос: П\n    отговори: [а, б, в]\n    верни: 1\n")),
                       QStringLiteral("въпрос 2 има 2 отговора"),
                       {2, keys::Answers}},
        FieldFaultCase{"MissingCorrect",
                       WithQ1(QStringLiteral("въпрос: П\n") + kPair),
                       QStringLiteral("липсва полето „верни“"),
                       {1, keys::Correct}},
        FieldFaultCase{"FieldTwiceInQuestion5",
                       LastOf(5, QStringLiteral("    верни: 1\n")),
                       QStringLiteral("записано втори път"),
                       {5, QString()}},
        FieldFaultCase{"CorrectBeyondAnswers",
                       WithQ1(QStringLiteral("въпрос: П\n") + kPair + QStringLiteral("    верни: 3\n")),
                       QStringLiteral("верен отговор 3 не съществува"),
                       {1, keys::Correct}},
        FieldFaultCase{"NoCorrect",
                       WithQ1(QStringLiteral("въпрос: П\n") + kPair + QStringLiteral("    верни: \"\"\n")),
                       QStringLiteral("няма верен отговор"),
                       {1, keys::Correct}},
        FieldFaultCase{"WeightOutOfRange",
                       WithQ1Extra(QStringLiteral("    тежест: 1001\n")),
                       QStringLiteral("от 0 до 1000"),
                       {1, keys::Weight}},
        FieldFaultCase{"ArgumentWord",
                       WithQ1Extra(QStringLiteral("    аргумент: може\n")),
                       QStringLiteral("„да“ или „не“"),
                       {1, keys::Argument}},
        FieldFaultCase{"MissingPicture",
                       LastOf(3, QStringLiteral("    картина: A.png\n")),
                       QStringLiteral("няма файл „A.png“"),
                       {3, keys::Picture}},
        FieldFaultCase{"BrokenExplanationPicture",
                       WithQ1Extra(QStringLiteral("    картина към обяснението: broken.svg\n")),
                       QStringLiteral("като SVG"),
                       {1, keys::ExplanationPicture}},
        FieldFaultCase{"PictureBeyond34",
                       LastOf(35, QStringLiteral("    картина: a.png\n")),
                       QStringLiteral("само въпроси от 1 до 34"),
                       {35, keys::Picture}},
        FieldFaultCase{"LongHelp",
                       WithQ1Extra(QStringLiteral("    помощ към въпроса: ") + QString(2001, u'x') + u'\n'),
                       QStringLiteral("2001 знака"),
                       {1, keys::QuestionHelp}},
        FieldFaultCase{"UnknownQuestionField",
                       WithQ1Extra(QStringLiteral("    тежаст: 2\n")),
                       QStringLiteral("непознато поле „тежаст“"),
                       {1, QString()}},
        FieldFaultCase{"BadColour",
                       []() {
                           // Built in place because none of the helpers here sets the tail.
                           SourceText t;
                           // Comes after question 5 and starts without an indent, which ends the
                           // list of questions and makes it a field of the test. 300 is over the
                           // limit of 255 for a colour part.
                           t.tail = QStringLiteral("изглед:\n  фон на полетата: 300 0 0\n");
                           return t;
                       }(),
                       QStringLiteral("от 0 до 255"),
                       {0, keys::Appearance}}),
    [](const ::testing::TestParamInfo<FieldFaultCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace izpit
