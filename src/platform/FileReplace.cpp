// The names of replacements in progress, and removing what interrupted ones left.
#include "platform/FileReplace.h"

#include "platform/LocalFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

namespace izpit {

QString ReplacementName(const QString& path) {
    QString letters(6, u'a');
    for (QChar& c : letters)
        c = QChar(u'a' + QRandomGenerator::global()->bounded(26));
    return path + QLatin1String(kReplaceMark) + letters;
}

void RemoveReplaceLeftovers(const QString& pathPrefix) {
    const QFileInfo prefix(pathPrefix);
    const QDir folder = prefix.absoluteDir();
    const QString pattern = prefix.fileName() + u'*' + QLatin1String(kReplaceMark) + QStringLiteral("??????");
    const QStringList names =
        folder.entryList({pattern}, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QString& name : names)
        DeleteLocalFile(folder.filePath(name), nullptr);
}

} // namespace izpit
