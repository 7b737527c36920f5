// PackTest as izpit-pack, izpit-make-stick and the teacher's window call it: a test file or a program,
// a folder's one source whatever its name, what a killed run left, cancelling, and the faults of a folder.
#include "commands/PackCommand.h"
#include "content/Payload.h"
#include "testsource/ExampleSource.h"
#include "testsource/ProgramContent.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace izpit {
namespace {

// Packs a small example test with PackTest and reads the result back from disk. The fixture writes
// the example's files into a source folder; each test changes that folder, the base program or the
// progress callbacks, then checks the outcome together with the files that exist afterwards.
// Outputs go beside the source folder, never into it, so one run's result cannot become input of
// the next.
QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// ASSERT_TRUE returns from the function it stands in, so it needs a void function and ends only
// this helper. The calling test records the failure but runs on.
void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

class PackCommandTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        source = m_dir.filePath(u"src"_qs);
        ASSERT_TRUE(QDir().mkpath(source));
        for (const PayloadEntry& file : ExampleTestFiles())
            Write(QDir(source).filePath(file.name), file.data);
    }
    QString Path(const QString& name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
    QString source;
};

TEST_F(PackCommandTest, ATestFileHoldsThePayloadAloneAndOpens) {
    const QString output = Path(u"MOY_TEST.izpit"_qs);
    // An empty third field means no base program: the output is the payload alone. That is why its
    // size equals payloadBytes and programSize is 0.
    const PackOutcome outcome = PackTest({source, output, {}}, {});
    ASSERT_TRUE(outcome.ok) << outcome.message.toStdString();
    EXPECT_EQ(outcome.files, 3);
    const QByteArray bytes = Read(output);
    EXPECT_EQ(bytes.size(), outcome.payloadBytes);
    const PayloadRead read = ReadPayload(bytes);
    ASSERT_EQ(read.state, PayloadState::Present);
    EXPECT_EQ(read.programSize, 0);
    EXPECT_FALSE(QFileInfo(output).isExecutable());
    // Loading goes further than ReadPayload: the file must also be accepted as a test and give the
    // expected value from one of its tables.
    const ProgramContent content = LoadTestFile(output);
    EXPECT_TRUE(content.refusal.isEmpty()) << content.refusal.toStdString();
    EXPECT_EQ(content.load.bundle.Row(tables::List_awtori, 0, 3), u"MOY_TEST");
}

TEST_F(PackCommandTest, AProgramIsTheBaseWithThePayloadAfterIt) {
    const QString output = Path(u"MOY_TEST"_qs);
    const QByteArray base = Read(QString::fromUtf8(IZPIT_PROGRAM));
    const PackOutcome outcome = PackTest({source, output, QString::fromUtf8(IZPIT_PROGRAM)}, {});
    ASSERT_TRUE(outcome.ok) << outcome.message.toStdString();
    const QByteArray bytes = Read(output);
    // The base has to stay unchanged at the front, so the size is exactly base plus payload.
    EXPECT_TRUE(bytes.startsWith(base));
    EXPECT_EQ(bytes.size(), base.size() + outcome.payloadBytes);
    EXPECT_TRUE(QFileInfo(output).isExecutable());
    // A packed program serves as the base of another: its own test is replaced, not kept.
    const PackOutcome again = PackTest({source, Path(u"AGAIN"_qs), output}, {});
    ASSERT_TRUE(again.ok) << again.message.toStdString();
    // Equality of all bytes shows two things: the old payload was cut off before the new one was
    // added, and packing the same source twice gives the same result.
    EXPECT_EQ(Read(Path(u"AGAIN"_qs)), bytes);
}

TEST_F(PackCommandTest, AFolderGivesItsOneSourceWhateverItsName) {
    QDir(source).rename(u"test.yaml"_qs, u"физика-7.yaml"_qs);
    const PackOutcome outcome = PackTest({source, Path(u"T.izpit"_qs), {}}, {});
    ASSERT_TRUE(outcome.ok) << outcome.message.toStdString();
    // The source is the first entry of the payload and keeps its own name, Cyrillic letters
    // included.
    EXPECT_EQ(ReadPayload(Read(Path(u"T.izpit"_qs))).entries.front().name, u"физика-7.yaml");

    // The second source ends in .yml, so both spellings of the extension count. The message has to
    // name both files, as the user must choose which one to remove.
    Write(QDir(source).filePath(u"друг.yml"_qs), "заглавие: x\n");
    const PackOutcome several = PackTest({source, Path(u"U.izpit"_qs), {}}, {});
    EXPECT_FALSE(several.ok);
    EXPECT_TRUE(several.message.contains(u"няколко файла на тест")) << several.message.toStdString();
    EXPECT_TRUE(several.message.contains(u"друг.yml") && several.message.contains(u"физика-7.yaml"));
    EXPECT_FALSE(QFileInfo::exists(Path(u"U.izpit"_qs)));

    QDir(source).remove(u"друг.yml"_qs);
    QDir(source).remove(u"физика-7.yaml"_qs);
    const PackOutcome none = PackTest({source, Path(u"V.izpit"_qs), {}}, {});
    EXPECT_FALSE(none.ok);
    EXPECT_TRUE(none.message.contains(u"няма файл на тест")) << none.message.toStdString();
}

TEST_F(PackCommandTest, WhatAKilledRunOfTheSameOutputLeftIsRemoved) {
    const QString output = Path(u"MOY_TEST.izpit"_qs);
    // A leftover is named after its output, then ".~izpit" and six characters. The izpit2 file
    // also begins with "MOY_TEST.izpit", so matching on the output name without the ".~izpit" that
    // follows would delete a file belonging to another output.
    Write(output + QStringLiteral(".~izpitAbCdEf"), QByteArray(1000, 'x'));
    Write(Path(u"MOY_TEST.izpit2.~izpitAbCdEf"_qs), "another output's");
    Write(Path(u"OTHER.izpit.~izpitAbCdEf"_qs), "another output's");
    ASSERT_TRUE(PackTest({source, output, {}}, {}).ok);
    EXPECT_FALSE(QFileInfo::exists(output + QStringLiteral(".~izpitAbCdEf")));
    EXPECT_TRUE(QFileInfo::exists(Path(u"MOY_TEST.izpit2.~izpitAbCdEf"_qs)));
    EXPECT_TRUE(QFileInfo::exists(Path(u"OTHER.izpit.~izpitAbCdEf"_qs)));
}

TEST_F(PackCommandTest, ProgressIsReportedAndACancelledRunWritesNothing) {
    std::vector<int> steps;
    int total = 0;
    const PackProgress counting{[&](int done, int all, const QString& step) {
                                    steps.push_back(done);
                                    total = all;
                                    EXPECT_FALSE(step.isEmpty());
                                },
                                {}};
    ASSERT_TRUE(PackTest({source, Path(u"A.izpit"_qs), {}}, counting).ok);
    ASSERT_FALSE(steps.empty());
    // Reports run from 0 up to the total without going back, so a progress bar fed with them fills
    // completely.
    EXPECT_EQ(steps.front(), 0);
    EXPECT_EQ(steps.back(), total);
    EXPECT_TRUE(std::is_sorted(steps.begin(), steps.end()));

    for (int cancelAt = 0; cancelAt < 3; ++cancelAt) {
        int calls = 0;
        // The callback says yes to one question only: with cancelAt 2 it answers no, no, yes. A
        // single yes must therefore be enough, and PackTest must ask at least three times for the
        // last round to pass.
        const PackProgress cancelling{{}, [&] { return calls++ == cancelAt; }};
        const QString output = Path(QStringLiteral("C%1.izpit").arg(cancelAt));
        const PackOutcome outcome = PackTest({source, output, {}}, cancelling);
        EXPECT_TRUE(outcome.cancelled) << cancelAt;
        EXPECT_FALSE(outcome.ok);
        EXPECT_FALSE(QFileInfo::exists(output)) << cancelAt;
    }
}

// A link could bring any file of the computer into the test; a source beyond the limit is refused
// before it is read.
TEST_F(PackCommandTest, LinksAndHugeSourcesAreRefusedNamingTheFile) {
    // The link's target holds the same bytes as the picture it replaces, so the refusal can come
    // only from its being a link.
    Write(Path(u"outside.png"_qs), Read(QDir(source).filePath(u"planeti.svg"_qs)));
    QFile::remove(QDir(source).filePath(u"planeti.svg"_qs));
    ASSERT_TRUE(QFile::link(Path(u"outside.png"_qs), QDir(source).filePath(u"planeti.svg"_qs)));
    const PackOutcome linked = PackTest({source, Path(u"L.izpit"_qs), {}}, {});
    EXPECT_FALSE(linked.ok);
    ASSERT_FALSE(linked.faults.isEmpty()) << linked.message.toStdString();
    EXPECT_TRUE(linked.faults.join(u'\n').contains(u"„planeti.svg“ е връзка"))
        << linked.faults.join(u'\n').toStdString();

    QFile huge(QDir(source).filePath(u"test.yaml"_qs));
    // Append keeps the existing text, and resize then extends the file to 5,242,880 bytes, above
    // the 4 MB limit.
    ASSERT_TRUE(huge.open(QIODevice::Append));
    huge.resize(5 * 1024 * 1024);
    huge.close();
    const PackOutcome tooLarge = PackTest({source, Path(u"H.izpit"_qs), {}}, {});
    ASSERT_FALSE(tooLarge.faults.isEmpty());
    // The link from the first half is still in the folder, so this also requires the oversized
    // source to be reported ahead of it.
    EXPECT_TRUE(tooLarge.faults.front().contains(u"твърде голям")) << tooLarge.faults.front().toStdString();
    EXPECT_TRUE(tooLarge.faults.front().contains(u"4 MB"));
    EXPECT_FALSE(QFileInfo::exists(Path(u"H.izpit"_qs)));
}

} // namespace
} // namespace izpit
