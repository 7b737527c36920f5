// MakeStick as the teacher's window calls it: progress, cancelling, the Windows program, and that a
// refused or cancelled run leaves the target as it was.
#include "commands/MakeStick.h"
#include "commands/PackCommand.h"
#include "content/Payload.h"
#include "support/Builders.h"
#include "testsource/ExampleSource.h"
#include "testsource/SvgPicture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace izpit {
namespace {

// Runs MakeStick on real files in a temporary folder and compares the outcome it returns with what
// is then on disk. The fixture prepares an empty target and a request without the Windows program;
// a test changes the request, calls MakeStick, then looks at the target through Tree, Read and
// ReadPayloadFile. Tree lists a folder with its subfolders as sorted relative paths, so one
// comparison shows both a missing file and a stray one. Where a test writes an input file, that
// file has to be closed before MakeStick or PackTest reads it, or the bytes may still sit in the
// QFile buffer.
QStringList Tree(const QString& folder) {
    QStringList names;
    QDir dir(folder);
    // Hidden entries are listed too, so that a leftover temporary file with a dot name would show
    // up in the comparison.
    for (const QString& name : dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        names << name;
        // The inner call returns names relative to the subfolder, so the folder's own name goes in
        // front: QV_TAKE3.CFG inside TEST becomes TEST/QV_TAKE3.CFG.
        if (QFileInfo(dir.filePath(name)).isDir())
            for (const QString& inner : Tree(dir.filePath(name)))
                names << name + u'/' + inner;
    }
    // QStringList sorts by character code, and the expected lists in the tests have to be written
    // in that order: QV_TAKE3.izpit, TEST, TEST/QV_TAKE3.CFG.
    names.sort();
    return names;
}

// A file that cannot be opened reads as empty, the same as an empty one, so compare the result
// with a text that is not empty.
QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Holds one request and its target in a temporary folder that is deleted, with all in it, when the
// test ends. Inputs go into m_dir beside the target, which keeps them out of Tree(target).
class MakeStickTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        target = m_dir.filePath(QStringLiteral("stick"));
        ASSERT_TRUE(QDir().mkpath(target));
        request.target = target;
        // No test named: the shipped test, packed into its test file.
        request.description = QString::fromUtf8(IZPIT_SOURCE_DIR "/config/QV_TAKE3.txt");
        // Tests that want the .exe turn this on themselves; the others then need no Windows
        // program to exist.
        request.includeWindows = false;
    }
    // Writes the bytes as izpit.exe outside the target and returns its path. The file is closed
    // when the function returns, so the caller can hand the path on at once. The check is an
    // EXPECT because ASSERT cannot be used in a function that returns a value.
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
    // The start values make a run without any report fail: lastDone would stay -1 and lastTotal 0,
    // and the two are compared below. A first report of 0 still counts as going forward.
    qint64 lastDone = -1, lastTotal = 0;
    bool forward = true;
    StickProgress progress;
    progress.report = [&](qint64 done, qint64 total, const QString&) {
        // Once false it stays false, so one step back or one report past the total is remembered
        // to the end of the run.
        forward = forward && done >= lastDone && done <= total;
        lastDone = done;
        lastTotal = total;
    };
    const StickOutcome outcome = MakeStick(request, progress);
    ASSERT_TRUE(outcome.ok) << outcome.message.toStdString();
    EXPECT_TRUE(forward);
    EXPECT_EQ(lastDone, lastTotal);
    const QString testFile = QDir(target).filePath(u"QV_TAKE3.izpit"_qs);
    // The total counts the test file and the configuration, which is 83 records of 48 bytes, 3984
    // bytes.
    EXPECT_EQ(lastTotal, QFileInfo(testFile).size() + 83 * 48);
    // The written files are compared in the order they are reported, test file first; the TEST
    // folder itself is not among them, though Tree shows it.
    EXPECT_EQ(outcome.written, (QStringList{testFile, QDir(target).filePath(u"TEST/QV_TAKE3.CFG"_qs)}));
    EXPECT_EQ(Tree(target), (QStringList{u"QV_TAKE3.izpit"_qs, u"TEST"_qs, u"TEST/QV_TAKE3.CFG"_qs}));
    EXPECT_EQ(ReadPayloadFile(testFile).state, PayloadState::Present);
}

TEST_F(MakeStickTest, ACancelledRunLeavesTheTargetAsItWas) {
    // An older file under the same name as the new one: the cancelled run must neither replace nor
    // remove it.
    QFile old(QDir(target).filePath(u"QV_TAKE3.izpit"_qs));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an earlier copy");
    old.close();
    bool copying = false;
    StickProgress progress;
    // The two callbacks work together: the first report with bytes done sets the flag, and the
    // next question whether to cancel answers yes. Cancelling from the start would not show that
    // work already begun is undone.
    progress.report = [&](qint64 done, qint64, const QString&) { copying = copying || done > 0; };
    progress.cancelled = [&] { return copying; }; // after the test file, before the configuration
    const StickOutcome outcome = MakeStick(request, progress);
    EXPECT_TRUE(copying);
    EXPECT_FALSE(outcome.ok);
    EXPECT_TRUE(outcome.cancelled);
    EXPECT_TRUE(outcome.written.isEmpty());
    EXPECT_EQ(Tree(target), QStringList{u"QV_TAKE3.izpit"_qs}); // no TEST folder, no temporary file
    EXPECT_EQ(Read(old.fileName()), QByteArray("an earlier copy"));
}

TEST_F(MakeStickTest, TheWindowsProgramCarriesTheTestBesideTheTestFile) {
    request.includeWindows = true;
    // 2 + 5000 = 5002 bytes that begin with MZ, the mark of a Windows program; the rest is filler,
    // as the file is never run.
    const QByteArray base = QByteArray("MZ") + QByteArray(5000, 'w');
    request.windowsProgram = WindowsProgram(base);
    const StickOutcome outcome = MakeStick(request, {});
    ASSERT_TRUE(outcome.ok) << outcome.message.toStdString();
    const QString exe = QDir(target).filePath(u"QV_TAKE3.exe"_qs);
    EXPECT_TRUE(outcome.written.contains(exe));
    const PayloadRead carried = ReadPayloadFile(exe);
    EXPECT_EQ(carried.state, PayloadState::Present);
    // The program's own length is still known after the test was added to it, so the two can be
    // told apart.
    EXPECT_EQ(carried.programSize, base.size());
    EXPECT_EQ(carried.entries, ReadPayloadFile(QDir(target).filePath(u"QV_TAKE3.izpit"_qs)).entries);
}

// Without a Windows program named, the one of the Windows build beside the native one is used; when none
// is built the stick gets the test file alone and the outcome says the program is missing.
TEST_F(MakeStickTest, TheWindowsProgramIsLookedForBesideTheNativeBuild) {
    request.includeWindows = true;
    const QString native = m_dir.filePath(u"build/test/tools/izpit-make-stick"_qs);
    // The Windows build folder exists but is empty, so the first run fails to find the program
    // itself and not merely its folder.
    ASSERT_TRUE(QDir().mkpath(native) && QDir().mkpath(m_dir.filePath(u"build/windows"_qs)));
    request.programFolders = {native};
    const StickOutcome without = MakeStick(request, {});
    ASSERT_TRUE(without.ok) << without.message.toStdString();
    EXPECT_TRUE(without.windowsMissing);
    EXPECT_EQ(Tree(target), (QStringList{u"QV_TAKE3.izpit"_qs, u"TEST"_qs, u"TEST/QV_TAKE3.CFG"_qs}));
    // The missing program is told by windowsMissing; the message must not speak of a Windows
    // program that was not written.
    EXPECT_FALSE(without.message.contains(u"Windows"_qs)) << without.message.toStdString();

    const QString program = WindowsProgram(QByteArray("MZ") + QByteArray(5000, 'w'));
    // The program is made in m_dir and then moved to where the search looks, under the name
    // izpit.exe; on the stick it takes the test's name.
    ASSERT_TRUE(QFile::rename(program, m_dir.filePath(u"build/windows/izpit.exe"_qs)));
    // The same request runs again over the files of the first run, so this also checks that a
    // stick can be made over an earlier one.
    const StickOutcome with = MakeStick(request, {});
    ASSERT_TRUE(with.ok) << with.message.toStdString();
    EXPECT_FALSE(with.windowsMissing);
    EXPECT_TRUE(with.written.contains(QDir(target).filePath(u"QV_TAKE3.exe"_qs)));
    EXPECT_EQ(ReadPayloadFile(QDir(target).filePath(u"QV_TAKE3.exe"_qs)).programSize, 5002);
    EXPECT_TRUE(with.message.contains(u"програмата за Windows QV_TAKE3.exe"_qs))
        << with.message.toStdString();
}

TEST_F(MakeStickTest, WithoutTheWindowsProgramNothingIsMissing) {
    request.includeWindows = false;
    // A folder without a Windows program: had the run looked for one, windowsMissing would be set.
    request.programFolders = {m_dir.path()};
    const StickOutcome outcome = MakeStick(request, {});
    ASSERT_TRUE(outcome.ok) << outcome.message.toStdString();
    EXPECT_FALSE(outcome.windowsMissing);
}

TEST_F(MakeStickTest, APackedProgramGoesOntoTheStickAsItsTestFile) {
    // A program carrying a teacher's test: its test, unpacked and packed again, is the test file.
    const QString source = m_dir.filePath(u"src"_qs);
    QDir().mkpath(source);
    for (const PayloadEntry& file : ExampleTestFiles()) {
        QFile out(QDir(source).filePath(file.name));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(file.data);
    }
    request.test = m_dir.filePath(u"MOY_TEST"_qs);
    // Packs the example files and the built program into one file, MOY_TEST, which then serves as
    // the request's test.
    const PackOutcome packed = PackTest({source, request.test, QString::fromUtf8(IZPIT_PROGRAM)}, {});
    ASSERT_TRUE(packed.ok) << packed.message.toStdString();
    request.description = m_dir.filePath(u"MOY_TEST.txt"_qs);
    QFile description(request.description);
    ASSERT_TRUE(description.open(QIODevice::WriteOnly));
    description.write("id = MOY_TEST\nversion = 1.36\n");
    description.close();
    const StickOutcome outcome = MakeStick(request, {});
    ASSERT_TRUE(outcome.ok) << outcome.message.toStdString();
    EXPECT_EQ(Tree(target), (QStringList{u"MOY_TEST.izpit"_qs, u"TEST"_qs, u"TEST/MOY_TEST.CFG"_qs}));
    // Entries are compared and not bytes, because the source file has a whole program in it
    // besides the test.
    EXPECT_EQ(ReadPayloadFile(QDir(target).filePath(u"MOY_TEST.izpit"_qs)).entries,
              ReadPayloadFile(request.test).entries);
}

TEST_F(MakeStickTest, ANonWindowsFileAsTheWindowsProgramIsRefusedAndNothingCopied) {
    request.includeWindows = true;
    // The literal is split after \x7F because E is a hex digit too and would be read as part of
    // the escape. These four bytes open a Linux program.
    request.windowsProgram = WindowsProgram(QByteArray("\x7F"
                                                       "ELF",
                                                       4));
    const StickOutcome outcome = MakeStick(request, {});
    EXPECT_FALSE(outcome.ok);
    EXPECT_TRUE(outcome.message.contains(u"не е програма за Windows"_qs)) << outcome.message.toStdString();
    EXPECT_TRUE(Tree(target).isEmpty());
}

// Why a file cannot be read or written is what failed, never a reason guessed or "error 0".
TEST_F(MakeStickTest, AFileThatCannotBeUsedIsRefusedWithTheReasonThatFailed) {
    // Kept for the second half, which needs the shipped description again after the first half has
    // cleared it.
    const QString description = request.description;
    request.description.clear();
    request.configuration = m_dir.path(); // a folder where the configuration file should be
    const StickOutcome folder = MakeStick(request, {});
    EXPECT_FALSE(folder.ok);
    EXPECT_TRUE(folder.message.contains(u"файлът с настройките не може да се прочете"_qs))
        << folder.message.toStdString();
    EXPECT_FALSE(folder.message.contains(u"разрешение"_qs)) << folder.message.toStdString();
    EXPECT_FALSE(folder.message.contains(u"грешка 0"_qs)) << folder.message.toStdString();

    // A folder in the place of the file the test would take on the stick: its name cannot be taken.
    request.configuration.clear();
    request.description = description;
    // The inner folder keeps the taken name from being an empty folder that could simply be
    // removed, and its presence afterwards shows that nothing in the way was deleted.
    ASSERT_TRUE(QDir(target).mkpath(u"QV_TAKE3.izpit/inside"_qs));
    const StickOutcome taken = MakeStick(request, {});
    EXPECT_FALSE(taken.ok);
    EXPECT_TRUE(taken.message.contains(u"QV_TAKE3.izpit не може да се запише: "_qs))
        << taken.message.toStdString();
    EXPECT_FALSE(taken.message.contains(u"грешка 0"_qs)) << taken.message.toStdString();
    // No TEST folder and no temporary file may remain, from this run or from the refused one
    // before it, as both used the same target.
    EXPECT_EQ(Tree(target), (QStringList{u"QV_TAKE3.izpit"_qs, u"QV_TAKE3.izpit/inside"_qs}))
        << Tree(target).join(u" "_qs).toStdString();
}

} // namespace
} // namespace izpit
