// The names of replacements in progress, and removing what interrupted ones left.
#include "platform/FileReplace.h"

#include "platform/LocalFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

namespace izpit {

// Makes the temporary names of replacements, and finds and deletes files that still bear such
// names. Both halves rely on one shape, the mark followed by six letters at the end, so the 6 here
// and kLetters must change together.
QString ReplacementName(const QString& path) {
    QString letters(6, u'a');
    for (QChar& c : letters)
        c = QChar(u'a' + QRandomGenerator::global()->bounded(26));
    return path + QLatin1String(kReplaceMark) + letters;
}

QStringList ReplacementLeftovers(const QDir& folder, const QString& name, NameMatch match) {
    const QString mark = QLatin1String(kReplaceMark);
    constexpr qsizetype kLetters = 6;
    QStringList found =
        folder.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks, QDir::Name);
    found.removeIf([&](const QString& candidate) {
        // Counted from the end: "A.CFG.~izpitabcdef" has 18 characters, so markAt is 18 - 6 - 7 =
        // 5, the length of "A.CFG", and Exact accepts it. A name too short fails the first test
        // below.
        const qsizetype markAt = candidate.size() - kLetters - mark.size();
        const bool leftover =
            markAt >= name.size() && (match == NameMatch::Beginning || markAt == name.size()) &&
            candidate.startsWith(name, Qt::CaseInsensitive) &&
            QStringView(candidate).mid(markAt, mark.size()).compare(mark, Qt::CaseInsensitive) == 0;
        return !leftover;
    });
    return found;
}

void RemoveReplaceLeftovers(const QString& pathPrefix) {
    const QFileInfo prefix(pathPrefix);
    const QDir folder = prefix.absoluteDir();
    // A file that cannot be deleted is passed over and the loop goes on.
    for (const QString& name : ReplacementLeftovers(folder, prefix.fileName(), NameMatch::Beginning))
        DeleteLocalFile(folder.filePath(name), nullptr);
}

} // namespace izpit
