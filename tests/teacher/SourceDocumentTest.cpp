// The test a teacher edits in the window, without a window: operations, undo, the check by field,
// opening and saving the files izpit-pack reads, and the preview's program and configuration.
#include "teacher/SourceDocument.h"
#include "config/ConfigurationFile.h"
#include "platform/FileLimits.h"
#include "support/CaseName.h"
#include "support/OutsideFiles.h"
#include "teacher/Preview.h"
#include "testsource/ProgramContent.h"
#include "testsource/SourceKeys.h"
#include "testsource/SourcePackage.h"
#include "testsource/SourceParser.h"
#include "testsource/SvgPicture.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace izpit {
namespace {

// Edits a document through its operations and checks the model, the fault list, the undo history
// and the files it writes. Most tests start from FillFive, which gives a test without faults, then
// change one thing and look for its effect through HasFault or Source. Operations and fault fields
// count questions and answers from 1, while Source().questions is indexed from 0. The later tests
// save and reopen documents, prepare a preview drive from one and try to open paths of various
// kinds. Pictures are drawn here as real PNG bytes, and different sizes give different contents.
QByteArray Png(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return buffer.data();
}

// A whole test of five questions, typed in through the document's operations.
void FillFive(SourceDocument& d) {
    d.SetTestField(keys::Title, QStringLiteral("Тест по физика"));
    d.SetTestField(keys::TestId, QStringLiteral("FIZ_7"));
    for (int q = 1; q <= 5; ++q) {
        if (q > 1) {
            // A new document already holds question 1, so only questions 2 to 5 are added, each
            // time passing the number of the last one. A failed ASSERT leaves only this helper and
            // the calling test goes on.
            ASSERT_TRUE(d.AddQuestion(q - 1));
        }
        d.SetAnswerCount(q, 3);
        d.SetQuestionField(q, keys::Question, QStringLiteral("Въпрос %1?").arg(q));
        for (int a = 1; a <= 3; ++a)
            d.SetAnswer(q, a, QStringLiteral("отговор %1").arg(a));
        // Answer 2 is the only one marked correct, so clearing that mark later leaves the question
        // with no correct answer.
        d.SetCorrect(q, 2, true);
    }
}

// The field must match exactly, but the message only has to contain the fragment, so a test pins
// where a fault is shown without fixing its whole wording.
bool HasFault(SourceDocument& d, const SourceField& field, const QString& fragment) {
    for (const SourceFault& f : d.Faults())
        if (f.field == field && f.message.contains(fragment)) return true;
    return false;
}

// Writes each fault as question/key/item and message, one to a line, so that a failed check shows
// what the document reported instead.
QString AllFaults(SourceDocument& d) {
    QStringList lines;
    for (const SourceFault& f : d.Faults())
        lines << QStringLiteral("%1/%2/%3 %4")
                     .arg(f.field.question)
                     .arg(f.field.key)
                     .arg(f.field.item)
                     .arg(f.message);
    return lines.join(u'\n');
}

TEST(SourceDocument, ANewTestIsCheckedAtOnce) {
    SourceDocument d;
    ASSERT_EQ(d.Source().questions.size(), 1u);
    EXPECT_FALSE(d.Modified());
    // Question 0 in a field means the test as a whole; questions themselves start at 1.
    EXPECT_TRUE(HasFault(d, {0, keys::Title}, QStringLiteral("заглавието е празно")))
        << AllFaults(d).toStdString();
    EXPECT_TRUE(HasFault(d, {0, keys::Questions}, QStringLiteral("тестът има 1 въпроса")))
        << AllFaults(d).toStdString();
    EXPECT_TRUE(HasFault(d, {1, keys::Answers, 3}, QStringLiteral("празен отговор")))
        << AllFaults(d).toStdString();
}

TEST(SourceDocument, AWholeTestHasNoFaultAndAFaultNamesItsField) {
    SourceDocument d;
    FillFive(d);
    EXPECT_TRUE(d.Faults().empty()) << AllFaults(d).toStdString();
    d.SetAnswer(4, 2, QString());
    EXPECT_TRUE(HasFault(d, {4, keys::Answers, 2}, QStringLiteral("празен отговор")))
        << AllFaults(d).toStdString();
    d.SetCorrect(3, 2, false);
    EXPECT_TRUE(HasFault(d, {3, keys::Correct}, QStringLiteral("няма верен отговор")))
        << AllFaults(d).toStdString();
    // The faults made above are still there, which does not matter, since HasFault searches the
    // whole list. A wrong number of answers is reported on the list of answers, with no item,
    // unlike the empty answer above, which names item 2.
    d.SetAnswerCount(5, 4);
    EXPECT_TRUE(HasFault(d, {5, keys::Answers}, QStringLiteral("въпрос 5 има 4 отговора")))
        << AllFaults(d).toStdString();
}

TEST(SourceDocument, TypingIntoOneFieldIsUndoneAtOnce) {
    SourceDocument d;
    FillFive(d);
    const QString before = d.Source().questions[1].text;
    // Three edits in a row to the same field must join into one undo step, as a teacher's
    // keystrokes do.
    for (const QString& typed : {QStringLiteral("Н"), QStringLiteral("Но"), QStringLiteral("Нов")})
        d.SetQuestionField(2, keys::Question, typed);
    EXPECT_EQ(d.Source().questions[1].text, u"Нов");
    // A change to another field closes the typing step, so the first undo takes back the weight
    // alone, from 5 to 1, and leaves the text.
    d.SetWeight(2, 5);
    d.History().undo();
    EXPECT_EQ(d.Source().questions[1].weight, 1);
    EXPECT_EQ(d.Source().questions[1].text, u"Нов");
    // One undo removes all three keystrokes; without joining, the text would go back only to "Но".
    // The text FillFive gave this question stays a step of its own, so it is what comes back.
    d.History().undo();
    EXPECT_EQ(d.Source().questions[1].text, before);
    d.History().redo();
    EXPECT_EQ(d.Source().questions[1].text, u"Нов");
}

TEST(SourceDocument, QuestionOperationsAndTheirLimits) {
    SourceDocument d;
    FillFive(d);
    // The second argument is the shift: question 1 moved by 1 gives the order 2, 1, 3, 4, 5.
    ASSERT_TRUE(d.MoveQuestion(1, 1));
    EXPECT_EQ(d.Source().questions[0].text, u"Въпрос 2?");
    EXPECT_EQ(d.Source().questions[1].text, u"Въпрос 1?");
    // A move past either end is refused: question 1 has nothing before it and question 5 nothing
    // after it.
    EXPECT_FALSE(d.MoveQuestion(1, -1));
    EXPECT_FALSE(d.MoveQuestion(5, 1));
    // The copy lands right after its original, making six questions. Removing the first, which is
    // now "Въпрос 2?", leaves five and puts "Въпрос 1?" in front.
    ASSERT_TRUE(d.DuplicateQuestion(5));
    EXPECT_EQ(d.Source().questions[5].text, u"Въпрос 5?");
    ASSERT_TRUE(d.RemoveQuestion(1));
    EXPECT_EQ(d.Source().questions.size(), 5u);
    EXPECT_EQ(d.Source().questions[0].text, u"Въпрос 1?");
    // 40 is the most a test may hold: 35 additions to the five succeed, then both adding and
    // duplicating are refused.
    while (d.Source().questions.size() < 40)
        ASSERT_TRUE(d.AddQuestion(1));
    EXPECT_FALSE(d.AddQuestion(1));
    EXPECT_FALSE(d.DuplicateQuestion(1));
    EXPECT_FALSE(d.RemoveQuestion(41));
    // The count is taken at the limit, so that a refused addition which still pushed an empty undo
    // step would show as one more.
    const int depth = d.History().count();
    EXPECT_FALSE(d.AddQuestion(1));
    EXPECT_EQ(d.History().count(), depth) << "a refused operation is not in the history";
    // Undo walks back over every step.
    while (d.History().canUndo())
        d.History().undo();
    // The start state is one question and an empty title, so FillFive's own edits must be undoable
    // too.
    EXPECT_EQ(d.Source().questions.size(), 1u);
    EXPECT_TRUE(d.Source().title.isEmpty());
}

TEST(SourceDocument, SavedTestReadsBackWithItsPicturesAndOpensAgain) {
    QTemporaryDir folder;
    SourceDocument d;
    FillFive(d);
    const QByteArray png = Png(30, 20);
    // Only the file name is kept from the path given, and the returned name is the one the test
    // refers to.
    EXPECT_EQ(d.SetPicture(2, keys::Picture, QStringLiteral("/elsewhere/kartina.png"), png), u"kartina.png");
    // Another picture under the same name gets a name of its own.
    EXPECT_EQ(d.SetPicture(3, keys::ExplanationPicture, QStringLiteral("/other/kartina.png"), Png(10, 10)),
              u"kartina-2.png");
    EXPECT_TRUE(d.Faults().empty()) << AllFaults(d).toStdString();
    const QString path = folder.filePath(QStringLiteral("test.yaml"));
    // Save returns an empty string on success and the fault's text otherwise.
    ASSERT_EQ(d.Save(path), QString());
    EXPECT_FALSE(d.Modified());
    // The saved file is read by the packaging code, not just by the document, so a file that only
    // the document could read back would fail here.
    const SourcePackage package = PackageSourceFile(path, SvgPictureRenderer());
    ASSERT_TRUE(package.build.faults.empty());
    EXPECT_EQ(package.build.pictures,
              (QStringList{QStringLiteral("kartina.png"), QStringLiteral("kartina-2.png")}));

    SourceDocument again;
    ASSERT_TRUE(again.Open(path).empty());
    EXPECT_EQ(again.Source().title, u"Тест по физика");
    // The picture must come back byte for byte as it was given, not encoded anew.
    EXPECT_EQ(again.Pictures().at(QStringLiteral("kartina.png")), png);
    EXPECT_EQ(again.Text(), d.Text());
}

TEST(SourceDocument, SaveNeverWritesOverAnotherFileOfAPicturesName) {
    QTemporaryDir folder;
    QFile other(folder.filePath(QStringLiteral("kartina.png")));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write(Png(5, 5));
    other.close();
    SourceDocument d;
    FillFive(d);
    // The picture in the document is 30 by 20 and the file already on disk 5 by 5, so the two
    // share a name but not their contents.
    d.SetPicture(1, keys::Picture, QStringLiteral("kartina.png"), Png(30, 20));
    const QString fault = d.Save(folder.filePath(QStringLiteral("test.yaml")));
    EXPECT_TRUE(fault.contains(QStringLiteral("вече има друг файл „kartina.png“"))) << fault.toStdString();
    // The clash must be found before the test is written, or the folder would hold a test whose
    // picture is somebody else's file. The document stays modified, as nothing was saved.
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("test.yaml"))));
    EXPECT_TRUE(d.Modified());
}

TEST(SourceDocument, AFileThatIsNoTestLeavesTheDocumentAsItWas) {
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("test.yaml")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("заглавие: [незатворена\n");
    file.close();
    SourceDocument d;
    FillFive(d);
    // The document already holds a whole test, so an Open that cleared it before parsing would
    // lose the title checked below.
    const SourceFaults faults = d.Open(file.fileName());
    ASSERT_FALSE(faults.empty());
    EXPECT_TRUE(faults.front().message.contains(QStringLiteral("незатворена скоба")));
    EXPECT_EQ(d.Source().title, u"Тест по физика");
}

TEST(Preview, TheTestFileCarriesTheTestAsItIsAndTheConfigurationStartsAtTheQuestion) {
    SourceDocument d;
    FillFive(d);
    d.SetTestField(keys::ConfigurationVersion, QStringLiteral("2.1"));
    d.SetPicture(2, keys::Picture, QStringLiteral("kartina.png"), Png(30, 20));
    // This edit is made after the fixture's text and never saved, so finding it in the prepared
    // file shows that the preview takes the document from memory.
    d.SetQuestionField(4, keys::Question, QStringLiteral("Въпрос 4, както е сега?"));
    QString fault;
    const auto drive = PreviewDrive::Prepare(d, 4, QString(), &fault);
    ASSERT_TRUE(drive) << fault.toStdString();
    // The file is named after the test's identifier, as is the configuration file opened below.
    EXPECT_TRUE(drive->TestFile().endsWith(u"/drive/FIZ_7.izpit"));
    // The pupil's program takes the file as it takes any test file, with the test as it is now.
    const ProgramContent content = LoadTestFile(drive->TestFile());
    ASSERT_TRUE(content.refusal.isEmpty()) << content.refusal.toStdString();
    EXPECT_EQ(content.load.bundle.Row(tables::List_awtori, 0, 3), u"FIZ_7");
    EXPECT_EQ(content.load.bundle.Row(tables::Text_wyp, 4, 1), u"Въпрос 4, както е сега?");
    QFile cfg(QDir(drive->DriveFolder()).filePath(QStringLiteral("TEST/FIZ_7.CFG")));
    ASSERT_TRUE(cfg.open(QIODevice::ReadOnly));
    const DecodedConfiguration decoded = DecodeConfiguration(cfg.readAll(), QStringLiteral("FIZ_7"));
    EXPECT_EQ(decoded.version, u"2.1"_qs) << "the version the test's configuration must name";
    // The question number handed to Prepare, 4, must arrive in this setting.
    EXPECT_EQ(decoded.settings.Get(31), 4);
    EXPECT_EQ(decoded.settings.Get(19), 0) << "registration with the button alone";
    EXPECT_EQ(decoded.settings.Get(35), 20) << "the rest of the regime is the test's";
    // The command runs the pupil's program on the file, with the drive folder as its drive.
    const QStringList arguments = drive->Arguments(QStringLiteral("/usr/bin/izpit"));
    // Only the last three arguments are fixed, in this order: the drive folder, the program, the
    // test file. What comes before them is left open.
    EXPECT_EQ(arguments.mid(arguments.size() - 3),
              (QStringList{drive->DriveFolder(), u"/usr/bin/izpit"_qs, drive->TestFile()}));
    // Nothing of the preview stays once it is closed.
    const QString folder = drive->Folder();
    const_cast<std::unique_ptr<PreviewDrive>&>(drive).reset();
    EXPECT_FALSE(QDir(folder).exists());
}

TEST(Preview, ATestWithFaultsIsNotRun) {
    SourceDocument d;
    QString fault;
    // A new document has faults from the start, so Prepare gives no drive and puts the reason in
    // fault.
    EXPECT_FALSE(PreviewDrive::Prepare(d, 1, QString(), &fault));
    EXPECT_TRUE(fault.contains(QStringLiteral("грешки"))) << fault.toStdString();
}

// The test a teacher opens (izpit-teacher ТЕСТ.yaml, Отвори…) is read only when it is a regular file;
// any other kind is refused at once with what it is.
class OpenKinds : public ::testing::TestWithParam<test::OutsideCase> {
  protected:
    // The fixture is built anew for each case, so every kind is made in an empty folder of its
    // own.
    QTemporaryDir dir;
};

TEST_P(OpenKinds, ARegularFileOpensAnyOtherKindIsRefusedSayingWhatItIs) {
    // The reason is null when this kind can be made on the machine; otherwise the case is skipped
    // with that reason.
    if (const char* why = test::CannotMakeHere(GetParam().kind)) GTEST_SKIP() << why;
    QFile shipped(QStringLiteral(IZPIT_SOURCE_DIR "/content/shipped/QV_TAKE3.yaml"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    const QString path = test::MakeOutside(GetParam().kind, dir.filePath(QStringLiteral("test.yaml")),
                                           shipped.readAll(), filelimits::kTestSource);
    SourceDocument d;
    SourceFaults faults;
    // Open is called inside the check of time, so waiting on the path counts as a failure. The
    // ASSERT ends the case before the faults are looked at.
    ASSERT_TRUE(test::ReturnsAtOnce(path, [&] { faults = d.Open(path); }));
    QStringList lines;
    for (const SourceFault& f : faults)
        lines << f.Text();
    const QString said = lines.join(u'\n');
    if (GetParam().kind == test::Outside::Regular) {
        EXPECT_TRUE(faults.empty()) << said.toStdString();
        EXPECT_EQ(d.Source().testId, QStringLiteral("QV_TAKE3"));
    } else if (GetParam().kind == test::Outside::Empty) {
        // Read: what is said is the parser's, none of the reader's refusals.
        for (const test::OutsideCase& c : test::kOutsideCases) {
            // An empty reason is passed over, because every string contains the empty one and the
            // check would always fail.
            if (*c.reason) {
                EXPECT_FALSE(said.contains(QString::fromUtf8(c.reason))) << said.toStdString();
            }
        }
    } else {
        // Exactly one fault is required, and the ASSERT also keeps front() from being called on an
        // empty list.
        ASSERT_EQ(faults.size(), 1u) << said.toStdString();
        // The two kinds that are too large also name the limit, so their message is the reason
        // followed by " 4 MB"; the others give the reason alone.
        EXPECT_EQ(faults.front().message, QString::fromUtf8(GetParam().reason) +
                                              (GetParam().kind == test::Outside::TooLarge ||
                                                       GetParam().kind == test::Outside::SparseTooLarge
                                                   ? QStringLiteral(" 4 MB")
                                                   : QString()));
        // A refused path must not become the document's own.
        EXPECT_TRUE(d.Path().isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, OpenKinds, ::testing::ValuesIn(test::kOutsideCases), test::CaseName);

} // namespace
} // namespace izpit
