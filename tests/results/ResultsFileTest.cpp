// The results file: its exact bytes, its name, and that no pupil's results are lost or half-written.
#include "results/ResultsFile.h"
#include "common/Cp1251.h"
#include "results/ResultsReader.h"
#include "support/Builders.h"
#include "support/CaseName.h"

#include <QDir>
#include <deque>
#include <gtest/gtest.h>

namespace izpit {
namespace {

using test::Harness;
using test::ValidConfig;

// Plays whole test sessions on a Harness with a scripted platform and compares the results file
// byte for byte or reads it back. Load takes the settings, Register writes a start line, and a
// confirmed exit replaces that line with the results. Replies to the message boxes are queued
// before the click that shows them, and write or delete failures are set just before the step they
// should hit. The expected text is built as Unicode lines and encoded to the code page with
// Windows line ends.
QByteArray Lines(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& l : lines)
        bytes += EncodeCp1251(l) + "\r\n";
    return bytes;
}

// Registers, answers question 1 correctly and question 2 wrongly, and leaves through "Изход".
void KnownRun(Harness& h, const QString& settings) {
    h.Load(ValidConfig(settings));
    // The comma in the name and the space before the number are deliberate: the first must come
    // out as a space, the second must survive.
    h.Register(QStringLiteral("Иван, Петров"), QStringLiteral(" 7"), QStringLiteral("10б"));
    h.AnswerTwoAndExit();
    // A failed ASSERT leaves only this helper; the calling test still goes on to its own checks.
    ASSERT_TRUE(h.W().Ended());
}

// Gives one heading line and 22 question rows, not yet encoded, so the same expectation serves
// both separators.
QStringList ExpectedResults(const Harness& h, const QString& sep) {
    QStringList lines{QStringList{"% успеваемост: ", " 20%", "Словесна оценка ", "Слаб (2.00)", " Въпрос ",
                                  " Отговор ", " Валидност ", "Тежест ", " Секунди ", "Опити", " указания"}
                          .join(sep)};
    for (int q = 1; q <= 22; ++q) {
        // The key is the first four characters of the question's answer row, padded with two
        // spaces like the marks.
        const QString key = h.content.Row(tables::Otgowori, 0, q).left(4) + QStringLiteral("  ");
        // These defaults describe a question never answered, which here means questions 3 to 22.
        QString marks = QStringLiteral("0000  ");
        QString validity = QStringLiteral(" 0");
        QString attempts = QStringLiteral(" 0");
        if (q == 1) {
            marks = key;
            validity = QStringLiteral(" 1");
            attempts = QStringLiteral(" 1");
        } else if (q == 2) {
            // A wrong answer has validity -1, not 0, which is kept for unanswered questions. The
            // validity column joins it to the right key, so a key of "1000  " would give "-1_1000
            // ".
            marks = QStringLiteral("0100  ");
            validity = QStringLiteral("-1");
            attempts = QStringLiteral(" 1");
        }
        // The name has two spaces because the comma became one beside the space already there.
        lines << QStringList{"QV_TAKE3",
                             "10б",
                             " 7",
                             "Иван  Петров",
                             " " + QString::number(q),
                             marks,
                             validity + "_" + key,
                             " 1",
                             " 0",
                             attempts,
                             "_00000"}
                     .join(sep);
    }
    return lines;
}

// Setting 37 as 1 gives a comma-separated .CSV file, and setting 33 as 5 gives the ending 05 after
// QV_TAKE3.
TEST(ResultsFile, StartLineAtRegistration) {
    Harness h;
    h.Load(ValidConfig(QStringLiteral("setting.37 = 1\nsetting.33 = 5\n")));
    // An older file under the same name shows that registration replaces the content and does not
    // append to it.
    h.platform.WriteTestFile(QStringLiteral("QV_TAKE305.CSV"), "the previous pupil");
    h.Register(QStringLiteral("Иван, Петров"), QStringLiteral(" 7"), QStringLiteral("10б"));
    EXPECT_EQ(h.ResultsBytes(QStringLiteral("QV_TAKE305.CSV")),
              Lines({QStringLiteral(
                  "Име на теста,клас,№ в клас,Име презиме фамилия,, Дата ,05-12-2026, Час ,09:30:00, "
                  "Вид пермутация ,1234, Допълнителни ")}));
    // The window shows the name with its comma already replaced, the same text the file gets.
    EXPECT_EQ(h.W().Text_Dru(0).text, QStringLiteral("Иван  Петров"));
}

TEST(ResultsFile, KnownRunAsCsv) {
    Harness h;
    KnownRun(h, QStringLiteral("setting.37 = 1\nsetting.33 = 5\n"));
    EXPECT_EQ(h.ResultsBytes(QStringLiteral("QV_TAKE305.CSV")),
              Lines(ExpectedResults(h, QStringLiteral(","))));
    // The marker must be gone after a confirmed exit.
    EXPECT_FALSE(h.platform.TestFileExists(QStringLiteral("QV_TAKE3.0AS")));
}

TEST(ResultsFile, KnownRunAsTabSeparatedText) {
    Harness h;
    // Setting 37 as 3 changes the separator to a tab and the extension to .TXT; the comma in the
    // name still becomes a space.
    KnownRun(h, QStringLiteral("setting.37 = 3\nsetting.33 = 7\n"));
    EXPECT_EQ(h.ResultsBytes(QStringLiteral("QV_TAKE307.TXT")),
              Lines(ExpectedResults(h, QStringLiteral("\t"))));
}

TEST(ResultsFile, WrittenWhileContentQuestionOneIsOnScreen) {
    // A registered pupil still on content question 1 has results.
    Harness h;
    h.Load(ValidConfig(QStringLiteral("setting.37 = 1\n")));
    h.Register();
    // Makes sure the pupil really is on content question 1, the case this test is about.
    ASSERT_EQ(h.W().run.Counter(Current), 1);
    h.platform.messages.replies = {Reply::Yes};
    h.W().mnuKrajtest_Click();
    const QByteArray bytes = h.ResultsBytes(QStringLiteral("QV_TAKE300.CSV"));
    EXPECT_TRUE(bytes.startsWith(EncodeCp1251(QStringLiteral("% успеваемост: , 0%,"))));
    // One heading and 22 question rows, each closed by its own line end, make 23.
    EXPECT_EQ(bytes.count("\r\n"), 23);
}

TEST(ResultsFile, NothingBeforeRegistrationOrOffAFixedDisk) {
    // This session never calls Register, so the exit has no pupil to write about and must create
    // no file.
    Harness before;
    before.Load(ValidConfig(QStringLiteral("setting.37 = 1\n")));
    before.platform.messages.replies = {Reply::Yes};
    before.W().mnuKrajtest_Click();
    EXPECT_FALSE(before.platform.TestFileExists(QStringLiteral("QV_TAKE300.CSV")));

    Harness stick(DriveType::Removable);
    stick.Load(ValidConfig(QStringLiteral("setting.37 = 1\n")));
    // The older content must outlive both registration and exit, so neither the start line nor the
    // results may be written on a removable disk.
    stick.platform.WriteTestFile(QStringLiteral("QV_TAKE300.CSV"), "kept");
    stick.Register();
    stick.platform.messages.replies = {Reply::Yes};
    stick.W().mnuKrajtest_Click();
    EXPECT_EQ(stick.ResultsBytes(QStringLiteral("QV_TAKE300.CSV")), QByteArray("kept"));
}

TEST(ResultsFile, TypedTextsNeverBecomeFormulas) {
    Harness h;
    h.Load(ValidConfig(QStringLiteral("setting.37 = 1\nsetting.21 = 1\n")));
    h.Register(QStringLiteral("=HYPERLINK(\"http://x\")"), QStringLiteral("+7"), QStringLiteral("@10"));
    h.AnswerCorrectly();
    // Only the first and third lines begin with a character that starts a formula, so the middle
    // one must come out unchanged.
    h.W().Text_otg(7).text = QStringLiteral("-2 е по-малко\r\nвтори ред\r\n=SUM(A1)");
    h.platform.messages.replies = {Reply::Yes};
    h.W().mnuKrajtest_Click();
    const QString text = DecodeCp1251(h.ResultsBytes(QStringLiteral("QV_TAKE300.CSV")));
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 5);
    // An apostrophe goes in front of each field beginning with @, + or =, so a spreadsheet takes
    // it as text.
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("QV_TAKE3,'@10,'+7,'=HYPERLINK(\"http://x\"), 1,")))
        << lines[1].toStdString();
    // The typed argument follows the row of its question, and its lines are guarded one by one: a
    // guard on the whole text would miss the third line.
    EXPECT_EQ(lines[2], QStringLiteral("'-2 е по-малко"));
    EXPECT_EQ(lines[3], QStringLiteral("втори ред"));
    EXPECT_EQ(lines[4], QStringLiteral("'=SUM(A1)"));
    EXPECT_EQ(lines[6], QStringLiteral("?")); // question 2 was never argued: its shipped text
}

// The settings choose the separator, and file is the name that choice must lead to.
struct PupilFieldCase {
    const char* name;
    const char* settings;
    const char* file;
};

class PupilFieldTest : public ::testing::TestWithParam<PupilFieldCase> {};

// A tab or a line end pasted into the name, the number or the class becomes a space, as a comma does: the
// pupil's rows stay whole and the file reads back.
TEST_P(PupilFieldTest, TabsAndLineEndsBecomeSpaces) {
    const PupilFieldCase& c = GetParam();
    Harness h;
    h.Load(ValidConfig(QString::fromLatin1(c.settings)));
    // Replacement goes character by character: the tab gives one space, the carriage return and
    // line feed give two. The escape character in the class becomes a space as well.
    h.Register(QStringLiteral("Иван\tПетров\r\nИванов"), QStringLiteral(" 7\n"),
               QStringLiteral("10\x1b"
                              "б"));
    h.AnswerTwoAndExit();
    ASSERT_TRUE(h.W().Ended());
    const QString file = QString::fromLatin1(c.file);
    // Reading the file back proves more than comparing bytes: a stray tab or line end would shift
    // the columns or split a row.
    const ResultsRead read = ReadResultsFile(h.ResultsBytes(file), file);
    ASSERT_FALSE(read.error) << read.error->line << ": " << read.error->expected.toStdString();
    // The record is optional, so its presence is checked before the lines below look into it.
    ASSERT_TRUE(read.record);
    EXPECT_EQ(read.record->pupilName, QStringLiteral("Иван Петров  Иванов"));
    EXPECT_EQ(read.record->pupilNumber, QStringLiteral(" 7 "));
    EXPECT_EQ(read.record->pupilClass, QStringLiteral("10 б"));
    EXPECT_EQ(read.record->rows.size(), 22u);
}

// Both separators are needed, since a tab left in the name would break a column only in the
// tab-separated file.
INSTANTIATE_TEST_SUITE_P(
    Cases, PupilFieldTest,
    ::testing::Values(PupilFieldCase{"comma_separated", "setting.37 = 1\n", "QV_TAKE300.CSV"},
                      PupilFieldCase{"tab_separated", "setting.37 = 3\n", "QV_TAKE300.TXT"}),
    test::CaseName);

TEST(ResultsFile, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    Harness h;
    h.Load(ValidConfig(QStringLiteral("setting.37 = 1\n")));
    h.Register(QStringLiteral("Zoë 李"));
    h.platform.messages.replies = {Reply::Yes};
    h.W().mnuKrajtest_Click();
    // "ë" is not in the code page, "李" neither: one "?" each.
    EXPECT_TRUE(h.ResultsBytes(QStringLiteral("QV_TAKE300.CSV")).contains(QByteArray(",Zo? ?, 1,")));
}

TEST(ResultsFile, AFailedWriteIsReportedAndCanBeRetried) {
    Harness h;
    h.Load(ValidConfig(QStringLiteral("setting.37 = 1\n")));
    h.Register();
    const QByteArray startLine = h.ResultsBytes(QStringLiteral("QV_TAKE300.CSV"));
    // Set after registration, so the start line is written normally and only the first try at the
    // results fails.
    h.platform.files.writeFailures = 1;
    h.platform.messages.replies = {Reply::Yes, Reply::Yes}; // exit, then try again
    h.W().mnuKrajtest_Click();
    ASSERT_TRUE(h.W().Ended());
    // The successful retry shows no further box, so the last one shown is the failure report.
    const test::ShownBox& report = h.platform.messages.shown.back();
    EXPECT_TRUE(
        report.text.contains(QDir::toNativeSeparators(h.platform.TestPath(QStringLiteral("QV_TAKE300.CSV")))))
        << report.text.toStdString();
    EXPECT_TRUE(report.text.contains(QStringLiteral("На диска няма свободно място.")));
    EXPECT_EQ(report.flags, 20);
    // The retry must have replaced the start line, not left it there.
    EXPECT_NE(h.ResultsBytes(QStringLiteral("QV_TAKE300.CSV")), startLine);
    EXPECT_TRUE(h.ResultsBytes(QStringLiteral("QV_TAKE300.CSV"))
                    .startsWith(EncodeCp1251(QStringLiteral("% успеваемост: "))));
}

TEST(ResultsFile, AGivenUpWriteLeavesTheStartLineWhole) {
    Harness h;
    h.Load(ValidConfig(QStringLiteral("setting.37 = 1\n")));
    h.Register();
    const QByteArray startLine = h.ResultsBytes(QStringLiteral("QV_TAKE300.CSV"));
    // Without this, a start line that was never written would compare equal to a missing file at
    // the end.
    ASSERT_FALSE(startLine.isEmpty());
    // Far more failures than tries, so only the answer No ends the retrying.
    h.platform.files.writeFailures = 100;
    h.platform.messages.replies = {Reply::Yes, Reply::Yes, Reply::No};
    h.W().mnuKrajtest_Click();
    EXPECT_TRUE(h.W().Ended());
    EXPECT_EQ(h.platform.files.writeAttempts, 1 + 2); // the start line, then two tries of the results
    // A failed write must not cut the existing file short: the start line is still there, byte for
    // byte.
    EXPECT_EQ(h.ResultsBytes(QStringLiteral("QV_TAKE300.CSV")), startLine);
}

TEST(ResultsFile, AStartLineThatCannotBeWrittenLeavesThePreviousFileWhole) {
    Harness h;
    h.Load(ValidConfig(QStringLiteral("setting.37 = 1\n")));
    h.platform.WriteTestFile(QStringLiteral("QV_TAKE300.CSV"), "the previous pupil");
    // Set before registration, so here it is the start line that fails. The single failure would
    // let a retry succeed, but the reply No declines it.
    h.platform.files.writeFailures = 1;
    h.platform.messages.replies = {Reply::No};
    h.Register();
    ASSERT_FALSE(h.platform.messages.shown.empty());
    EXPECT_TRUE(h.platform.messages.shown.back().text.startsWith(
        QStringLiteral("Резултатите не могат да бъдат записани във файла")));
    EXPECT_EQ(h.ResultsBytes(QStringLiteral("QV_TAKE300.CSV")), QByteArray("the previous pupil"));
}

// A folder made where the results file goes after the start: the box says a folder is in the way and
// that it must go, not that a program holds the file or the disk is full; once it is gone, "Да" saves.
TEST(ResultsFile, AFolderInTheWayIsSaidForWhatItIs) {
    Harness h;
    h.Load(ValidConfig(QStringLiteral("setting.37 = 1\n")));
    h.Register();
    const QString results = h.platform.TestPath(QStringLiteral("QV_TAKE300.CSV"));
    // Registration has already made the file, and a folder cannot be created while a file has its
    // name.
    ASSERT_TRUE(QFile::remove(results));
    ASSERT_TRUE(QDir().mkdir(results));
    h.platform.messages.replies = {Reply::Yes, Reply::Yes}; // "Изход", then "try again"
    // Runs as a box is shown, before its reply takes effect. The exit question does not mention a
    // folder, so the folder stays for the first try and is gone for the second.
    h.platform.messages.onShow = [&](const test::ShownBox& box) {
        if (box.text.contains(QStringLiteral("има папка"))) QDir().rmdir(results);
    };
    h.W().mnuKrajtest_Click();
    ASSERT_TRUE(h.W().Ended());
    // The exit question and one report: a third box would mean the retry failed too.
    ASSERT_EQ(h.platform.messages.shown.size(), 2u) << h.platform.messages.shown.back().text.toStdString();
    const QString report = h.platform.messages.shown[1].text;
    EXPECT_TRUE(
        report.startsWith(QStringLiteral("Резултатите не могат да бъдат записани: на мястото на файла\r\n") +
                          QDir::toNativeSeparators(results) + QStringLiteral("\r\nима папка.")))
        << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("Премахнете папката оттам или я преименувайте")))
        << report.toStdString();
    EXPECT_FALSE(report.contains(QStringLiteral("Затворете програмата"))) << report.toStdString();
    EXPECT_TRUE(QFileInfo(results).isFile());
}

// A confirmed exit deletes the marker; when it cannot, the deletion is tried again with the results
// and the box says which file stays and that it must go before the next start.
struct MarkerCase {
    const char* name;
    // How many deletions of the marker fail before one succeeds; 100 stands for a marker that
    // cannot be deleted during the test.
    int deleteFailures;
    int writeFailures;
    std::deque<Reply> replies; // after the confirmation of "Изход"
    bool markerLeft;
    int boxes; // after the confirmation
};

class MarkerDeleteTest : public ::testing::TestWithParam<MarkerCase> {};

TEST_P(MarkerDeleteTest, IsRetriedWithTheResults) {
    const MarkerCase& c = GetParam();
    Harness h;
    h.Load(ValidConfig(QStringLiteral("setting.37 = 1\n")));
    h.Register();
    // Limits the failures to the marker, so other deletions in the session work as usual.
    h.platform.files.deleteFailing = QStringLiteral("QV_TAKE3.0AS");
    h.platform.files.deleteFailures = c.deleteFailures;
    h.platform.files.writeFailures = c.writeFailures;
    h.platform.messages.replies = c.replies;
    // The case lists only the replies to the failure boxes, so the Yes that confirms the exit is
    // put in front of them.
    h.platform.messages.replies.push_front(Reply::Yes);
    h.W().mnuKrajtest_Click();
    ASSERT_TRUE(h.W().Ended());
    ASSERT_EQ(h.platform.messages.shown.size(), size_t(1 + c.boxes));
    // Starts at 1 to skip the exit question; every later box must name the marker, give the reason
    // and tell what to do.
    for (size_t i = 1; i < h.platform.messages.shown.size(); ++i) {
        const QString& text = h.platform.messages.shown[i].text;
        EXPECT_TRUE(
            text.contains(QDir::toNativeSeparators(h.platform.TestPath(QStringLiteral("QV_TAKE3.0AS")))))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Дискът е само за четене.")));
        EXPECT_TRUE(text.contains(QStringLiteral("трябва да бъде изтрит, преди тестът да бъде стартиран")));
        EXPECT_EQ(h.platform.messages.shown[i].flags, 20);
    }
    EXPECT_EQ(h.platform.TestFileExists(QStringLiteral("QV_TAKE3.0AS")), c.markerLeft);
    // The results are saved in every case, even when the marker has to stay.
    EXPECT_TRUE(h.ResultsBytes(QStringLiteral("QV_TAKE300.CSV"))
                    .startsWith(EncodeCp1251(QStringLiteral("% успеваемост: "))));
}

// In given_up the first deletion fails, Yes tries again, the second fails and No stops: two boxes,
// marker left. In with_a_failed_write the deletion and the write both fail once, yet a single box
// reports them and one Yes repeats both.
INSTANTIATE_TEST_SUITE_P(Cases, MarkerDeleteTest,
                         ::testing::Values(MarkerCase{"deleted_on_the_retry", 1, 0, {Reply::Yes}, false, 1},
                                           MarkerCase{"given_up", 100, 0, {Reply::Yes, Reply::No}, true, 2},
                                           MarkerCase{"with_a_failed_write", 1, 1, {Reply::Yes}, false, 1}),
                         test::CaseName);

TEST(ResultsFile, ReadOnlyOldFileIsReplaced) {
    Harness h;
    h.Load(ValidConfig(QStringLiteral("setting.37 = 1\n")));
    const QString old = h.platform.WriteTestFile(QStringLiteral("QV_TAKE300.CSV"), "old");
    // Leaves the owner only the right to read, so writing over the old file needs that protection
    // lifted or the file replaced.
    QFile::setPermissions(old, QFileDevice::ReadOwner);
    h.Register();
    EXPECT_TRUE(h.ResultsBytes(QStringLiteral("QV_TAKE300.CSV"))
                    .startsWith(EncodeCp1251(QStringLiteral("Име на теста"))));
}

TEST(ResultsFile, Helpers) {
    // Each comma becomes exactly one space, so two in a row give two and the length stays the
    // same.
    EXPECT_EQ(StripCommas(QStringLiteral("a,b,,c")), QStringLiteral("a b  c"));
    EXPECT_EQ(GuardFormula(QStringLiteral("-")), QStringLiteral("'-"));
    // Only the very first character counts: a space before the equals sign already keeps the text
    // from being a formula, so it stays as it is.
    EXPECT_EQ(GuardFormula(QStringLiteral(" =x")), QStringLiteral(" =x"));
    EXPECT_EQ(GuardFormula(QString()), QString());
    // Together with the sessions above, this shows that settings 1 and 2 give a comma and 3 and 4
    // a tab.
    EXPECT_EQ(Separator(2), u',');
    EXPECT_EQ(Separator(4), u'\t');
}

} // namespace
} // namespace izpit
