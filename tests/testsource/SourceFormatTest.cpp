// The test source format: each field and each default in the bundle, each fault with its place.
#include "SourceFixture.h"

#include "content/ContentCheck.h"
#include "support/Svg.h"
#include "testsource/SourceContent.h"
#include "testsource/SourcePackage.h"
#include "testsource/SourceParser.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace izpit {
namespace {

using testing::SourceText;

// One row of the field suite: a source text, a reader that picks one value out of the compiled
// bundle, and the text that value must have. Cells, joined lists, row counts and picture sizes are
// all turned into a QString, so one test body can compare them.
struct FieldCase {
    // Also becomes the last part of the test's name through the name generator of the suite, so it
    // has to be unique in the suite and made of letters, digits or underscores.
    const char* name;
    // Written as {} in a row, this is the fixture's default source, so such a row checks what the
    // compiler fills in or derives when the field is left out.
    SourceText text;
    std::function<QString(const ContentBundle&)> read;
    QString expected;
};

SourceText Head(const QString& head) {
    SourceText t;
    t.head = head;
    return t;
}
// With no questions Bytes() leaves out the "въпроси:" line too, so the head can write that field
// itself, with a value that is not a list for example.
SourceText HeadOnly(const QString& head) {
    SourceText t = Head(head);
    t.questions = 0;
    return t;
}
SourceText Tail(const QString& tail) {
    SourceText t;
    t.tail = tail;
    return t;
}
SourceText LastOf(int questions, const QString& last) {
    SourceText t;
    t.questions = questions;
    t.last = last;
    return t;
}
SourceText WithHead(const QString& extra) {
    SourceText t;
    t.head += extra;
    return t;
}
// The body starts at the first key, because Bytes() writes the "  - " before it. Its further keys
// need four spaces to line up with that first key, and it must end with a line break, since
// question 2 is appended directly.
SourceText WithQ1(const QString& body) {
    SourceText t;
    t.q1 = body;
    return t;
}
SourceText WithQ1Extra(const QString& extra) {
    SourceText t;
    t.q1 += extra;
    return t;
}

QString Rows(const ContentBundle& b, TableRef t, int list) {
    const ContentBundle::List* rows = b.FindList(t, list);
    return rows ? rows->join(u'|') : QStringLiteral("<none>");
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FieldCase. Without it a failing row would be shown as the raw bytes of the struct.
void PrintTo(const FieldCase& c, std::ostream* os) {
    *os << c.name;
}

class SourceFieldTest : public ::testing::TestWithParam<FieldCase> {};

TEST_P(SourceFieldTest, ReachesItsRow) {
    const FieldCase& c = GetParam();
    IZPIT_SKIP_SVG_ROW(c.name);
    const SourceBuild build =
        testing::Compile(c.text.Bytes(), QStringLiteral("test.yaml"), testing::TestPictures());
    // Stops here if the source has faults, so the reader never runs on the bundle of a failed
    // build, and the printed list tells which fault it was.
    ASSERT_TRUE(build.faults.empty()) << testing::FaultList(build.faults).toStdString();
    EXPECT_EQ(c.read(build.load.bundle), c.expected);
}

using B = const ContentBundle&;
// In the answer lists row 0 is a heading or help and row n belongs to question n. A mask has seven
// digits: one for each of six possible answers, then one for the argument. So "верни: 2, 1" gives
// 1100000, and answer 1 with "аргумент: да" gives 1000001. A colour is stored as one number
// followed by its three parts: 1, 2, 3 becomes 1 + 2 * 256 + 3 * 65536 = 197121, then 1, 2 and 3.
INSTANTIATE_TEST_SUITE_P(
    Fields, SourceFieldTest,
    ::testing::Values(
        FieldCase{"TitleEndsWithASpaceBeforeTheVersion", {}, [](B b) { return b.Row(tables::List_awtori, 0, 0); },
                  QStringLiteral("Тест ")},
        FieldCase{"TitleKeepsTrailingSpaceInQuotes", Head(QStringLiteral("заглавие: \"Тест \"\nкод: A\n")),
                  [](B b) { return b.Row(tables::List_awtori, 0, 0); }, QStringLiteral("Тест ")},
        FieldCase{"SubjectDefaultsToTitle", {}, [](B b) { return b.Row(tables::List_awtori, 0, 1); },
                  QStringLiteral("Тест")},
        FieldCase{"Subject", WithHead(QStringLiteral("предмет: Физика\n")),
                  [](B b) { return b.Row(tables::List_awtori, 0, 1); }, QStringLiteral("Физика")},
        FieldCase{"AuthorCaption", WithHead(QStringLiteral("автор: Иван Петров\n")),
                  [](B b) { return b.Row(tables::List_awtori, 0, 2); }, QStringLiteral("Автор на теста Иван Петров")},
        FieldCase{"AuthorDefaultsToNone", {}, [](B b) { return b.Row(tables::List_awtori, 0, 2); },
                  QStringLiteral("Автор на теста ")},
        FieldCase{"TestId", {}, [](B b) { return b.Row(tables::List_awtori, 0, 3); }, QStringLiteral("ABC")},
        FieldCase{"QuestionCountFromTheList", {}, [](B b) { return b.Row(tables::List_awtori, 0, 4); },
                  QStringLiteral("5")},
        FieldCase{"AnswerCountFromTheFirstQuestion", {}, [](B b) { return b.Row(tables::List_awtori, 0, 5); },
                  QStringLiteral("2")},
        FieldCase{"InstructionsKeepEveryLine", WithHead(QStringLiteral("общи положения: |\n  РЕД 1\n\n  ред 3\n")),
                  [](B b) { return Rows(b, tables::List_awtori, 1); }, QStringLiteral("РЕД 1||ред 3")},
        FieldCase{"InstructionsDefault", {}, [](B b) { return Rows(b, tables::List_awtori, 1); },
                  DefaultInstructions().join(u'|')},
        FieldCase{"IntroductionDefaultsToNoRows", {}, [](B b) { return Rows(b, tables::Text_wyp, 0); }, QString()},
        FieldCase{"Introduction", WithHead(QStringLiteral("въведение: |\n  А\n  Б\n")),
                  [](B b) { return Rows(b, tables::Text_wyp, 0); }, QStringLiteral("А|Б")},
        FieldCase{"LiteratureDefaultHeading", {}, [](B b) { return Rows(b, tables::Distrak, 0); },
                  QStringLiteral("ИЗПОЛЗВАНА ЛИТЕРАТУРА")},
        FieldCase{"LiteratureOneLine", WithHead(QStringLiteral("литература: Учебник\n")),
                  [](B b) { return Rows(b, tables::Distrak, 0); }, QStringLiteral("Учебник")},
        FieldCase{"Material", WithHead(QStringLiteral("материал: |+\n  М\n\n")),
                  [](B b) { return Rows(b, tables::Text_Opis, 0); }, QStringLiteral("М|")},
        FieldCase{"QuestionRowsHelpThenText", {}, [](B b) { return Rows(b, tables::Text_wyp, 1); },
                  QStringLiteral("|Първи")},
        FieldCase{"FoldedQuestionText",
                  WithQ1(QStringLiteral("въпрос: Дълъг\n      въпрос на два реда\n    отговори: [да, не]\n    верни: 1\n")),
                  [](B b) { return b.Row(tables::Text_wyp, 1, 1); }, QStringLiteral("Дълъг въпрос на два реда")},
        FieldCase{"QuestionHelp", WithQ1Extra(QStringLiteral("    помощ към въпроса: Помисли.\n")),
                  [](B b) { return b.Row(tables::Text_wyp, 1, 0); }, QStringLiteral("Помисли.")},
        FieldCase{"AnswersRowsFilledToSixThenArgument", {}, [](B b) { return Rows(b, tables::Distrak, 1); },
                  QStringLiteral("|да|не|3|4|5|6|?")},
        FieldCase{"AnswersHelp", WithQ1Extra(QStringLiteral("    помощ към отговорите: Единият.\n")),
                  [](B b) { return b.Row(tables::Distrak, 1, 0); }, QStringLiteral("Единият.")},
        FieldCase{"MaskOfOneCorrect", {}, [](B b) { return b.Row(tables::Otgowori, 0, 2); }, QStringLiteral("0100000")},
        FieldCase{"MaskOfTwoCorrect",
                  WithQ1(QStringLiteral("въпрос: П\n    отговори: [а, б]\n    верни: 2, 1\n")),
                  [](B b) { return b.Row(tables::Otgowori, 0, 1); }, QStringLiteral("1100000")},
        FieldCase{"CorrectAsList", WithQ1(QStringLiteral("въпрос: П\n    отговори: [а, б]\n    верни: [2]\n")),
                  [](B b) { return b.Row(tables::Otgowori, 0, 1); }, QStringLiteral("0100000")},
        FieldCase{"MaskAsksForArgument", WithQ1Extra(QStringLiteral("    аргумент: да\n")),
                  [](B b) { return b.Row(tables::Otgowori, 0, 1); }, QStringLiteral("1000001")},
        FieldCase{"ArgumentNo", WithQ1Extra(QStringLiteral("    аргумент: не\n")),
                  [](B b) { return b.Row(tables::Otgowori, 0, 1); }, QStringLiteral("1000000")},
        FieldCase{"KeyHeading", {}, [](B b) { return b.Row(tables::Otgowori, 0, 0); },
                  QStringLiteral("Верните отговори - въвеждат се с цифри, като този ред се счита за нулев")},
        FieldCase{"WeightDefault", {}, [](B b) { return Rows(b, tables::Otgowori, 1).section(u'|', 1); },
                  QStringLiteral("1|1|1|1|1")},
        FieldCase{"Weight", WithQ1Extra(QStringLiteral("    тежест: 3\n")),
                  [](B b) { return b.Row(tables::Otgowori, 1, 1); }, QStringLiteral("3")},
        FieldCase{"ExplanationLines", WithQ1Extra(QStringLiteral("    обяснение: |\n      Верният е 1.\n      Защото.\n")),
                  [](B b) { return Rows(b, tables::Text_Opis, 1); }, QStringLiteral("|Верният е 1.|Защото.")},
        FieldCase{"OtherHelpThenNoExplanation", WithQ1Extra(QStringLiteral("    друга помощ: Виж учебника.\n")),
                  [](B b) { return Rows(b, tables::Text_Opis, 1); }, QStringLiteral("Виж учебника.")},
        FieldCase{"PictureKinds", WithQ1Extra(QStringLiteral("    картина: a.png\n")),
                  [](B b) { return Rows(b, tables::Grafika_Spi_W, 0).left(7); }, QStringLiteral("0|1|0|0")},
        FieldCase{"PictureKindRows", {}, [](B b) { return QString::number(b.RowCount(tables::Grafika_Spi_O, 0)); },
                  QStringLiteral("35")},
        FieldCase{"QuestionPictureSize", WithQ1Extra(QStringLiteral("    картина: a.png\n")),
                  [](B b) {
                      // Pictures are looked up by question number, here question 1, and the result
                      // is null when the question has none.
                      const ContentPicture* p = b.Picture(PictureStore::Test_GraW, 1);
                      // These stored sizes are not pixels: a.png is 20 x 10 pixels and is expected
                      // as 300 x 150, fifteen times as much. The null check turns a missing
                      // picture into a failed comparison instead of a crash.
                      return p ? QStringLiteral("%1x%2").arg(p->width).arg(p->height) : QString();
                  },
                  QStringLiteral("300x150")},
        FieldCase{"SvgExplanationPicture", WithQ1Extra(QStringLiteral("    картина към обяснението: b.svg\n")),
                  [](B b) {
                      // Reads the store for explanation pictures, which is separate from the one
                      // for question pictures used in the rows above.
                      const ContentPicture* p = b.Picture(PictureStore::Test_GraO, 1);
                      // Decodes the stored picture to get its size in pixels, 30 x 40 as the SVG
                      // declares, and then adds the mark in row 1 of the kind list. Both must be
                      // there: without the picture only the mark would be left and the texts would
                      // differ.
                      return (p ? QStringLiteral("%1x%2 ").arg(p->Decode().width()).arg(p->Decode().height()) : QString()) +
                             b.Row(tables::Grafika_Spi_O, 0, 1);
                  },
                  QStringLiteral("30x40 1")},
        FieldCase{"ConfigurationVersion", WithHead(QStringLiteral("версия: 2.1\n")),
                  [](B b) { return b.Row(tables::List_awtori, 0, 6) + u' ' + b.ConfigurationVersion(); },
                  QStringLiteral("2.1 2.1")},
        FieldCase{"ConfigurationVersionDefault", {}, [](B b) { return b.Row(tables::List_awtori, 0, 6); },
                  QStringLiteral("1.36")},
        FieldCase{"JpegPicture", WithQ1Extra(QStringLiteral("    картина: photo.jpg\n")),
                  [](B b) {
                      // The decoded size is checked here, so the row proves that the stored JPEG
                      // can be read back and not just that a size was noted.
                      const ContentPicture* p = b.Picture(PictureStore::Test_GraW, 1);
                      return p ? QStringLiteral("%1x%2").arg(p->Decode().width()).arg(p->Decode().height()) : QString();
                  },
                  QStringLiteral("20x10")},
        FieldCase{"AppearanceDefaultIsShipped", {}, [](B b) { return Rows(b, tables::List_font, 1); },
                  QStringLiteral("Times New Roman||12|8421504|128|128|128|13158600|200|200|200|0|0|0|0|13486794|202|202|202")},
        FieldCase{"AppearanceGiven",
                  Tail(QStringLiteral("изглед:\n  шрифт: Arial\n  фон на прозореца: 1, 2, 3\n  размер на шрифта: 14\n")),
                  [](B b) { return Rows(b, tables::List_font, 1).section(u'|', 0, 6); },
                  QStringLiteral("Arial||14|197121|1|2|3")},
        FieldCase{"EffectsDefaultAreShipped", {}, [](B b) { return b.Row(tables::Rev_Graf, 0, 0) + u' ' + b.Row(tables::Rev_Graf, 1, 100).left(10); },
                  QStringLiteral("30 Пясъчен ча")},
        FieldCase{"EffectGiven",
                  Tail(QStringLiteral("ефекти:\n  - описание: Наред\n    стъпки: [") +
                                     [] {
                                         // Builds "100, 99, ..., 1". An effect needs each of the
                                         // 100 steps exactly once, and the reversed order makes
                                         // the first and last rows differ from a plain count
                                         // upwards, so a lost or sorted order would show.
                                         QStringList n;
                                         for (int i = 100; i >= 1; --i)
                                             n << QString::number(i);
                                         return n.join(u", ");
                                     }() +
                                     QStringLiteral("]\n")),
                  [](B b) {
                      // List 0 holds the number of effects. List 1 belongs to the first effect:
                      // rows 0 to 99 are its steps and row 100 is its description. List 2 must
                      // have no rows, which shows that one given effect replaces the 30 default
                      // ones instead of joining them.
                      return b.Row(tables::Rev_Graf, 0, 0) + u' ' + b.Row(tables::Rev_Graf, 1, 0) + u' ' +
                             b.Row(tables::Rev_Graf, 1, 99) + u' ' + b.Row(tables::Rev_Graf, 1, 100) + u' ' +
                             QString::number(b.RowCount(tables::Rev_Graf, 2));
                  },
                  QStringLiteral("1 100 1 Наред 0")},
        FieldCase{"ByteOrderMarkAndWindowsLineEnds",
                  Head(QStringLiteral("\uFEFFзаглавие: Т\r\nкод: A\r\nвъведение: |\r\n  x\r\n  y\r\n")),
                  [](B b) { return b.Row(tables::List_awtori, 0, 0) + u' ' + Rows(b, tables::Text_wyp, 0); },
                  QStringLiteral("Т  x|y")}),
    [](const ::testing::TestParamInfo<FieldCase>& info) { return std::string(info.param.name); });

// One row of the fault suite: a source with a mistake, the place where it must be reported and a
// part of the message. The places depend on the line layout that SourceText builds, so a change to
// its default lines moves the numbers in these rows.
struct FaultCase {
    const char* name;
    SourceText text;
    // Counted from 1 in the whole source, not within the question.
    int line;
    // Counted from 1 in characters, not bytes, so a Cyrillic letter counts as one although it
    // takes two bytes in UTF-8.
    int column;
    // Only has to occur somewhere in the message, so the rest of the wording can change without
    // touching the row.
    QString fragment;
};

// Has to stay beside FaultCase for the same lookup reason as the printer of FieldCase.
void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.name;
}

class SourceFaultTest : public ::testing::TestWithParam<FaultCase> {};

// Passes when at least one fault fits. Other faults are allowed, because one mistake may cause
// several, so this test does not notice extra ones.
TEST_P(SourceFaultTest, IsNamedWithItsPlace) {
    const FaultCase& c = GetParam();
    IZPIT_SKIP_SVG_ROW(c.name);
    const SourceBuild build =
        testing::Compile(c.text.Bytes(), QStringLiteral("test.yaml"), testing::TestPictures());
    ASSERT_FALSE(build.faults.empty());
    const QString all = testing::FaultList(build.faults);
    bool found = false;
    // File, line, column and message must all fit the same fault. A right place in one fault and a
    // right message in another do not add up to a match. The file name is the one given to Compile
    // above.
    for (const SourceFault& f : build.faults)
        found = found || (f.file == u"test.yaml" && f.place.line == c.line && f.place.column == c.column &&
                          f.message.contains(c.fragment));
    // Prints the whole list next to the expected place, so a shifted line or column can be read
    // off directly.
    EXPECT_TRUE(found) << "expected " << c.line << ":" << c.column << " " << c.fragment.toStdString()
                       << "\ngot\n"
                       << all.toStdString();
}

// Used with 4 and 41, the counts just outside the allowed range of 5 to 40.
SourceText Questions(int count) {
    SourceText t;
    t.questions = count;
    return t;
}

QString Answers(int count) {
    QStringList a;
    for (int i = 1; i <= count; ++i)
        a << QStringLiteral("о%1").arg(i);
    return QStringLiteral("въпрос: П\n    отговори: [%1]\n    верни: 1\n").arg(a.join(u", "));
}

// A column is found by counting the line's characters. In "    верни: 3" four spaces, five
// letters, a colon and a space come first, so the value is at 12. A missing field is placed at the
// start of its question, 4:5, as it has no place of its own. A raw NUL is reported where it
// stands, at 13, but one made by an escape at the opening quote, at 11. The nested brackets end
// after 3 + 3000 + 3000 characters, so that fault is at 6004, just past them.
INSTANTIATE_TEST_SUITE_P(
    Faults, SourceFaultTest,
    ::testing::Values(
        FaultCase{"NoCorrectAnswer",
                  WithQ1(QStringLiteral("въпрос: П\n    отговори: [да, не]\n    верни: \"\"\n")), 6, 12,
                  QStringLiteral("няма верен отговор")},
        FaultCase{"CorrectAnswerMissingField", WithQ1(QStringLiteral("въпрос: П\n    отговори: [да, не]\n")),
                  4, 5, QStringLiteral("липсва полето „верни“")},
        FaultCase{"CorrectBeyondAnswers",
                  WithQ1(QStringLiteral("въпрос: П\n    отговори: [да, не]\n    верни: 3\n")), 6, 12,
                  QStringLiteral("верен отговор 3 не съществува")},
        FaultCase{"CorrectTwice",
                  WithQ1(QStringLiteral("въпрос: П\n    отговори: [да, не]\n    верни: 1, 1\n")), 6, 12,
                  QStringLiteral("два пъти")},
        FaultCase{"CorrectNotANumber",
                  WithQ1(QStringLiteral("въпрос: П\n    отговори: [да, не]\n    верни: първи\n")), 6, 12,
                  QStringLiteral("цели числа от 1 до 99")},
        FaultCase{"MissingAnswers", WithQ1(QStringLiteral("въпрос: П\n    верни: 1\n")), 4, 5,
                  QStringLiteral("липсва полето „отговори“")},
        FaultCase{"AnswersNotAList", WithQ1(QStringLiteral("въпрос: П\n    отговори: да\n    верни: 1\n")), 5,
                  15, QStringLiteral("очаква се списък")},
        FaultCase{"OneAnswer", WithQ1(Answers(1)), 5, 15,
                  QStringLiteral("има 1 отговора, а може да има от 2 до 6")},
        FaultCase{"SevenAnswers", WithQ1(Answers(7)), 5, 15, QStringLiteral("има 7 отговора")},
        FaultCase{"AnswerCountDiffers", WithQ1(Answers(3)), 7, 5,
                  QStringLiteral("въпрос 2 има 2 отговора, а въпрос 1 има 3")},
        FaultCase{"EmptyAnswer",
                  WithQ1(QStringLiteral("въпрос: П\n    отговори: [да, \"\"]\n    верни: 1\n")), 5, 20,
                  QStringLiteral("празен отговор")},
        FaultCase{"EmptyQuestion",
                  WithQ1(QStringLiteral("въпрос: \"\"\n    отговори: [да, не]\n    верни: 1\n")), 4, 13,
                  QStringLiteral("текстът на въпроса е празен")},
        FaultCase{
            "QuestionOnTwoLines",
            WithQ1(QStringLiteral("въпрос: |\n      ред\n      ред\n    отговори: [да, не]\n    верни: 1\n")),
            4, 13, QStringLiteral("един ред")},
        FaultCase{"UnknownField", WithQ1Extra(QStringLiteral("    тежаст: 2\n")), 7, 5,
                  QStringLiteral("непознато поле „тежаст“")},
        FaultCase{"FieldTwice", WithQ1Extra(QStringLiteral("    верни: 2\n")), 7, 5,
                  QStringLiteral("„верни“ е записано втори път")},
        FaultCase{"NegativeWeight", WithQ1Extra(QStringLiteral("    тежест: -1\n")), 7, 13,
                  QStringLiteral("цяло число от 0 до 1000")},
        FaultCase{"ArgumentWord", WithQ1Extra(QStringLiteral("    аргумент: може\n")), 7, 15,
                  QStringLiteral("„да“ или „не“")},
        FaultCase{"PictureWithPath", WithQ1Extra(QStringLiteral("    картина: ../a.png\n")), 7, 14,
                  QStringLiteral("без път")},
        FaultCase{"PictureOfOtherKind", WithQ1Extra(QStringLiteral("    картина: a.gif\n")), 7, 14,
                  QStringLiteral("PNG, JPEG или SVG")},
        FaultCase{"MissingPicture", WithQ1Extra(QStringLiteral("    картина: A.png\n")), 7, 14,
                  QStringLiteral("няма файл „A.png“")},
        FaultCase{"EmptyPicture", WithQ1Extra(QStringLiteral("    картина: empty.png\n")), 7, 14,
                  QStringLiteral("празен файл")},
        FaultCase{"UnreadablePicture", WithQ1Extra(QStringLiteral("    картина: broken.png\n")), 7, 14,
                  QStringLiteral("не може да се прочете")},
        FaultCase{"UnreadableSvg", WithQ1Extra(QStringLiteral("    картина към обяснението: broken.svg\n")),
                  7, 30, QStringLiteral("не може да се прочете като SVG")},
        FaultCase{"PictureTooLarge", WithQ1Extra(QStringLiteral("    картина: huge.png\n")), 7, 14,
                  QStringLiteral("твърде голяма: 8001 x 2")},
        FaultCase{"SvgOverThePixelLimit", WithQ1Extra(QStringLiteral("    картина: big.svg\n")), 7, 14,
                  QStringLiteral("7000 x 7000 точки са 49 милиона точки, а може най-много 32 милиона")},
        FaultCase{"JpegNamedPng", WithQ1Extra(QStringLiteral("    картина: photo.png\n")), 7, 14,
                  QStringLiteral("„photo.png“ всъщност е JPEG, а името ѝ е на PNG")},
        FaultCase{"NulInAText", Head(QStringLiteral("заглавие: \"Т\0x\"\nкод: A\n")), 1, 13,
                  QStringLiteral("знак с код 0 (NUL)")},
        // The escapes of a quoted text make no NUL that the file itself may not hold.
        FaultCase{"NulByEscapeInAText", Head(QStringLiteral("заглавие: \"Т\\0x\"\nкод: A\n")), 1, 11,
                  QStringLiteral("знак с код 0 (NUL)")},
        FaultCase{"NulByHexEscapeInAnAnswer",
                  WithQ1(QStringLiteral("въпрос: Първи\n    отговори: [да, \"н\\x00е\"]\n    верни: 1\n")), 5,
                  20, QStringLiteral("знак с код 0 (NUL)")},
        FaultCase{"NestedTooDeep",
                  Tail(QStringLiteral("x: ") + QString(3000, u'[') + QString(3000, u']') + u'\n'), 19, 6004,
                  QStringLiteral("твърде много вложени нива")},
        FaultCase{"PictureBeyondQuestion34", LastOf(35, QStringLiteral("    картина: a.png\n")), 109, 14,
                  QStringLiteral("само въпроси от 1 до 34")},
        FaultCase{"FourQuestions", Questions(4), 4, 3,
                  QStringLiteral("тестът има 4 въпроса, а трябва да има от 5 до 40")},
        FaultCase{"FortyOneQuestions", Questions(41), 4, 3, QStringLiteral("тестът има 41 въпроса")},
        FaultCase{"TestIdWithDash", Head(QStringLiteral("заглавие: Т\nкод: QV-TAKE3\n")), 2, 6,
                  QStringLiteral("латински букви, цифри или „_“")},
        FaultCase{"TestIdTooLong", Head(QStringLiteral("заглавие: Т\nкод: ABCDEFGHI\n")), 2, 6,
                  QStringLiteral("от 1 до 8")},
        FaultCase{"MissingTestId", Head(QStringLiteral("заглавие: Т\n\n")), 1, 1,
                  QStringLiteral("липсва полето „код“")},
        FaultCase{"ConfigurationVersionWithSpace", WithHead(QStringLiteral("версия: 1 36\n")), 3, 9,
                  QStringLiteral("„версия“: очакват се от 1 до 10")},
        FaultCase{"MissingTitle", Head(QStringLiteral("код: A\n\n")), 1, 1,
                  QStringLiteral("липсва полето „заглавие“")},
        FaultCase{"EmptyTitle", Head(QStringLiteral("заглавие: \"\"\nкод: A\n")), 1, 11,
                  QStringLiteral("заглавието е празно")},
        FaultCase{"TitleTooLong",
                  Head(QStringLiteral("заглавие: ") + QString(121, u'я') + QStringLiteral("\nкод: A\n")), 1,
                  11, QStringLiteral("дълъг 121 знака, а може да е най-много 120")},
        FaultCase{"ExplanationLineTooLong",
                  WithQ1Extra(QStringLiteral("    обяснение: |\n      кратък\n      ") + QString(2001, u'x') +
                              u'\n'),
                  9, 1, QStringLiteral("редът е дълъг 2001 знака")},
        FaultCase{"ColonInPlainText",
                  WithQ1(QStringLiteral("въпрос: Кое: е вярно?\n    отговори: [да, не]\n    верни: 1\n")), 4,
                  16, QStringLiteral("оградете текста в двойни кавички")},
        FaultCase{"TabIndent", WithQ1Extra(QStringLiteral("\tтежест: 1\n")), 7, 1,
                  QStringLiteral("табулация")},
        FaultCase{"UnclosedBracket",
                  WithQ1(QStringLiteral("въпрос: П\n    отговори: [да, не\n    верни: 1\n")), 6, 10,
                  QStringLiteral("незатворена скоба")},
        FaultCase{"QuestionsNotAList", HeadOnly(QStringLiteral("заглавие: Т\nкод: A\nвъпроси: няма\n")), 3,
                  10, QStringLiteral("списък от въпроси")},
        FaultCase{"BadColour", Tail(QStringLiteral("изглед:\n  фон на полетата: 300 0 0\n")), 20, 20,
                  QStringLiteral("от 0 до 255")},
        FaultCase{"ColourOfTwoNumbers", Tail(QStringLiteral("изглед:\n  фон на полетата: 3 0\n")), 20, 20,
                  QStringLiteral("три числа")},
        FaultCase{"EffectNotAPermutation",
                  Tail(QStringLiteral("ефекти:\n  - описание: Е\n    стъпки: 1 2 3\n")), 21, 13,
                  QStringLiteral("100 стъпки")}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

// The broken byte follows "код: AB", seven characters, so column 8 is expected. Counted in bytes
// it would be 11, because the three Cyrillic letters take two bytes each.
TEST(SourceEncoding, NamesTheFirstByteThatIsNotUtf8) {
    const QByteArray bytes = QByteArray("заглавие: Т\nкод: AB\xff\n");
    const SourceParse parse = ParseTestSource(bytes, QStringLiteral("t.yaml"));
    // Exactly one fault, so a file in a wrong encoding does not also bring a row of follow-up
    // faults. The assertion also guards the access to faults[0] below.
    ASSERT_EQ(parse.faults.size(), 1u);
    EXPECT_EQ(parse.faults[0].place.line, 2);
    EXPECT_EQ(parse.faults[0].place.column, 8);
    EXPECT_TRUE(parse.faults[0].message.contains(u"UTF-8"));
    // A source that is not valid UTF-8 gives no parsed result at all, not a partly filled one.
    EXPECT_FALSE(parse.source);
}

// The result is the byte offset where the first bad sequence begins, or -1 when the text is valid.
TEST(SourceEncoding, FindsBrokenAndOverlongSequences) {
    EXPECT_EQ(FirstInvalidUtf8(QByteArray("abc")), -1);
    // Covers the longer valid forms: these characters take two, three and four bytes.
    EXPECT_EQ(FirstInvalidUtf8(QStringLiteral("я€😀").toUtf8()), -1);
    EXPECT_EQ(FirstInvalidUtf8(QByteArray("a\xd1")), 1);        // cut short
    EXPECT_EQ(FirstInvalidUtf8(QByteArray("ab\xc0\xaf")), 2);   // overlong "/"
    // These three bytes would decode to U+D800, which UTF-8 does not allow although the bit
    // pattern looks regular.
    EXPECT_EQ(FirstInvalidUtf8(QByteArray("\xed\xa0\x80")), 0); // a surrogate
    // A three-byte sequence with its last byte missing. The offset points at its first byte, not
    // at the end of the data where the lack shows.
    EXPECT_EQ(FirstInvalidUtf8(QByteArray("\xe2\x82")), 0);
}

// The form is file:line:column: message, which many editors turn into a link to the place.
TEST(SourceFaultText, HasTheFormEditorsRecognise) {
    EXPECT_EQ((SourceFault{QStringLiteral("test.yaml"), {3, 7}, QStringLiteral("липсва")}).Text(),
              QStringLiteral("test.yaml:3:7: липсва"));
    // A fault with a default place concerns the file as a whole, so the numbers are left out and
    // not printed as zeros.
    EXPECT_EQ((SourceFault{QStringLiteral("test.yaml"), {}, QStringLiteral("празен")}).Text(),
              QStringLiteral("test.yaml: празен"));
}

// Three separate mistakes in one source: a dash in the test id, a correct answer 5 where there are
// only two, and a weight that is not a number. Checking must go on after each, so the writer of a
// test sees them all in one run.
TEST(SourceFaults, AreAllReportedTogether) {
    SourceText t = WithQ1(QStringLiteral("въпрос: П\n    отговори: [да, не]\n    верни: 5\n    тежест: x\n"));
    t.head = QStringLiteral("заглавие: Т\nкод: A-B\n");
    const SourceBuild build = testing::Compile(t.Bytes(), QStringLiteral("t.yaml"), testing::TestPictures());
    // An exact count, so it catches both a fault that hides another and a mistake that is reported
    // twice.
    EXPECT_EQ(build.faults.size(), 3u) << testing::FaultList(build.faults).toStdString();
}

// The parsed source is present when there are no faults and absent otherwise, so a caller can test
// it before use.
TEST(SourceParse, IsWholeOnlyWithoutFaults) {
    const SourceParse good = ParseTestSource(SourceText{}.Bytes(), QStringLiteral("t.yaml"));
    ASSERT_TRUE(good.source);
    EXPECT_EQ(good.source->questions.size(), 5u);
    // Index 1 is question 2, since the vector counts from 0. The fixture writes "верни: 2" there,
    // and answer numbers stay counted from 1 as in the text.
    EXPECT_EQ(good.source->questions[1].correct, std::vector<int>{2});
    // Valid YAML, but a list at the outermost level where named fields are needed. This must give
    // one fault and not one for each missing field.
    const SourceParse bad = ParseTestSource(QByteArray("- a\n- b\n"), QStringLiteral("t.yaml"));
    EXPECT_FALSE(bad.source);
    ASSERT_EQ(bad.faults.size(), 1u);
    EXPECT_EQ(bad.faults[0].place.line, 1);
}

// Where the tool has no SVG renderer (the Windows build), an SVG picture is refused with what to do.
TEST(SourceBuild, WithoutAnSvgRendererSvgPicturesAreRefusedSayingWhatToDo) {
    const SourceText t = WithQ1Extra(QStringLiteral("    картина: b.svg\n"));
    // The empty braces pass a renderer with nothing in it, which imitates a build without SVG
    // support on a system that has it.
    const SourceBuild build =
        CompileTestSource(t.Bytes(), QStringLiteral("t.yaml"), testing::TestPictures(), {});
    ASSERT_EQ(build.faults.size(), 1u) << testing::FaultList(build.faults).toStdString();
    EXPECT_EQ(build.faults[0].place.line, 7);
    EXPECT_TRUE(build.faults[0].message.contains(u"не може да рисува SVG"))
        << build.faults[0].message.toStdString();
    EXPECT_TRUE(build.faults[0].message.contains(u"превърнете картината в PNG"));
    EXPECT_TRUE(build.faults[0].message.contains(u"на Linux"));
    // With the renderer the same source packs, the SVG kept as written and the PNG drawn beside it.
    IZPIT_SKIP_WITHOUT_SVG();
    // Compiles the same bytes again, now with the real renderer, so the renderer is the only thing
    // that differs between the two halves of the test.
    const SourceBuild drawn = testing::Compile(t.Bytes(), QStringLiteral("t.yaml"), testing::TestPictures());
    ASSERT_TRUE(drawn.faults.empty()) << testing::FaultList(drawn.faults).toStdString();
    // Prepared pictures are kept under the name written in the source.
    const PreparedPicture& picture = drawn.prepared.at(u"b.svg"_qs);
    EXPECT_TRUE(picture.drawn);
    EXPECT_TRUE(picture.file.startsWith("<svg"));
    // These are the first four bytes of the PNG signature. The hex escape ends after 89 because P
    // is not a hex digit; a following letter from A to F would be taken into it.
    EXPECT_TRUE(picture.shown.startsWith("\x89PNG"));
    // The size comes from the width and height that b.svg declares.
    EXPECT_EQ(picture.size, QSize(30, 40));
}

// Why a test file cannot be read is said in the fault of the source, on both systems.
TEST(SourceFile, WhyItCannotBeOpenedIsSaid) {
    QTemporaryDir dir;
    // Returns the message of the first fault, or an empty text when there is none. A file that is
    // wrongly accepted then fails the comparison and does not read the front of an empty list.
    const auto fault = [](const QString& path) {
        const SourcePackage package = PackageSourceFile(path, SvgRenderer());
        return package.build.faults.empty() ? QString() : package.build.faults.front().message;
    };
    // The directory is new and empty, so this file surely does not exist.
    EXPECT_EQ(fault(dir.path() + QStringLiteral("/test.yaml")),
              QStringLiteral("файлът не може да се прочете: няма такъв файл"));
    // A directory exists but is no file, so it needs a message of its own.
    EXPECT_EQ(fault(dir.path()), QStringLiteral("това е папка, а не файл на тест"));
    QFile large(dir.path() + QStringLiteral("/large.yaml"));
    ASSERT_TRUE(large.open(QIODevice::WriteOnly));
    // Sets the length without writing the contents. One byte over the limit is the smallest size
    // that must be refused: 4 * 1024 * 1024 + 1 = 4194305, the number in the expected message.
    ASSERT_TRUE(large.resize(sourcelimits::kMaxSourceBytes + 1));
    large.close();
    EXPECT_EQ(fault(large.fileName()),
              QStringLiteral("файлът е твърде голям: 4194305 байта, а тест може да е най-много 4 MB"));
}

// Ties the compiler to the separate content check: what is compiled from the plain default source
// must satisfy its rules as well. If one side changes its layout alone, this test fails.
TEST(SourceBuild, PassesTheContentCheck) {
    const SourceBuild build =
        testing::Compile(SourceText{}.Bytes(), QStringLiteral("t.yaml"), testing::TestPictures());
    ASSERT_TRUE(build.faults.empty());
    // An empty result means the check has nothing to object to.
    EXPECT_TRUE(CheckContent(build.load).isEmpty());
}

} // namespace
} // namespace izpit

namespace izpit {
namespace {

// One check names the faults of the text and of the pictures together.
TEST(SourceFaults, PicturesOfAFaultySourceAreLookedAtToo) {
    SourceText t = WithQ1Extra(QStringLiteral("    картина: missing.png\n    тежест: много\n"));
    const SourceBuild build = testing::Compile(t.Bytes(), QStringLiteral("t.yaml"), testing::TestPictures());
    ASSERT_EQ(build.faults.size(), 2u) << testing::FaultList(build.faults).toStdString();
    EXPECT_EQ(build.faults[0].place.line, 7);
    EXPECT_TRUE(build.faults[0].message.contains(u"missing.png"));
    EXPECT_EQ(build.faults[1].place.line, 8);
}

} // namespace
} // namespace izpit
