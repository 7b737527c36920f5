// Where a program of this package is found from the folder of the one running: installed side by side,
// in a native build folder, and the Windows program in the Windows build beside it.
#include "commands/SiblingPrograms.h"
#include "support/CaseName.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace izpit {
namespace {

// A checkout's build folders and an installed folder, each program a stand-in file.
constexpr const char* kTree[] = {
    "build/test/tools/izpit-make-stick/izpit-make-stick",
    "build/test/tools/izpit-teacher/izpit-teacher",
    "build/test/app/izpit",
    "build/test/commands/izpit",
    "build/windows/izpit.exe",
    "build/windows/izpit-cfg", // not a Windows name: native programs are never looked for there
    "build/windows/app/libizpit.dll.a",
    "usr/bin/izpit-make-stick",
    "usr/bin/izpit.exe",
    // A checkout with only a native build.
    "bare/build/release/tools/izpit-make-stick/izpit-make-stick",
};

struct Lookup {
    const char* name; // the row's name
    const char* program;
    const char* start; // the running program's folder, under the tree
    const char* found; // under the tree; empty: not found
};

void PrintTo(const Lookup& row, std::ostream* os) {
    *os << row.name;
}

class FindSiblingProgramTest : public ::testing::TestWithParam<Lookup> {
  protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        for (const char* file : kTree) {
            const QString path = m_dir.filePath(QString::fromLatin1(file));
            ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
            QFile out(path);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write("MZ");
        }
    }
    QTemporaryDir m_dir;
};

TEST_P(FindSiblingProgramTest, FindsTheProgramWhereItsBuildOrPackagePutsIt) {
    const Lookup& row = GetParam();
    const QString start = m_dir.filePath(QString::fromLatin1(row.start));
    const QString expected = *row.found ? m_dir.filePath(QString::fromLatin1(row.found)) : QString();
    EXPECT_EQ(FindSiblingProgram(QString::fromLatin1(row.program), {start}), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, FindSiblingProgramTest,
    ::testing::Values(
        Lookup{"WindowsBuildBesideATool", "izpit.exe", "build/test/tools/izpit-make-stick",
               "build/windows/izpit.exe"},
        Lookup{"WindowsBuildBesideTheProgram", "izpit.exe", "build/test/app", "build/windows/izpit.exe"},
        Lookup{"WindowsBuildBesideTheCommandsLinks", "izpit.exe", "build/test/commands",
               "build/windows/izpit.exe"},
        Lookup{"InstalledSideBySide", "izpit.exe", "usr/bin", "usr/bin/izpit.exe"},
        Lookup{"NativeProgramInTheCommandsFolder", "izpit", "build/test/tools/izpit-teacher",
               "build/test/commands/izpit"},
        Lookup{"NativeProgramNeverInTheWindowsBuild", "izpit-cfg", "build/test/app", ""},
        Lookup{"NoWindowsProgramBuilt", "izpit.exe", "bare/build/release/tools/izpit-make-stick", ""}),
    test::CaseName);

TEST(FindSiblingProgram, TriesTheStartFoldersInTurn) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(u"first"_qs) && QDir(dir.path()).mkpath(u"second"_qs));
    QFile program(dir.filePath(u"second/izpit-cfg"_qs));
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.close();
    EXPECT_EQ(FindSiblingProgram(u"izpit-cfg"_qs, {dir.filePath(u"first"_qs), dir.filePath(u"second"_qs)}),
              program.fileName());
}

} // namespace
} // namespace izpit
