// A scratch folder in the temporary folder that a later run removes when its owner died without
// removing it (a kill, a power cut): the folder holds a lock file of its owner's process.
#pragma once

#include <QDir>
#include <QLockFile>
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace izpit {

class WorkFolder {
  public:
    // A new folder `<temporary>/<prefix>XXXXXX`, after the folders of that prefix whose owners are gone
    // are removed.
    explicit WorkFolder(const QString& prefix, const QString& temporary = QDir::tempPath());
    ~WorkFolder();
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

    bool isValid() const { return m_owner != nullptr; }
    QString path() const { return m_folder->path(); }
    // Why there is no folder, in Bulgarian, naming the temporary folder.
    QString failure() const { return m_failure; }

    // Removes the folders of `prefix` in `temporary` whose owner's process is no longer running.
    static void RemoveAbandoned(const QString& temporary, const QString& prefix);

  private:
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<QLockFile> m_owner;
    QString m_failure;
};

} // namespace izpit
