// The test a teacher edits in the window, without a window: operations, undo, the check by field,
// opening and saving the files izpit-pack reads, and the preview's program and configuration.
#include "teacher/SourceDocument.h"
#include "config/ConfigurationFile.h"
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
            ASSERT_TRUE(d.AddQuestion(q - 1));
        }
        d.SetAnswerCount(q, 3);
        d.SetQuestionField(q, keys::Question, QStringLiteral("Въпрос %1?").arg(q));
        for (int a = 1; a <= 3; ++a)
            d.SetAnswer(q, a, QStringLiteral("отговор %1").arg(a));
        d.SetCorrect(q, 2, true);
    }
}

bool HasFault(SourceDocument& d, const SourceField& field, const QString& fragment) {
    for (const SourceFault& f : d.Faults())
        if (f.field == field && f.message.contains(fragment)) return true;
    return false;
}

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
    d.SetAnswerCount(5, 4);
    EXPECT_TRUE(HasFault(d, {5, keys::Answers}, QStringLiteral("въпрос 5 има 4 отговора")))
        << AllFaults(d).toStdString();
}

TEST(SourceDocument, TypingIntoOneFieldIsUndoneAtOnce) {
    SourceDocument d;
    FillFive(d);
    const QString before = d.Source().questions[1].text;
    for (const QString& typed : {QStringLiteral("Н"), QStringLiteral("Но"), QStringLiteral("Нов")})
        d.SetQuestionField(2, keys::Question, typed);
    EXPECT_EQ(d.Source().questions[1].text, u"Нов");
    d.SetWeight(2, 5);
    d.History().undo();
    EXPECT_EQ(d.Source().questions[1].weight, 1);
    EXPECT_EQ(d.Source().questions[1].text, u"Нов");
    d.History().undo();
    EXPECT_EQ(d.Source().questions[1].text, before);
    d.History().redo();
    EXPECT_EQ(d.Source().questions[1].text, u"Нов");
}

TEST(SourceDocument, QuestionOperationsAndTheirLimits) {
    SourceDocument d;
    FillFive(d);
    ASSERT_TRUE(d.MoveQuestion(1, 1));
    EXPECT_EQ(d.Source().questions[0].text, u"Въпрос 2?");
    EXPECT_EQ(d.Source().questions[1].text, u"Въпрос 1?");
    EXPECT_FALSE(d.MoveQuestion(1, -1));
    EXPECT_FALSE(d.MoveQuestion(5, 1));
    ASSERT_TRUE(d.DuplicateQuestion(5));
    EXPECT_EQ(d.Source().questions[5].text, u"Въпрос 5?");
    ASSERT_TRUE(d.RemoveQuestion(1));
    EXPECT_EQ(d.Source().questions.size(), 5u);
    EXPECT_EQ(d.Source().questions[0].text, u"Въпрос 1?");
    while (d.Source().questions.size() < 40)
        ASSERT_TRUE(d.AddQuestion(1));
    EXPECT_FALSE(d.AddQuestion(1));
    EXPECT_FALSE(d.DuplicateQuestion(1));
    EXPECT_FALSE(d.RemoveQuestion(41));
    const int depth = d.History().count();
    EXPECT_FALSE(d.AddQuestion(1));
    EXPECT_EQ(d.History().count(), depth) << "a refused operation is not in the history";
    // Undo walks back over every step.
    while (d.History().canUndo())
        d.History().undo();
    EXPECT_EQ(d.Source().questions.size(), 1u);
    EXPECT_TRUE(d.Source().title.isEmpty());
}

TEST(SourceDocument, SavedTestReadsBackWithItsPicturesAndOpensAgain) {
    QTemporaryDir folder;
    SourceDocument d;
    FillFive(d);
    const QByteArray png = Png(30, 20);
    EXPECT_EQ(d.SetPicture(2, keys::Picture, QStringLiteral("/elsewhere/kartina.png"), png), u"kartina.png");
    // Another picture under the same name gets a name of its own.
    EXPECT_EQ(d.SetPicture(3, keys::ExplanationPicture, QStringLiteral("/other/kartina.png"), Png(10, 10)),
              u"kartina-2.png");
    EXPECT_TRUE(d.Faults().empty()) << AllFaults(d).toStdString();
    const QString path = folder.filePath(QStringLiteral("test.yaml"));
    ASSERT_EQ(d.Save(path), QString());
    EXPECT_FALSE(d.Modified());
    const SourcePackage package = PackageSourceFile(path, SvgPictureRenderer());
    ASSERT_TRUE(package.build.faults.empty());
    EXPECT_EQ(package.build.pictures,
              (QStringList{QStringLiteral("kartina.png"), QStringLiteral("kartina-2.png")}));

    SourceDocument again;
    ASSERT_TRUE(again.Open(path).empty());
    EXPECT_EQ(again.Source().title, u"Тест по физика");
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
    d.SetPicture(1, keys::Picture, QStringLiteral("kartina.png"), Png(30, 20));
    const QString fault = d.Save(folder.filePath(QStringLiteral("test.yaml")));
    EXPECT_TRUE(fault.contains(QStringLiteral("вече има друг файл „kartina.png“"))) << fault.toStdString();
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
    const SourceFaults faults = d.Open(file.fileName());
    ASSERT_FALSE(faults.empty());
    EXPECT_TRUE(faults.front().message.contains(QStringLiteral("незатворена скоба")));
    EXPECT_EQ(d.Source().title, u"Тест по физика");
}

TEST(Preview, TheProgramCarriesTheTestAndTheConfigurationStartsAtTheQuestion) {
    SourceDocument d;
    FillFive(d);
    QFile base(QStringLiteral(IZPIT_PROGRAM));
    ASSERT_TRUE(base.open(QIODevice::ReadOnly));
    QString fault;
    const auto drive = PreviewDrive::Prepare(d, 4, base.readAll(), QString(), &fault);
    ASSERT_TRUE(drive) << fault.toStdString();
    const ProgramContent content = LoadProgramContent(drive->ProgramFile(), QStringLiteral(":/none"));
    ASSERT_TRUE(content.packed);
    ASSERT_TRUE(content.refusal.isEmpty()) << content.refusal.toStdString();
    EXPECT_EQ(content.load.bundle.Row(tables::List_awtori, 0, 3), u"FIZ_7");
    QFile cfg(QDir(drive->Folder()).filePath(QStringLiteral("TEST/FIZ_7.CFG")));
    ASSERT_TRUE(cfg.open(QIODevice::ReadOnly));
    const DecodedConfiguration decoded = DecodeConfiguration(cfg.readAll(), QStringLiteral("FIZ_7"));
    EXPECT_EQ(decoded.refusal, 0);
    EXPECT_EQ(decoded.settings.Get(31), 4);
    // Nothing of the preview stays once it is closed.
    const QString folder = drive->Folder();
    const_cast<std::unique_ptr<PreviewDrive>&>(drive).reset();
    EXPECT_FALSE(QDir(folder).exists());
}

TEST(Preview, ATestWithFaultsIsNotRun) {
    SourceDocument d;
    QString fault;
    EXPECT_FALSE(PreviewDrive::Prepare(d, 1,
                                       QByteArray("\x7F"
                                                  "ELF"),
                                       QString(), &fault));
    EXPECT_TRUE(fault.contains(QStringLiteral("грешки"))) << fault.toStdString();
}

} // namespace
} // namespace izpit
