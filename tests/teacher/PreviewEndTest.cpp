// What the preview says when the pupil's program has ended, and that a program which dies of a signal
// inside the preview's own drive is seen as a crash, not as an exit code of the wrapper.
#include "support/CaseName.h"
#include "teacher/Preview.h"
#include "teacher/SourceDocument.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace izpit {
namespace {

// Checks the sentence built from a process's exit status and code, first with fixed pairs and then
// with real processes. The table cases call PreviewEndText directly, so they need no drive. The
// last test prepares one drive from a test document, writes small shell scripts into a temporary
// folder and runs each through the preview command. A script that exits with 0 goes first, since
// the other results mean something only where a drive can be made.
struct EndCase {
    const char* name;
    QProcess::ExitStatus status;
    int code;
    const char* text;
};

void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.name;
}

class PreviewEnd : public ::testing::TestWithParam<EndCase> {};

TEST_P(PreviewEnd, TheEndIsNamedByHowTheProgramEnded) {
    const EndCase& c = GetParam();
    EXPECT_EQ(PreviewEndText(c.status, c.code).toStdString(), c.text);
}

// The number 11 stands under both statuses on purpose: with NormalExit it is reported as a code,
// with CrashExit as a signal, so the status must be looked at before the number.
INSTANTIATE_TEST_SUITE_P(
    Cases, PreviewEnd,
    ::testing::Values(
        EndCase{"closed", QProcess::NormalExit, 0, "Прегледът е затворен."},
        EndCase{"refused", QProcess::NormalExit, 1,
                "Прегледът завърши с код 1 (отделно място не може да се направи или програмата отказа)."},
        EndCase{"code_11_is_a_code", QProcess::NormalExit, 11,
                "Прегледът завърши с код 11 (отделно място не може да се направи или програмата отказа)."},
        EndCase{"segmentation_fault", QProcess::CrashExit, 11,
                "Програмата на ученика спря аварийно (сигнал 11)."},
        EndCase{"aborted", QProcess::CrashExit, 6, "Програмата на ученика спря аварийно (сигнал 6)."}),
    test::CaseName);

// A stand-in for the pupil's program: a script that ends as `body` says.
QString Program(const QTemporaryDir& folder, const char* name, const char* body) {
    const QString path = folder.filePath(QString::fromLatin1(name));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return QString();
    file.write(QByteArray("#!/bin/sh\n") + body + '\n');
    // Closing writes out what QFile still buffers, so the whole script is on disk before it is
    // run.
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

QString RunInPreview(const PreviewDrive& drive, const QString& program) {
    QProcess process;
    process.start(PreviewDrive::Command(), drive.Arguments(program));
    // This text matches no expected sentence, so a run that fails to start or passes 30 seconds
    // cannot be taken for a normal end.
    if (!process.waitForFinished(30000)) return QStringLiteral("did not end");
    return PreviewEndText(process.exitStatus(), process.exitCode());
}

TEST(PreviewEnd, AProgramKilledByASignalInsideThePreviewIsACrash) {
    SourceDocument document;
    ASSERT_TRUE(document.Open(QStringLiteral(IZPIT_TEST_CONTENT_DIR "/QV_TAKE3.yaml")).empty());
    QString fault;
    const std::unique_ptr<PreviewDrive> drive = PreviewDrive::Prepare(document, 1, QString(), &fault);
    ASSERT_TRUE(drive) << fault.toStdString();
    QTemporaryDir programs;
    ASSERT_TRUE(programs.isValid());
    const QString closed = RunInPreview(*drive, Program(programs, "closed", "exit 0"));
    if (closed != u"Прегледът е затворен.")
        GTEST_SKIP() << "no drive of its own can be made here: " << closed.toStdString();
    // In the script $$ is the shell's own process number, so the shell itself dies of the signal
    // instead of returning a code.
    EXPECT_EQ(RunInPreview(*drive, Program(programs, "crashed", "kill -SEGV $$")).toStdString(),
              "Програмата на ученика спря аварийно (сигнал 11).");
    EXPECT_EQ(RunInPreview(*drive, Program(programs, "refused", "exit 3")).toStdString(),
              "Прегледът завърши с код 3 (отделно място не може да се направи или програмата отказа).");
}

} // namespace
} // namespace izpit
