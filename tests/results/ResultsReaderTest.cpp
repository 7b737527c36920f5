// Reading results files back: files the program's own writer left after scripted runs, and files that
// depart from that form, each named with its line and what was expected.
#include "results/ResultsReader.h"

#include "common/Cp1251.h"
#include "support/Builders.h"

#include <gtest/gtest.h>

namespace izpit {
namespace {

using test::Harness;
using test::ValidConfig;

// Registers; answers question 1 correctly and question 2 wrongly; leaves through "Изход" when `finish`.
QByteArray ScriptedRun(const QString& settings, const QString& fileName, bool finish = true,
                       const QString& name = QStringLiteral("Иван, Петров")) {
    Harness h;
    h.Load(ValidConfig(settings));
    h.Register(name, QStringLiteral(" 7"), QStringLiteral("10б"));
    // Without the exit the file holds only the start line from registration, as after a run that
    // broke off.
    if (finish) {
        h.AnswerTwoAndExit();
    }
    return h.ResultsBytes(fileName);
}

ResultsRecord ReadOk(const QByteArray& bytes, const QString& name) {
    const ResultsRead read = ReadResultsFile(bytes, name);
    // The message after << is evaluated only when the expectation fails, so the error is looked
    // into only when there is one.
    EXPECT_FALSE(read.error) << read.error->line << ": " << read.error->expected.toStdString();
    // After a failure an empty record is returned, so the caller's checks still run instead of
    // reading an optional that holds nothing.
    return read.record.value_or(ResultsRecord{});
}

struct FormCase {
    const char* name;
    const char* settings;
    // Must be the name the settings lead to, since the scripted run fetches its bytes by it:
    // setting 33 gives the digits, setting 37 the extension.
    const char* file;
    char16_t separator;
};

class FinishedRun : public testing::TestWithParam<FormCase> {};

TEST_P(FinishedRun, ReadsBackWhatTheWriterWrote) {
    const FormCase& c = GetParam();
    const QString file = QString::fromLatin1(c.file);
    const ResultsRecord r = ReadOk(ScriptedRun(QString::fromLatin1(c.settings), file), file);
    EXPECT_EQ(r.kind, ResultsRecord::Kind::Finished);
    EXPECT_EQ(r.separator, QChar(c.separator));
    EXPECT_EQ(r.testId, QStringLiteral("QV_TAKE3"));
    // The test's name takes eight characters, so the work place starts at index 8: 05 in
    // QV_TAKE305.
    EXPECT_EQ(r.workPlace, file.mid(8, 2));
    // The space that replaced the comma stays; the reader cannot know that a comma was typed.
    EXPECT_EQ(r.pupilName, QStringLiteral("Иван  Петров"));
    EXPECT_EQ(r.pupilNumber, QStringLiteral(" 7"));
    EXPECT_EQ(r.pupilClass, QStringLiteral("10б"));
    EXPECT_EQ(r.percent, 20);
    EXPECT_EQ(r.grade, QStringLiteral("Слаб (2.00)"));
    // A second harness, used only for the shipped content: the one that made the file ended with
    // ScriptedRun.
    const test::Harness content;
    // Fatal, because rows are taken by index further down.
    ASSERT_EQ(r.rows.size(), 22u);
    for (const ResultsRow& row : r.rows) {
        SCOPED_TRACE(row.question);
        // The file pads the key with two spaces; the reader gives back the four marks alone.
        EXPECT_EQ(row.key, content.content.Row(tables::Otgowori, 0, row.question).left(4));
        EXPECT_EQ(row.weight, 1.0);
        EXPECT_EQ(row.help, QStringLiteral("00000"));
        EXPECT_FALSE(row.argued);
    }
    EXPECT_EQ(r.rows[0].marks, r.rows[0].key);
    EXPECT_EQ(r.rows[0].validity, 1);
    EXPECT_EQ(r.rows[0].attempts, 1);
    EXPECT_EQ(r.rows[1].marks, QStringLiteral("0100"));
    EXPECT_EQ(r.rows[1].validity, -1);
    // Index 5 is question 6, which the scripted run never reached.
    EXPECT_EQ(r.rows[5].marks, QStringLiteral("0000"));
    EXPECT_EQ(r.rows[5].validity, 0);
    EXPECT_EQ(r.rows[5].attempts, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, FinishedRun,
    testing::Values(FormCase{"Csv", "setting.37 = 1\nsetting.33 = 5\n", "QV_TAKE305.CSV", u','},
                    FormCase{"Tsv", "setting.37 = 3\nsetting.33 = 7\n", "QV_TAKE307.TXT", u'\t'}),
    [](const testing::TestParamInfo<FormCase>& info) { return info.param.name; });

TEST(ResultsReader, ARunCutShortIsAStartedRun) {
    // Work place 12 is written as 012, three characters where work place 5 has two.
    const QString file = QStringLiteral("QV_TAKE3012.CSV");
    const ResultsRecord r =
        ReadOk(ScriptedRun(QStringLiteral("setting.37 = 2\nsetting.33 = 12\n"), file, false), file);
    EXPECT_EQ(r.kind, ResultsRecord::Kind::Started);
    // The start line has 05-12-2026 with the month first, so this is 12 May and not 5 December.
    EXPECT_EQ(r.date, QDate(2026, 5, 12));
    EXPECT_EQ(r.time, QTime(9, 30, 0));
    EXPECT_EQ(r.answerOrder, QStringLiteral("1234"));
    EXPECT_EQ(r.testId, QStringLiteral("QV_TAKE3"));
    EXPECT_EQ(r.workPlace, QStringLiteral("012"));
    EXPECT_TRUE(r.rows.empty());
}

TEST(ResultsReader, ShuffledAnswersComeBackInContentOrder) {
    Harness h;
    h.Load(ValidConfig(QStringLiteral("setting.37 = 1\nsetting.2 = 1\n")));
    // Scripted draws make the shuffle the same on each run; they must be set before Register.
    h.platform.random.values = {0.9f, 0.1f, 0.6f, 0.3f, 0.8f};
    h.Register();
    const QString order = h.W().run.AnswerOrder;
    h.AnswerCorrectly();
    h.platform.messages.replies = {Reply::Yes};
    h.W().mnuKrajtest_Click();
    // If the draw left the answers in their order, the checks below would pass without showing
    // anything about reordering.
    ASSERT_NE(order, QStringLiteral("1234")) << "the draw left the answers in order";
    const ResultsRecord r =
        ReadOk(h.ResultsBytes(QStringLiteral("QV_TAKE300.CSV")), QStringLiteral("QV_TAKE300.CSV"));
    ASSERT_FALSE(r.rows.empty());
    // The pupil marked the shuffled answers on screen, yet the marks read back equal the key in
    // content order.
    EXPECT_EQ(r.rows[0].marks, h.content.Row(tables::Otgowori, 0, 1).left(4));
    EXPECT_EQ(r.rows[0].validity, 1);
}

TEST(ResultsReader, GuardedTextsAndArgumentsAreReadAsTyped) {
    Harness h;
    h.Load(ValidConfig(QStringLiteral("setting.37 = 1\nsetting.21 = 1\n")));
    h.Register(QStringLiteral("=HYPERLINK(\"http://x\")"), QStringLiteral("+7"), QStringLiteral("@10"));
    h.AnswerCorrectly();
    // The comma in the second line must survive: arguments stand on lines of their own and are not
    // split into fields.
    h.W().Text_otg(7).text = QStringLiteral("-2 е по-малко\r\nвтори ред, с запетая\r\n=SUM(A1)");
    h.platform.messages.replies = {Reply::Yes};
    h.W().mnuKrajtest_Click();
    const ResultsRecord r =
        ReadOk(h.ResultsBytes(QStringLiteral("QV_TAKE300.CSV")), QStringLiteral("QV_TAKE300.CSV"));
    // The apostrophe the writer put in front of name, number and class is taken off again.
    EXPECT_EQ(r.pupilName, QStringLiteral("=HYPERLINK(\"http://x\")"));
    EXPECT_EQ(r.pupilNumber, QStringLiteral("+7"));
    EXPECT_EQ(r.pupilClass, QStringLiteral("@10"));
    ASSERT_EQ(r.rows.size(), 22u);
    EXPECT_TRUE(r.rows[0].argued);
    // The three lines come back joined with CR and LF, without the apostrophes the first and third
    // have in the file.
    EXPECT_EQ(r.rows[0].argument, QStringLiteral("-2 е по-малко\r\nвтори ред, с запетая\r\n=SUM(A1)"));
    EXPECT_TRUE(r.rows[1].argued);
    // Question 2 was never argued, but its untouched question mark is in the file and reads back
    // as an argument.
    EXPECT_EQ(r.rows[1].argument, QStringLiteral("?"));
}

TEST(ResultsReader, NamesOfFiles) {
    EXPECT_EQ(WorkPlaceOf(QStringLiteral("QV_TAKE305"), QStringLiteral("QV_TAKE3")), QStringLiteral("05"));
    EXPECT_EQ(WorkPlaceOf(QStringLiteral("QV_TAKE3-3"), QStringLiteral("QV_TAKE3")), QStringLiteral("-3"));
    EXPECT_EQ(WorkPlaceOf(QStringLiteral("QV_TAKE300"), QStringLiteral("QV_TAKE3")), QStringLiteral("00"));
    // Work place 5 is written 05 and 12 is written 012, so 005 matches no work place and the
    // result is empty.
    EXPECT_EQ(WorkPlaceOf(QStringLiteral("QV_TAKE3005"), QStringLiteral("QV_TAKE3")), QString());
    EXPECT_EQ(WorkPlaceOf(QStringLiteral("class 5a copy"), QStringLiteral("QV_TAKE3")), QString());
    // Here the test's name is not known beforehand: the split falls before the 0, so the digit 3
    // stays with the name. A name without such an ending is returned whole with an empty work
    // place.
    EXPECT_EQ(SplitResultsName(QStringLiteral("QV_TAKE305")),
              std::make_pair(QStringLiteral("QV_TAKE3"), QStringLiteral("05")));
    EXPECT_EQ(SplitResultsName(QStringLiteral("T1012")),
              std::make_pair(QStringLiteral("T1"), QStringLiteral("012")));
    EXPECT_EQ(SplitResultsName(QStringLiteral("NOTES")), std::make_pair(QStringLiteral("NOTES"), QString()));
    EXPECT_EQ(UnguardFormula(QStringLiteral("'=1")), QStringLiteral("=1"));
    // The apostrophe goes only when a formula character follows; before a letter or on its own it
    // is part of what was typed.
    EXPECT_EQ(UnguardFormula(QStringLiteral("'a")), QStringLiteral("'a"));
    EXPECT_EQ(UnguardFormula(QStringLiteral("'")), QStringLiteral("'"));
}

// A finished run's file, changed by `spoil`, must be refused at `line` with `expected` in the words.
struct MalformedCase {
    const char* name;
    // Takes the bytes by value, so a case may change them without touching the good file the other
    // cases share.
    std::function<QByteArray(QByteArray)> spoil;
    // Counted from 1; 0 means the fault concerns the file as a whole, such as an empty file or a
    // wrong extension.
    int line;
    const char* expected;
    // Last and with a default, so that only the case about the file's name has to give one.
    const char* file = "QV_TAKE300.CSV";
};

QByteArray ReplaceLine(const QByteArray& bytes, int line, const QByteArray& with) {
    // Splitting at LF leaves the CR at the end of each piece. The new line therefore gets its CR
    // back, and the join restores the LF.
    QList<QByteArray> lines = bytes.split('\n');
    lines[line - 1] = with + "\r";
    return lines.join('\n');
}

class MalformedFile : public testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedFile, IsNamedWithItsLineAndWhatWasExpected) {
    const MalformedCase& c = GetParam();
    // Static, so the scripted run is made once and each case in the same process spoils its own
    // copy.
    static const QByteArray good =
        ScriptedRun(QStringLiteral("setting.37 = 1\n"), QStringLiteral("QV_TAKE300.CSV"));
    // The unspoiled file must read without an error, or the fault found below might not come from
    // the spoiling.
    ASSERT_FALSE(ReadResultsFile(good, QStringLiteral("QV_TAKE300.CSV")).error);
    const ResultsRead read = ReadResultsFile(c.spoil(good), QString::fromLatin1(c.file));
    ASSERT_TRUE(read.error) << "read without a fault";
    // A refused file gives an error and no record, not a partly filled one.
    EXPECT_FALSE(read.record);
    EXPECT_EQ(read.error->line, c.line);
    EXPECT_TRUE(read.error->expected.contains(QString::fromUtf8(c.expected)))
        << read.error->expected.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedFile,
    testing::Values(
        MalformedCase{"CutLine", [](QByteArray b) { return b.left(b.size() - 30); }, 23, "прекъснат"},
        MalformedCase{"Empty", [](QByteArray) { return QByteArray(); }, 0, "празен"},
        MalformedCase{"MissingField",
                      [](QByteArray b) {
                          // One of the number fields near the end is left out, which leaves 10
                          // fields.
                          return ReplaceLine(b, 4,
                                             "QV_TAKE3,10б, 7,Иван Петров, 3,0000  , 0_0010  , 1, 0,_00000");
                      },
                      4, "11 полета"},
        MalformedCase{
            "ExtraField",
            [](QByteArray b) {
                // A comma inside the name splits it in two and makes 12 fields.
                return ReplaceLine(
                    b, 4,
                    EncodeCp1251(QStringLiteral(
                        "QV_TAKE3,10б, 7,Иван  Петров,Иванов, 3,0000  , 0_0010  , 1, 0, 0,_00000")));
            },
            4, "11 полета"},
        MalformedCase{"Utf8", [](QByteArray b) { return DecodeCp1251(b).toUtf8(); }, 0, "UTF-8"},
        MalformedCase{"AnotherTestsRow",
                      [](QByteArray b) {
                          // The row has the right number of fields; only the test's name at its
                          // start differs from that of the file.
                          return ReplaceLine(b, 5, "MATH7,10b, 7,Ivan, 4,0000  , 0_0010  , 1, 0, 0,_00000");
                      },
                      5, "QV_TAKE3"},
        MalformedCase{"QuestionOutOfOrder",
                      [](QByteArray b) {
                          return ReplaceLine(
                              b, 4,
                              EncodeCp1251(QStringLiteral(
                                  "QV_TAKE3,10б, 7,Иван  Петров, 9,0000  , 0_0010  , 1, 0, 0,_00000")));
                      },
                      4, "въпрос 3"},
        MalformedCase{"ValidityAgainstMarks",
                      [](QByteArray b) {
                          // The marks equal the key, which calls for validity 1, but the row says
                          // -1.
                          return ReplaceLine(
                              b, 4,
                              EncodeCp1251(QStringLiteral(
                                  "QV_TAKE3,10б, 7,Иван  Петров, 3,0010  ,-1_0010  , 1, 0, 0,_00000")));
                      },
                      4, "валидност 1"},
        MalformedCase{"AnotherPupil",
                      [](QByteArray b) {
                          // Each row repeats the pupil, and this name differs from that in the
                          // rows before it.
                          return ReplaceLine(
                              b, 4,
                              EncodeCp1251(QStringLiteral(
                                  "QV_TAKE3,10б, 7,Мария, 3,0000  , 0_0010  , 1, 0, 0,_00000")));
                      },
                      4, "същия ученик"},
        MalformedCase{"HelpFlags",
                      [](QByteArray b) {
                          // The help field has four digits after the underscore instead of five.
                          return ReplaceLine(
                              b, 4,
                              EncodeCp1251(QStringLiteral(
                                  "QV_TAKE3,10б, 7,Иван  Петров, 3,0000  , 0_0010  , 1, 0, 0,_0003")));
                      },
                      4, "поле 11"},
        MalformedCase{"PercentTitle", [](QByteArray b) { return b.mid(1); }, 1, "поле 1"},
        MalformedCase{"PercentTooLarge",
                      [](QByteArray b) { return b.replace(" 20%,", " " + QByteArray(130, '7') + "%,"); }, 1,
                      "поле 2"},
        MalformedCase{"TabsInACsvName", [](QByteArray b) { return b.replace(',', '\t'); }, 1, "запетая"},
        MalformedCase{"NotAResultsName", [](QByteArray b) { return b; }, 0, ".TXT", "QV_TAKE300.XLS"},
        MalformedCase{"StartLineThenMore",
                      [](QByteArray) {
                          // The start line is a complete file by itself, so the fault is the
                          // second line, not the first.
                          return EncodeCp1251(
                              QStringLiteral("Име на теста,клас,№ в клас,Име презиме фамилия,, Дата "
                                             ",05-12-2026, Час ,09:30:00, Вид пермутация ,1234, "
                                             "Допълнителни \r\nmore\r\n"));
                      },
                      2, "край на файла"},
        MalformedCase{"StartLineDate",
                      [](QByteArray) {
                          // With the month first, 13 is no month and 45 no day. The date is field
                          // 7 because the empty field between the two commas is counted too.
                          return EncodeCp1251(
                              QStringLiteral("Име на теста,клас,№ в клас,Име презиме фамилия,, Дата "
                                             ",13-45-2026, Час ,09:30:00, Вид пермутация ,1234, "
                                             "Допълнителни \r\n"));
                      },
                      1, "поле 7"}),
    [](const testing::TestParamInfo<MalformedCase>& info) { return info.param.name; });

} // namespace
} // namespace izpit
