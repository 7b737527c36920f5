// Scratch folders with a lock file of their owner, and the removal of those whose owner died.
#include "platform/WorkFolder.h"

#include "platform/FileFailure.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace izpit {
namespace {

const QString kOwnerFile = QStringLiteral("owner.lock");
// A folder without its lock file is a run killed between making the folder and locking it, or a run
// doing that now: only one that old is taken for abandoned.
constexpr qint64 kUnlockedAge = 10 * 60;

std::unique_ptr<QLockFile> Owner(const QString& folder) {
    auto lock = std::make_unique<QLockFile>(QDir(folder).filePath(kOwnerFile));
    // Only a dead owner makes a lock stale: a long run keeps its folder however old the lock.
    lock->setStaleLockTime(0);
    return lock;
}

} // namespace

WorkFolder::WorkFolder(const QString& prefix, const QString& temporary) {
    RemoveAbandoned(temporary, prefix);
    ClearSystemError(); // what fails below is named from its own error
    m_folder = std::make_unique<QTemporaryDir>(QDir(temporary).filePath(prefix + QStringLiteral("XXXXXX")));
    if (m_folder->isValid()) {
        auto owner = Owner(m_folder->path());
        if (owner->tryLock(0)) m_owner = std::move(owner);
    }
    if (!m_owner) {
        m_failure = QStringLiteral("във временната папка %1 не може да се записва (%2)")
                        .arg(QDir::toNativeSeparators(temporary), QtFailureText(m_folder->errorString()));
    }
}

WorkFolder::~WorkFolder() {
    // The lock goes first: Windows deletes no file held open. A folder without its lock file is left
    // alone by other runs while it is young, so none takes it between the two steps.
    if (m_owner) m_owner->unlock();
    m_folder->remove();
}

void WorkFolder::RemoveAbandoned(const QString& temporary, const QString& prefix) {
    const QDir dir(temporary);
    const QDateTime now = QDateTime::currentDateTime();
    for (const QFileInfo& entry : dir.entryInfoList({prefix + QStringLiteral("??????")},
                                                    QDir::Dirs | QDir::Hidden | QDir::NoSymLinks)) {
        const QString folder = entry.absoluteFilePath();
        const QFileInfo lockFile(QDir(folder).filePath(kOwnerFile));
        const auto owner = Owner(folder);
        qint64 pid = 0;
        QString host, program;
        if (!lockFile.exists() || !owner->getLockInfo(&pid, &host, &program)) {
            // No owner written (yet): killed right at the start, or starting now.
            const QDateTime made = lockFile.exists() ? lockFile.lastModified() : entry.lastModified();
            if (made.secsTo(now) > kUnlockedAge) QDir(folder).removeRecursively();
            continue;
        }
        if (!owner->tryLock(0)) continue; // its owner runs
        owner->unlock();
        QDir(folder).removeRecursively();
    }
}

} // namespace izpit
