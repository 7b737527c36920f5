// The start-up guards.
#include "config/RunGuards.h"

#include "config/RecordLayout.h"
#include "messages/MessageCatalogue.h"
#include "model/RunFiles.h"
#include "model/Test_Nach.h"
#include "platform/Services.h"

#include <QStringList>

namespace izpit {

void RefuseNonRegularFile(Test_Nach& w, const QString& path) {
    if (w.services.files.Kind(path) != FileKind::Other) return;
    w.services.messages.Show(QStringLiteral("На мястото на файла %1 има нещо, което не е обикновен файл "
                                            "(например именуван канал или устройство).\r\n"
                                            "Програмата не може да работи с него и спира.")
                                 .arg(w.services.files.NativePath(path)),
                             16, QString::fromUtf8(kMessageTitle));
    w.EndProgram();
}

void CheckConfigurationPresence(Test_Nach& w, const QString& path) {
    RefuseNonRegularFile(w, path);
    const uint8_t status = ReportFileStatus(w.services.files, path);
    if (status == 1 || !WholeRecords(w.services.files.Size(path))) Greska_Kraj(w, msg::ConfigurationMissing);
}

void CheckMarker(Test_Nach& w) {
    FileSystem& files = w.services.files;
    const QString& marker = w.run.MarkerPath;
    RefuseNonRegularFile(w, marker);
    if (!files.Exists(marker)) return;
    if (files.Size(marker) == 0) Greska_Kraj(w, msg::RunAlreadyStarted);
    if (w.run.OnFixedDisk()) files.Delete(marker);
}

bool CreateMarker(Test_Nach& w) {
    if (!w.run.OnFixedDisk()) return false;
    for (int attempt = 1; attempt <= kMarkerAttempts; ++attempt) {
        if (w.services.files.OpenMarker(w.run.MarkerPath)) return true;
        if (attempt < kMarkerAttempts) w.services.clock.Wait(kMarkerRetryDelayMs);
    }
    return false;
}

QString UnwritableTestFolderText(const QString& nativeFolder) {
#ifdef Q_OS_WIN
    // Modify for the local Users group, inherited by the files made in the folder.
    const QString grant = QStringLiteral("icacls \"%1\" /grant *S-1-5-32-545:(OI)(CI)M").arg(nativeFolder);
#else
    // Everyone may create files, only their owner may remove them (as in /tmp).
    const QString shellFolder =
        nativeFolder.contains(u' ') ? u'\'' + nativeFolder + u'\'' : nativeFolder; // as typed in a terminal
    const QString grant = QStringLiteral("sudo install -d -m 1777 ") + shellFolder;
#endif
    return QStringList{QStringLiteral("В папката %1 не може да се записва.").arg(nativeFolder),
                       QStringLiteral("Там програмата отбелязва, че тестът върви, и записва резултатите; "
                                      "без това работата на ученика ще се загуби."),
                       QStringLiteral("Тестът не може да започне. Администраторът трябва да разреши "
                                      "записа в папката, например с командата"),
                       grant}
        .join(QStringLiteral("\r\n"));
}

void RefuseUnwritableTestFolder(Test_Nach& w) {
    const QString folder = w.services.files.NativePath(QStringLiteral("\\TEST"));
    w.services.messages.Show(UnwritableTestFolderText(folder), 16, QString::fromUtf8(kMessageTitle));
    w.EndProgram();
}

void RemoveInterruptedWrites(Test_Nach& w) {
    const RunRecord& run = w.run;
    if (!run.OnFixedDisk() || !w.services.files.MarkerOpen()) return;
    for (const int16_t form : {int16_t(1), int16_t(3)}) // both extensions, whatever this run's form
        w.services.files.RemoveLeftovers(ResultsFileName(run.TestId, run.settings.WorkPlace(), form));
}

std::optional<qint64> RetakeLockSeconds(int16_t setting39) {
    switch (setting39) {
    case 1:
        return 2400;
    case 2:
        return 5400;
    case 3:
        return 86400;
    case 4:
        return 7 * 86400;
    case 5:
        return 30 * 86400;
    case 6:
        return 365 * 86400;
    default:
        return std::nullopt;
    }
}

void ApplyRetakeLock(Test_Nach& w) {
    RunRecord& run = w.run;
    run.ResultsPath = ResultsFileName(run.TestId, run.settings.WorkPlace(), run.settings.ResultsForm());
    RefuseNonRegularFile(w, run.ResultsPath);
    const std::optional<qint64> lock = RetakeLockSeconds(run.settings.RetakeLock());
    if (!lock) return;
    if (ReportFileStatus(w.services.files, run.ResultsPath) != 0) return;
    const std::optional<QDateTime> written = w.services.files.LastModified(run.ResultsPath);
    if (!written) return;
    // Local date-times on both sides, compared as wall-clock times as the teacher reads them.
    const QDateTime now = w.services.clock.Now();
    QDateTime from = *written;
    QDateTime to = now;
    from.setTimeSpec(Qt::UTC);
    to.setTimeSpec(Qt::UTC);
    const qint64 age = from.secsTo(to);
    if (age < *lock) Greska_Kraj(w, msg::RetakeTooSoon);
}

} // namespace izpit
