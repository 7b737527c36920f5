// Where the programs of this package are.
#include "commands/SiblingPrograms.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace izpit {

QString FindSiblingProgram(const QString& name) {
    QStringList folders;
    const QStringList arguments = QCoreApplication::arguments();
    if (!arguments.isEmpty()) folders << QFileInfo(arguments.front()).absolutePath(); // a link's own folder
    const QString own = QCoreApplication::applicationDirPath();
    folders << own;
    // A build tree: every program has its folder, and commands/ holds them side by side.
    folders << QDir(own).filePath(QStringLiteral("../../commands"))
            << QDir(own).filePath(QStringLiteral("../commands"));
    if (name.endsWith(QStringLiteral(".exe"))) // the Windows build beside the native one: build/windows/
        for (const char* relative : {"../../../windows/app", "../../windows/app", "../windows/app"})
            folders << QDir(own).filePath(QString::fromLatin1(relative));
    for (const QString& folder : folders) {
        const QFileInfo candidate(QDir(folder).filePath(name));
        if (candidate.isFile()) return QDir::cleanPath(candidate.absoluteFilePath());
    }
    return {};
}

} // namespace izpit
