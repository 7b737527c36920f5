// The preview of a test on a drive of its own.
#include "teacher/Preview.h"

#include "config/ConfigDescription.h"
#include "config/ConfigTemplate.h"
#include "platform/FileReplace.h"
#include "teacher/SourceDocument.h"
#include "testsource/ProgramContent.h"
#include "testsource/SourcePackage.h"
#include "testsource/SvgPicture.h"

#include <QDir>
#include <QFile>
#include <algorithm>

namespace izpit {

// The text is taken once, so the compiled build and the packed source come from the same bytes.
// Pictures come from the document's memory, not from the disk, and unsaved ones are therefore
// included.
std::vector<PayloadEntry> PayloadOf(SourceDocument& document) {
    const QByteArray text = document.Text();
    const SourceBuild build =
        CompileTestSource(text, document.FileName(), document.PictureFilesLookup(), SvgPictureRenderer());
    return PayloadEntries(document.FileName(), text, build);
}

std::optional<QByteArray> PackProgram(const QByteArray& base, const std::vector<PayloadEntry>& entries,
                                      QString* fault) {
    // The literal is split because a hex escape takes in all hex digits that follow it: unsplit,
    // the E of ELF would become part of the escape.
    if (!base.startsWith("\x7F"
                         "ELF") &&
        !base.startsWith("MZ")) {
        *fault = QStringLiteral("програмата на ученика не е изпълнима програма");
        return std::nullopt;
    }
    const PayloadRead existing = ReadPayload(base);
    if (existing.state == PayloadState::Damaged) {
        *fault = QStringLiteral("тестът, вложен в програмата на ученика, е повреден: ") + existing.fault;
        return std::nullopt;
    }
    // Only the program part of `base` is kept, so packing onto an already packed program replaces
    // its test instead of adding a second payload behind the first.
    QByteArray packed = base.left(existing.programSize) + EncodePayload(entries);
    // The result is read back and its content loaded before it is handed out, so an encoding the
    // reader would refuse ends here as a fault and not at the start of the program.
    const PayloadRead back = ReadPayload(packed);
    if (back.state != PayloadState::Present ||
        !ContentFromPayload(back.entries, QString()).refusal.isEmpty()) {
        *fault = QStringLiteral("пакетираният тест не се прочита обратно");
        return std::nullopt;
    }
    return packed;
}

std::optional<QByteArray> PreviewConfiguration(const QString& testId, int question, const QString& regime,
                                               QString* fault) {
    // For question 7 the text gains a last line `setting.31 = 7`, which overrides an earlier
    // value. The line break in front of it ends a description that has no final one.
    QString description = regime.isEmpty() ? NewConfigDescription(testId) : regime;
    // A later line wins: the first question of the run, in the order of the test.
    if (question > 1) description += QStringLiteral("\nsetting.31 = %1\n").arg(question);
    const ConfigDescription parsed = ParseConfigDescription(description);
    if (!parsed.errors.isEmpty()) {
        *fault = QStringLiteral("режимът не може да се запише: ") + parsed.errors.join(QStringLiteral("; "));
        return std::nullopt;
    }
    return BuildConfigurationFile(parsed.records);
}

std::unique_ptr<PreviewDrive> PreviewDrive::Prepare(SourceDocument& document, int question,
                                                    const QByteArray& baseProgram, const QString& regime,
                                                    QString* fault) {
    // Faults stop the preview before anything is packed or a temporary folder exists.
    if (!document.Faults().empty()) {
        *fault = QStringLiteral("тестът има грешки (%1); поправете ги в „Въпроси“ и „Тест“")
                     .arg(document.Faults().size());
        return nullptr;
    }
    // The same upper-case identifier goes into the configuration, the name of the .CFG file and
    // the name of the program, so the three agree.
    const QString testId = document.Source().testId.toUpper();
    const std::optional<QByteArray> program = PackProgram(baseProgram, PayloadOf(document), fault);
    if (!program) return nullptr;
    const std::optional<QByteArray> configuration = PreviewConfiguration(testId, question, regime, fault);
    if (!configuration) return nullptr;
    // The constructor is private, so std::make_unique cannot be used. From here on an early return
    // destroys the drive and with it the temporary folder.
    std::unique_ptr<PreviewDrive> drive(new PreviewDrive);
    drive->m_testId = testId;
    if (!drive->m_folder.isValid() || !QDir(drive->Folder()).mkdir(QStringLiteral("TEST"))) {
        *fault = QStringLiteral("временната папка не може да се създаде");
        return nullptr;
    }
    QString reason;
    if (!ReplaceFileWhole(drive->Folder() + QStringLiteral("/TEST/") + testId + QStringLiteral(".CFG"),
                          *configuration, &reason) ||
        !ReplaceFileWhole(drive->ProgramFile(), *program, &reason)) {
        *fault = reason;
        return nullptr;
    }
    // The shell starts this file with exec, which needs the execute permission; the owner alone
    // gets it.
    QFile::setPermissions(drive->ProgramFile(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return drive;
}

QString PreviewDrive::ProgramFile() const {
    return QDir(Folder()).filePath(m_testId);
}

QString PreviewDrive::Command() const {
    return QStringLiteral("unshare");
}

QStringList PreviewDrive::Arguments() const {
    // Mapping the user to root inside a new user namespace lets mount work without real root
    // rights, and the new mount namespace keeps the bind mount from the rest of the system. With
    // `sh -c` the first argument after the script is $0, here the folder, and the next is $1, the
    // program; passed this way and quoted, paths with spaces stay whole. The cd comes after the
    // mount so that the working directory lies on the new mount.
    return {QStringLiteral("--user"),
            QStringLiteral("--map-root-user"),
            QStringLiteral("--mount"),
            QStringLiteral("/bin/sh"),
            QStringLiteral("-c"),
            QStringLiteral("mount --bind \"$0\" \"$0\" && cd \"$0\" && exec \"$1\""),
            Folder(),
            ProgramFile()};
}

} // namespace izpit
