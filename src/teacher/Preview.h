// The preview of a test: the real pupil's program with the test as it is now, on a drive of its own in a
// temporary folder, started at the chosen question. Nothing is written beside the teacher's files.
#pragma once

#include "content/Payload.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <optional>
#include <vector>

namespace izpit {

class SourceDocument;

// The files of a packed test: the source first, then the pictures it names, each once.
std::vector<PayloadEntry> PayloadOf(SourceDocument& document);

// `base` (the pupil's program, or a packed one whose test is replaced) with `entries` packed onto it,
// read back before it is given out; nothing and `fault` when that cannot be done.
std::optional<QByteArray> PackProgram(const QByteArray& base, const std::vector<PayloadEntry>& entries,
                                      QString* fault);

// The configuration of a preview: `regime` (a configuration description as izpit-cfg reads it; the
// shipped regime of the test when empty) with the questions asked in the order of the test from
// `question` on, so that the pupil's first question is that one.
std::optional<QByteArray> PreviewConfiguration(const QString& testId, int question, const QString& regime,
                                               QString* fault);

// A prepared preview: its temporary drive holds TEST/<code>.CFG and the program <code>. The folder is
// removed when the object goes.
class PreviewDrive {
  public:
    // Nothing and `fault` when the test has faults or the program cannot be made.
    static std::unique_ptr<PreviewDrive> Prepare(SourceDocument& document, int question,
                                                 const QByteArray& baseProgram, const QString& regime,
                                                 QString* fault);

    QString Folder() const { return m_folder.path(); }
    QString ProgramFile() const;
    // The command that runs the program with the folder as the root of a drive of its own: a private
    // mount namespace in which the folder is mounted on itself.
    QString Command() const;
    QStringList Arguments() const;

  private:
    PreviewDrive() = default;
    QTemporaryDir m_folder;
    QString m_testId;
};

} // namespace izpit
