// What the page „Към учениците“ hands to the stick maker.
#include "teacher/Distribution.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <algorithm>

namespace izpit {

// The target is checked first, then the configuration is chosen. A refusal sets the text and
// returns nothing; on success the refusal is left untouched. An empty test is passed on as it is.
std::optional<StickRequest> DistributionRequest(const DistributionChoice& choice, const Regime& regime,
                                                const QString& scratchFolder, QString* refusal) {
    StickRequest request;
    request.target = choice.target.trimmed();
    request.test = choice.test.trimmed();
    request.includeWindows = choice.includeWindows;
    if (request.target.isEmpty()) {
        *refusal = QStringLiteral("Изберете стика или папката, на която да се запише тестът.");
        return std::nullopt;
    }
    // A named file wins outright: the regime is neither checked nor written, so its faults cannot
    // stop the request. A name of spaces alone counts as empty.
    if (!choice.configurationFile.trimmed().isEmpty()) {
        request.configuration = choice.configurationFile.trimmed();
        return request;
    }
    const QString path = QDir(scratchFolder).filePath(regime.TestId() + QStringLiteral(".CFG"));
    QString error;
    if (!WriteRegimeFile(regime, path, &error)) {
        *refusal = QStringLiteral("Режимът от страницата „Режим“ не може да се запише: ") + error;
        return std::nullopt;
    }
    // The request carries only the path, so the scratch folder must still exist when the stick is
    // made.
    request.configuration = path;
    return request;
}

// Each remark goes on a line of its own. The one about Windows names the first written file, so it
// is added only when something was written.
QString DistributionStatus(const StickOutcome& outcome) {
    QString text = outcome.message;
    for (const QString& note : outcome.notes)
        text += QStringLiteral("\nВнимание: ") + note;
    if (outcome.windowsMissing && !outcome.written.isEmpty())
        text += QStringLiteral("\nВнимание: програмата за Windows (izpit.exe) не е намерена: на стика е само "
                               "тестовият файл %1 за компютри с Изпит. Махнете отметката „И програмата за "
                               "Windows“, за да я оставите нарочно.")
                    .arg(QFileInfo(outcome.written.front()).fileName());
    return text;
}

// Volumes are recognised by their mount point alone, under the two folders where Linux desktops
// usually mount removable drives. Read-only ones are left out because a test could not be written
// to them.
QStringList MountedSticks() {
    QStringList roots;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QString root = volume.rootPath();
        if (volume.isValid() && volume.isReady() && !volume.isReadOnly() &&
            (root.startsWith(QStringLiteral("/media/")) || root.startsWith(QStringLiteral("/run/media/"))))
            roots << root;
    }
    roots.sort();
    return roots;
}

// Multiplying before dividing keeps the fraction: 1 of 3 gives 1000 / 3 = 333, where dividing
// first would give 0. An unknown total of 0 gives 0, and a count past the total stays at 1000.
int Permille(qint64 done, qint64 total) {
    if (total <= 0) return 0;
    return static_cast<int>(std::clamp<qint64>(done * 1000 / total, 0, 1000));
}

} // namespace izpit
