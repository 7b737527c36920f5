// The preview of a test: the real pupil's program with the test as it is now, on a drive of its own in a
// temporary folder, started at the chosen question. Nothing is written beside the teacher's files.
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <optional>

namespace izpit {

class SourceDocument;

// The configuration of a preview: `regime` (a configuration description as izpit-cfg reads it; the
// shipped regime of the test when empty) naming `version` (when given: the test's own), with the questions
// asked in the order of the test from `question` on, so that the pupil's first question is that one, and a
// registration that needs no name.
std::optional<QByteArray> PreviewConfiguration(const QString& testId, const QString& version, int question,
                                               const QString& regime, QString* fault);

// What the preview says when the pupil's program has ended: closed, ended with a code (`code`: the drive
// of its own could not be made, or the program refused), or stopped by a signal (`code` is the signal).
QString PreviewEndText(QProcess::ExitStatus status, int code);

// A prepared preview in a temporary folder: the test as it is now saved in "source/", packed as
// izpit-pack packs it into the test file "drive/<code>.izpit", and "drive/TEST/<code>.CFG". The folder
// is removed when the object goes.
class PreviewDrive {
  public:
    // Nothing and `fault` when the test has faults or cannot be packed.
    static std::unique_ptr<PreviewDrive> Prepare(SourceDocument& document, int question,
                                                 const QString& regime, QString* fault);

    QString Folder() const { return m_folder.path(); }
    QString DriveFolder() const; // the root of the preview's drive
    QString TestFile() const;    // drive/<code>.izpit
    // The command that runs `program` (the pupil's izpit) on the test file with the drive folder as the
    // root of a drive of its own: a private mount namespace in which the folder is mounted on itself.
    static QString Command();
    QStringList Arguments(const QString& program) const;

  private:
    PreviewDrive() = default;
    QTemporaryDir m_folder;
    QString m_testId;
};

} // namespace izpit
