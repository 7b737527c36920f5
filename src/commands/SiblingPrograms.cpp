// Where the programs of this package are.
#include "commands/SiblingPrograms.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace izpit {
namespace {

// How deep a program sits in its native build folder: build/NAME/tools/izpit-make-stick/ is the deepest.
constexpr int kBuildDepth = 3;

// The places of `name` to try from one start folder, nearest first.
QStringList Candidates(const QString& name, const QString& start) {
    const QDir own(start);
    // Installed side by side; in a build tree every program has its folder and commands/ holds them all.
    QStringList folders{own.path(), own.filePath(QStringLiteral("../../commands")),
                        own.filePath(QStringLiteral("../commands"))};
    // The Windows build writes its programs at the top of build/windows/, a sibling of the native build
    // folder (build/test, build/release) that holds the start.
    if (name.endsWith(QStringLiteral(".exe"))) {
        QString ancestor = own.path();
        for (int up = 0; up < kBuildDepth; ++up) {
            folders << QDir(ancestor).filePath(QStringLiteral("../windows"));
            ancestor = QDir(ancestor).filePath(QStringLiteral(".."));
        }
    }
    QStringList candidates;
    for (const QString& folder : folders)
        candidates << QDir(folder).filePath(name);
    return candidates;
}

} // namespace

QStringList RunningProgramFolders() {
    QStringList folders;
    const QStringList arguments = QCoreApplication::arguments();
    if (!arguments.isEmpty()) folders << QFileInfo(arguments.front()).absolutePath(); // a link's own folder
    folders << QCoreApplication::applicationDirPath();
    return folders;
}

QString FindSiblingProgram(const QString& name, const QStringList& startFolders) {
    for (const QString& start : startFolders.isEmpty() ? RunningProgramFolders() : startFolders)
        for (const QString& path : Candidates(name, start)) {
            const QFileInfo candidate(path);
            if (candidate.isFile()) return QDir::cleanPath(candidate.absoluteFilePath());
        }
    return {};
}

} // namespace izpit
