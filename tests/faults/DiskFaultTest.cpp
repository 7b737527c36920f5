// Real faults of the drive: a small file system of its own that fills up, turns read-only, gets a
// folder in the way, or loses the program to a kill. Run by tests/e2e/disk-faults.sh, which mounts the
// file system and names it in IZPIT_FAULT_DRIVE; without it every test skips with that reason.
#include "common/Cp1251.h"
#include "platform/FileReplace.h"
#include "support/Builders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace izpit {
namespace {

using test::Harness;
using test::ShownBox;
using test::ValidConfig;

// Holds the start line after registration and the whole results after the end, so its bytes tell
// how far a run came.
const QString kResults = QStringLiteral("QV_TAKE300.CSV");
// Present while a test runs. A confirmed exit removes it if TEST can be written, even when the
// results were given up; a time-out end leaves it with 3 bytes, and an exit that could not remove
// it leaves it with 0.
const QString kMarker = QStringLiteral("QV_TAKE3.0AS");

QString FaultDrive() {
    return qEnvironmentVariable("IZPIT_FAULT_DRIVE");
}

int Shell(const QString& command) {
    // Gives the exit code of the command, or a negative number when sh could not be run, so only 0
    // means success. Callers put paths in single quotes, so a path must hold none.
    return QProcess::execute(QStringLiteral("sh"), {QStringLiteral("-c"), command});
}

// A box that reports a failed save and offers to try again (not the confirmation of "Изход").
bool IsReport(const ShownBox& box) {
    return box.text.endsWith(QStringLiteral("за да опитам отново."));
}

// Each test brings about one fault with Fill or MakeReadOnly, then ends the run and looks at the
// boxes shown and the files left in TEST. The replies are queued beforehand; a test that wants a
// retry to succeed cures the fault in onShow, while the report is up, so that the Yes that follows
// meets a working drive.
class DiskFault : public ::testing::Test {
  protected:
    void SetUp() override {
        if (FaultDrive().isEmpty())
            GTEST_SKIP() << "IZPIT_FAULT_DRIVE names no small file system of its own; "
                            "tests/e2e/disk-faults.sh mounts one";
        h = std::make_unique<Harness>(test::ShippedContent(), DriveType::Fixed, FaultDrive());
        ASSERT_TRUE(h->platform.dir.isValid());
    }
    // GoogleTest calls this after a skip too, when h is null; readOnly is then false, so Test() is
    // not reached. The mount goes here because h is destroyed only later, and the filler goes so
    // that the next test finds room.
    void TearDown() override {
        if (readOnly) Shell(QStringLiteral("umount '%1'").arg(Test()));
        Free();
    }
    QString Test() const { return h->platform.dir.path() + QStringLiteral("/TEST"); }
    QStringList Names() const {
        return QDir(Test()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }

    // Fills the drive to its last byte.
    void Fill() {
        const QByteArray path = QFile::encodeName(FaultDrive() + QStringLiteral("/filler"));
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0);
        // Smaller blocks take the room that larger ones leave. With 70000 bytes free and blocks
        // written whole, one of 65536 fits, then one of 4096, and the last 368 go byte by byte. A
        // short or failed write ends each pass.
        for (const size_t chunk : {size_t(65536), size_t(4096), size_t(1)}) {
            const std::string block(chunk, 'x');
            while (::write(fd, block.data(), chunk) == ssize_t(chunk)) {
            }
        }
        ::fsync(fd);
        ::close(fd);
        // QFile buffers, so a full drive may let open and write succeed and show itself only at
        // flush; a failure at any of the three proves the drive full.
        QFile probe(FaultDrive() + QStringLiteral("/probe"));
        ASSERT_TRUE(!probe.open(QIODevice::WriteOnly) || probe.write(QByteArray(8192, 'p')) < 8192 ||
                    !probe.flush())
            << "the drive is not full";
        probe.remove();
    }
    void Free() { QFile::remove(FaultDrive() + QStringLiteral("/filler")); }

    void MakeReadOnly() {
        // The folder is mounted onto itself and that mount alone is made read-only, so the rest of
        // the drive stays writable. Permission bits would not do, since root, who may mount, is
        // not held by them.
        ASSERT_EQ(
            Shell(QStringLiteral("mount --bind '%1' '%1' && mount -o remount,bind,ro '%1'").arg(Test())), 0);
        readOnly = true;
    }
    void MakeWritable() {
        // Uncovers the same folder with the same files. Clearing readOnly afterwards keeps
        // TearDown from unmounting a second time.
        ASSERT_EQ(Shell(QStringLiteral("umount '%1'").arg(Test())), 0);
        readOnly = false;
    }

    void Registered(const QString& settings = QString()) {
        h->Load(ValidConfig(QStringLiteral("setting.37 = 1\n") + settings));
        ASSERT_FALSE(h->W().Ended());
        h->Register();
        // Kept so that a test can show that a failed save left the earlier file byte for byte as
        // it was.
        startLine = h->ResultsBytes(kResults);
        ASSERT_TRUE(startLine.startsWith(EncodeCp1251(QStringLiteral("Име на теста"))));
    }
    void Exit(std::deque<Reply> afterConfirmation) {
        h->platform.messages.replies = std::move(afterConfirmation);
        // The confirmation comes before any report, so its Yes goes to the front: {Yes, No}
        // becomes Yes, Yes, No, which confirms, tries again once and then gives up.
        h->platform.messages.replies.push_front(Reply::Yes);
        h->W().mnuKrajtest_Click();
        ASSERT_TRUE(h->W().Ended());
    }
    // The boxes after the confirmation of "Изход" (or all, for other ends).
    std::vector<ShownBox> Reports(size_t from = 1) const {
        const auto& shown = h->platform.messages.shown;
        // The cap keeps the range valid when fewer boxes were shown than are to be passed over;
        // the result is then empty.
        return {shown.begin() + std::min(from, shown.size()), shown.end()};
    }
    bool WholeResults() const {
        const QByteArray bytes = h->ResultsBytes(kResults);
        // A file cut short lacks the last line break or some of the 22 lines. The first line is
        // not among those counted, as each must follow a line break.
        return bytes.startsWith(EncodeCp1251(QStringLiteral("% успеваемост: "))) && bytes.endsWith("\r\n") &&
               bytes.count("\r\nQV_TAKE3,") == 22;
    }

    std::unique_ptr<Harness> h;
    QByteArray startLine;
    bool readOnly = false;
};

TEST_F(DiskFault, FullAtRegistrationIsReportedAndTheRetryWritesTheStartLine) {
    h->Load(ValidConfig(QStringLiteral("setting.37 = 1\n")));
    // Filled only after Load, so that start-up meets no fault and registration is the first to
    // need room.
    Fill();
    h->platform.messages.onShow = [this](const ShownBox& box) {
        if (IsReport(box)) Free();
    };
    h->platform.messages.replies = {Reply::Yes};
    h->Register();
    const auto reports = Reports(0);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].text.contains(QStringLiteral("На диска няма свободно място.")))
        << reports[0].text.toStdString();
    EXPECT_TRUE(reports[0].text.contains(h->platform.TestPath(kResults)));
    const QByteArray bytes = h->ResultsBytes(kResults);
    EXPECT_TRUE(bytes.startsWith(EncodeCp1251(QStringLiteral("Име на теста"))));
    // One line break, and that at the end: the retry wrote the line once, with nothing of the
    // failed attempt before it.
    EXPECT_EQ(bytes.count("\r\n"), 1);
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    // The exact list also shows that no temporary file stayed behind in TEST.
    EXPECT_EQ(Names(),
              (QStringList{QStringLiteral("QV_TAKE3.0AS"), QStringLiteral("QV_TAKE3.CFG"), kResults}));
}

TEST_F(DiskFault, FullAtExitGivenUpLeavesTheStartLineWhole) {
    Registered();
    Fill();
    Exit({Reply::Yes, Reply::No});
    const auto reports = Reports();
    ASSERT_EQ(reports.size(), 2u);
    for (const ShownBox& box : reports)
        EXPECT_TRUE(box.text.contains(QStringLiteral("На диска няма свободно място.")))
            << box.text.toStdString();
    EXPECT_EQ(h->ResultsBytes(kResults), startLine);
    EXPECT_FALSE(h->platform.TestFileExists(kMarker));
    EXPECT_EQ(Names(), (QStringList{QStringLiteral("QV_TAKE3.CFG"), kResults}));
}

TEST_F(DiskFault, FullAtExitRetriedAfterSpaceIsFreedWritesTheWholeResults) {
    Registered();
    Fill();
    h->platform.messages.onShow = [this](const ShownBox& box) {
        // The confirmation passes through here too; freeing room at that point would cure the
        // fault before the save was tried.
        if (IsReport(box)) Free();
    };
    Exit({Reply::Yes});
    EXPECT_EQ(Reports().size(), 1u);
    EXPECT_TRUE(WholeResults());
    EXPECT_FALSE(h->platform.TestFileExists(kMarker));
}

TEST_F(DiskFault, FullAtTheTimeOutEndIsRetriedAndTheMarkerKeepsItsLine) {
    Registered(QStringLiteral("setting.35 = 1\n"));
    Fill();
    h->platform.messages.onShow = [this](const ShownBox& box) {
        if (IsReport(box)) Free();
    };
    h->platform.messages.replies = {Reply::Yes};
    // The limit of 200 ticks turns a run that does not end into a failure instead of an endless
    // loop.
    for (int tick = 0; tick < 200 && !h->W().Ended(); ++tick)
        h->W().Timer1_Timer();
    ASSERT_TRUE(h->W().Ended());
    ASSERT_EQ(Reports(0).size(), 1u);
    EXPECT_TRUE(Reports(0)[0].text.contains(QStringLiteral("На диска няма свободно място.")));
    EXPECT_TRUE(WholeResults());
    EXPECT_EQ(h->platform.TestFileSize(kMarker), 3);
}

TEST_F(DiskFault, ReadOnlyFolderNamesResultsAndMarkerAndTheRetrySavesBoth) {
    Registered();
    MakeReadOnly();
    h->platform.messages.onShow = [this](const ShownBox& box) {
        // The check of readOnly keeps a second report from unmounting again.
        if (IsReport(box) && readOnly) MakeWritable();
    };
    Exit({Reply::Yes});
    const auto reports = Reports();
    ASSERT_EQ(reports.size(), 1u);
    const QString& text = reports[0].text;
    EXPECT_TRUE(text.contains(h->platform.TestPath(kResults))) << text.toStdString();
    EXPECT_TRUE(text.contains(h->platform.TestPath(kMarker)));
    EXPECT_TRUE(text.contains(QStringLiteral("Дискът е само за четене.")));
    EXPECT_TRUE(WholeResults());
    EXPECT_FALSE(h->platform.TestFileExists(kMarker));
}

TEST_F(DiskFault, ReadOnlyFolderGivenUpSaysTheMarkerMustBeRemoved) {
    Registered();
    MakeReadOnly();
    Exit({Reply::No});
    const auto reports = Reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(
        reports[0].text.contains(QStringLiteral("трябва да бъде изтрит, преди тестът да бъде стартиран")));
    EXPECT_EQ(h->ResultsBytes(kResults), startLine);
    // Still empty, neither removed nor given its line, which is why the box has to speak of
    // deleting it.
    EXPECT_EQ(h->platform.TestFileSize(kMarker), 0);
}

TEST_F(DiskFault, AFolderWhereTheResultsFileShouldBeIsNamed) {
    Registered();
    ASSERT_TRUE(QFile::remove(h->platform.TestPath(kResults)));
    ASSERT_TRUE(QDir().mkdir(h->platform.TestPath(kResults)));
    h->platform.messages.onShow = [this](const ShownBox& box) {
        // rmdir removes only an empty folder, so the retry can succeed only if the failed save put
        // nothing inside.
        if (IsReport(box)) QDir().rmdir(h->platform.TestPath(kResults));
    };
    Exit({Reply::Yes});
    const auto reports = Reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].text.contains(QStringLiteral("\r\nима папка.")) &&
                reports[0].text.contains(QStringLiteral("Премахнете папката оттам или я преименувайте")))
        << reports[0].text.toStdString();
    EXPECT_TRUE(WholeResults());
}

// One scripted run from start-up to a confirmed exit, on a drive of its own in `parent`.
QByteArray ScriptedRun(const QString& parent, QByteArray* startLine) {
    // The bytes must come out the same in every run, since the kill test compares a child's files
    // with those of a run in its own process.
    Harness h(test::ShippedContent(), DriveType::Fixed, parent);
    h.Load(ValidConfig(QStringLiteral("setting.37 = 1\n")));
    h.Register();
    if (startLine) *startLine = h.ResultsBytes(kResults);
    h.AnswerTwoAndExit();
    return h.ResultsBytes(kResults);
}

// The child of KilledAtAnyMomentLeavesNoHalfFile: runs until it is killed.
TEST(DiskFaultChild, DISABLED_RunsUntilKilled) {
    const QString parent = qEnvironmentVariable("IZPIT_KILL_FOLDER");
    ASSERT_FALSE(parent.isEmpty());
    for (;;)
        ScriptedRun(parent, nullptr);
}

TEST_F(DiskFault, KilledAtAnyMomentLeavesNoHalfFile) {
    QByteArray start;
    // An undisturbed run gives the two contents a killed run may leave: the start line or the
    // whole results.
    const QByteArray results = ScriptedRun(FaultDrive(), &start);
    ASSERT_FALSE(start.isEmpty());
    ASSERT_TRUE(results.startsWith(EncodeCp1251(QStringLiteral("% успеваемост: "))));
    const QString folder = FaultDrive() + QStringLiteral("/killed");
    int absent = 0, started = 0, finished = 0;
    for (int round = 0; round < 40; ++round) {
        QDir(folder).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(folder));
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("IZPIT_KILL_FOLDER"), folder);
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_also_run_disabled_tests"),
                     QStringLiteral("--gtest_filter=DiskFaultChild.DISABLED_RunsUntilKilled")});
        ASSERT_TRUE(child.waitForStarted());
        ::usleep(static_cast<useconds_t>(QRandomGenerator::global()->bounded(200000, 1200000)));
        ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
        // Waits until the child is gone, so that nothing changes the files while they are read.
        child.waitForFinished();
        for (const QString& drive : QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QFile file(folder + u'/' + drive + QStringLiteral("/TEST/") + kResults);
            if (!file.exists()) {
                // Allowed: the kill may come before registration has written the file.
                ++absent;
                continue;
            }
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            if (bytes == start)
                ++started;
            else if (bytes == results)
                ++finished;
            else
                FAIL() << "round " << round << ": a results file of " << bytes.size() << " bytes";
        }
    }
    QDir(folder).removeRecursively();
    // Without this the test would pass even if every kill came before a child had made its drive.
    EXPECT_GT(absent + started + finished, 0) << "no kill met a run";
    std::printf("killed runs: %d without a file, %d with the start line, %d with the whole results\n", absent,
                started, finished);
}

} // namespace
} // namespace izpit
