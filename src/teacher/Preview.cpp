// The preview of a test on a drive of its own.
#include "teacher/Preview.h"

#include "commands/PackCommand.h"
#include "config/ConfigDescription.h"
#include "config/ConfigTemplate.h"
#include "platform/FileReplace.h"
#include "teacher/SourceDocument.h"

#include <QDir>

namespace izpit {

std::optional<QByteArray> PreviewConfiguration(const QString& testId, const QString& version, int question,
                                               const QString& regime, QString* fault) {
    QString description = regime.isEmpty() ? NewConfigDescription(testId) : regime;
    if (!version.isEmpty()) description += QStringLiteral("\nversion = %1").arg(version);
    // A later line wins. The teacher registers with „Въведи“ alone (an empty name is accepted), and the
    // first question of the run is the chosen one, the others following in the order of the test.
    description += QStringLiteral("\nsetting.19 = 0\n");
    if (question > 1) description += QStringLiteral("setting.31 = %1\n").arg(question);
    const ConfigDescription parsed = ParseConfigDescription(description);
    if (!parsed.errors.isEmpty()) {
        *fault = QStringLiteral("режимът не може да се запише: ") + parsed.errors.join(QStringLiteral("; "));
        return std::nullopt;
    }
    return BuildConfigurationFile(parsed.records);
}

QString PreviewEndText(QProcess::ExitStatus status, int code) {
    // The wrapper execs the program, so a signal that ends the program reaches the preview as a crash.
    if (status == QProcess::CrashExit)
        return QStringLiteral("Програмата на ученика спря аварийно (сигнал %1).").arg(code);
    if (code == 0) return QStringLiteral("Прегледът е затворен.");
    return QStringLiteral("Прегледът завърши с код %1 (отделно място не може да се направи или програмата "
                          "отказа).")
        .arg(code);
}

std::unique_ptr<PreviewDrive> PreviewDrive::Prepare(SourceDocument& document, int question,
                                                    const QString& regime, QString* fault) {
    if (!document.Faults().empty()) {
        *fault = QStringLiteral("тестът има грешки (%1); поправете ги в „Въпроси“ и „Тест“")
                     .arg(document.Faults().size());
        return nullptr;
    }
    std::unique_ptr<PreviewDrive> drive(new PreviewDrive);
    drive->m_testId = document.Source().testId.toUpper();
    const QDir folder(drive->Folder());
    if (!drive->m_folder.isValid() || !folder.mkpath(QStringLiteral("source")) ||
        !folder.mkpath(QStringLiteral("drive/TEST"))) {
        *fault = QStringLiteral("временната папка не може да се създаде");
        return nullptr;
    }
    // The test as it is now, in a folder of its own, packed the one way every tool packs.
    const QString source = folder.filePath(QStringLiteral("source/") + document.FileName());
    QString reason;
    if (!ReplaceFileWhole(source, document.Text(), &reason)) {
        *fault = reason;
        return nullptr;
    }
    // The pictures the test names (the check has accepted their names as plain file names).
    for (const SourceQuestion& q : document.Source().questions)
        for (const auto* picture : {&q.picture, &q.explanationPicture}) {
            const auto it = *picture ? document.Pictures().find((*picture)->file) : document.Pictures().end();
            if (it == document.Pictures().end()) continue;
            if (!ReplaceFileWhole(folder.filePath(QStringLiteral("source/") + it->first), it->second,
                                  &reason)) {
                *fault = reason;
                return nullptr;
            }
        }
    const PackOutcome packed = PackTest({.source = source, .output = drive->TestFile(), .program = {}}, {});
    if (!packed.ok) {
        *fault = packed.message;
        return nullptr;
    }
    const std::optional<QByteArray> configuration = PreviewConfiguration(
        drive->m_testId, document.Source().configurationVersion, question, regime, fault);
    if (!configuration) return nullptr;
    if (!ReplaceFileWhole(
            QDir(drive->DriveFolder()).filePath(QStringLiteral("TEST/%1.CFG").arg(drive->m_testId)),
            *configuration, &reason)) {
        *fault = reason;
        return nullptr;
    }
    return drive;
}

QString PreviewDrive::DriveFolder() const {
    return QDir(Folder()).filePath(QStringLiteral("drive"));
}

QString PreviewDrive::TestFile() const {
    return QDir(DriveFolder()).filePath(m_testId + QLatin1String(kTestFileSuffix));
}

QString PreviewDrive::Command() {
    return QStringLiteral("unshare");
}

QStringList PreviewDrive::Arguments(const QString& program) const {
    return {QStringLiteral("--user"),
            QStringLiteral("--map-root-user"),
            QStringLiteral("--mount"),
            QStringLiteral("/bin/sh"),
            QStringLiteral("-c"),
            QStringLiteral("mount --bind \"$0\" \"$0\" && cd \"$0\" && exec \"$1\" \"$2\""),
            DriveFolder(),
            program,
            TestFile()};
}

} // namespace izpit
