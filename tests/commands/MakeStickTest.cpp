// MakeStick as the teacher's window calls it: progress, cancelling, the Windows program, and that a
// refused or cancelled run leaves the target as it was.
#include "commands/MakeStick.h"
#include "content/Payload.h"
#include "support/Builders.h"
#include "testsource/SvgPicture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace izpit {
namespace {

QStringList Tree(const QString& folder) {
    QStringList names;
    QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        names << name;
        if (QFileInfo(dir.filePath(name)).isDir())
            for (const QString& inner : Tree(dir.filePath(name)))
                names << name + u'/' + inner;
    }
    names.sort();
    return names;
}

QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class MakeStickTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        target = m_dir.filePath(QStringLiteral("stick"));
        ASSERT_TRUE(QDir().mkpath(target));
        request.target = target;
        request.test = QString::fromUtf8(IZPIT_PROGRAM);
        request.description = QString::fromUtf8(IZPIT_SOURCE_DIR "/config/QV_TAKE3.txt");
        request.includeWindows = false;
    }
    QString WindowsProgram(const QByteArray& bytes) {
        const QString path = m_dir.filePath(QStringLiteral("izpit.exe"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    QTemporaryDir m_dir;
    QString target;
    StickRequest request;
};

TEST_F(MakeStickTest, ReportsProgressUpToTheWholeSizeAndListsWhatItWrote) {
    qint64 lastDone = -1, lastTotal = 0;
    bool forward = true;
    StickProgress progress;
    progress.report = [&](qint64 done, qint64 total, const QString&) {
        forward = forward && done >= lastDone && done <= total;
        lastDone = done;
        lastTotal = total;
    };
    const StickOutcome outcome = MakeStick(request, progress);
    ASSERT_TRUE(outcome.ok) << outcome.message.toStdString();
    EXPECT_TRUE(forward);
    EXPECT_EQ(lastDone, lastTotal);
    EXPECT_EQ(lastTotal, QFileInfo(request.test).size() + 83 * 48);
    EXPECT_EQ(outcome.written, (QStringList{QDir(target).filePath(u"izpit"_qs),
                                            QDir(target).filePath(u"TEST/QV_TAKE3.CFG"_qs)}));
    EXPECT_EQ(Tree(target), (QStringList{u"TEST"_qs, u"TEST/QV_TAKE3.CFG"_qs, u"izpit"_qs}));
}

TEST_F(MakeStickTest, ACancelledRunLeavesTheTargetAsItWas) {
    QFile old(QDir(target).filePath(u"izpit"_qs));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an earlier copy");
    old.close();
    int chunks = 0;
    StickProgress progress;
    progress.cancelled = [&] { return ++chunks > 3; }; // in the middle of the program
    const StickOutcome outcome = MakeStick(request, progress);
    EXPECT_FALSE(outcome.ok);
    EXPECT_TRUE(outcome.cancelled);
    EXPECT_TRUE(outcome.written.isEmpty());
    EXPECT_EQ(Tree(target), QStringList{u"izpit"_qs}); // no TEST folder, no temporary file
    EXPECT_EQ(Read(old.fileName()), QByteArray("an earlier copy"));
}

TEST_F(MakeStickTest, TheWindowsProgramIsCopiedBesideTheTest) {
    request.includeWindows = true;
    request.windowsProgram = WindowsProgram(QByteArray("MZ") + QByteArray(5000, 'w'));
    const StickOutcome outcome = MakeStick(request, {});
    ASSERT_TRUE(outcome.ok) << outcome.message.toStdString();
    EXPECT_EQ(Read(QDir(target).filePath(u"izpit.exe"_qs)), Read(request.windowsProgram));
    EXPECT_TRUE(outcome.written.contains(QDir(target).filePath(u"izpit.exe"_qs)));
}

TEST_F(MakeStickTest, APackedTestIsAppendedToTheWindowsProgram) {
    // A program carrying a test of its own: its payload goes onto the Windows program too.
    const std::vector<PayloadEntry> entries = test::PackedExample(SvgPictureRenderer());
    request.test = m_dir.filePath(u"MOY_TEST"_qs);
    QFile packed(request.test);
    ASSERT_TRUE(packed.open(QIODevice::WriteOnly));
    packed.write(Read(QString::fromUtf8(IZPIT_PROGRAM)) + EncodePayload(entries));
    packed.close();
    request.description = m_dir.filePath(u"MOY_TEST.txt"_qs);
    QFile description(request.description);
    ASSERT_TRUE(description.open(QIODevice::WriteOnly));
    description.write("id = MOY_TEST\nversion = 1.36\n");
    description.close();
    request.includeWindows = true;
    const QByteArray base = QByteArray("MZ") + QByteArray(3000, 'w');
    request.windowsProgram = WindowsProgram(base);
    const StickOutcome outcome = MakeStick(request, {});
    ASSERT_TRUE(outcome.ok) << outcome.message.toStdString();
    EXPECT_EQ(Read(QDir(target).filePath(u"MOY_TEST"_qs)), Read(request.test));
    EXPECT_TRUE(QFileInfo::exists(QDir(target).filePath(u"TEST/MOY_TEST.CFG"_qs)));
    const PayloadRead carried = ReadPayloadFile(QDir(target).filePath(u"MOY_TEST.exe"_qs));
    EXPECT_EQ(carried.state, PayloadState::Present);
    EXPECT_EQ(carried.programSize, base.size());
    EXPECT_EQ(carried.entries, entries);
}

TEST_F(MakeStickTest, ANonWindowsFileAsTheWindowsProgramIsRefusedAndNothingCopied) {
    request.includeWindows = true;
    request.windowsProgram = WindowsProgram(QByteArray("\x7F"
                                                       "ELF",
                                                       4));
    const StickOutcome outcome = MakeStick(request, {});
    EXPECT_FALSE(outcome.ok);
    EXPECT_TRUE(outcome.message.contains(u"не е програма за Windows"_qs)) << outcome.message.toStdString();
    EXPECT_TRUE(Tree(target).isEmpty());
}

} // namespace
} // namespace izpit
