// The start-up guards.
#include "config/RunGuards.h"

#include "config/RecordLayout.h"
#include "messages/MessageCatalogue.h"
#include "model/RunFiles.h"
#include "model/Test_Nach.h"
#include "platform/AccessGrant.h"
#include "platform/Services.h"

#include <QStringList>

namespace izpit {

// Checks at start-up whether a run may begin, and ends the program with a message when it may not.
// The checks cover the configuration file, the marker of a run in progress, the right to write in
// the test folder and the time since the last results. They share the run's marker path and
// settings, so those that use the settings must come after the configuration is read. Refusals
// made once the marker may be open go through RefuseStart, which takes the marker away first.
void RefuseNonRegularFile(Test_Nach& w, const QString& path) {
    if (w.services.files.Kind(path) != FileKind::Other) return;
    w.services.messages.Show(QStringLiteral("На мястото на файла %1 има нещо, което не е обикновен файл "
                                            "(например именуван канал или устройство).\r\n"
                                            "Програмата не може да работи с него и спира.")
                                 .arg(w.services.files.NativePath(path)),
                             16, QString::fromUtf8(kMessageTitle));
    w.EndProgram();
}

// An empty file passes, since 0 is a multiple of 48; DecodeConfiguration then refuses it for
// lacking record 54.
void CheckConfigurationPresence(Test_Nach& w, const QString& path) {
    RefuseNonRegularFile(w, path);
    const uint8_t status = ReportFileStatus(w.services.files, path);
    if (status == 1 || !WholeRecords(w.services.files.Size(path))) Greska_Kraj(w, msg::ConfigurationMissing);
}

// The size decides: an empty marker stands for a run already started and stops this one, while a
// marker with content is deleted on a fixed disk and otherwise left in place.
void CheckMarker(Test_Nach& w) {
    FileSystem& files = w.services.files;
    const QString& marker = w.run.MarkerPath;
    RefuseNonRegularFile(w, marker);
    if (!files.Exists(marker)) return;
    if (files.Size(marker) == 0) Greska_Kraj(w, msg::RunAlreadyStarted);
    if (w.run.OnFixedDisk()) files.Delete(marker);
}

// False has two meanings: no marker is made off the fixed disk, or every attempt failed. A caller
// that treats false as a failure must check OnFixedDisk() itself.
bool CreateMarker(Test_Nach& w) {
    if (!w.run.OnFixedDisk()) return false;
    for (int attempt = 1; attempt <= kMarkerAttempts; ++attempt) {
        if (w.services.files.OpenMarker(w.run.MarkerPath)) return true;
        // No wait after the last attempt, as nothing follows it.
        if (attempt < kMarkerAttempts) w.services.clock.Wait(kMarkerRetryDelayMs);
    }
    return false;
}

// The marker is closed, then deleted, and only then is the message shown. A refused start thus
// leaves no marker of its own for the next CheckMarker, even while the message stays on the
// screen.
void RefuseStart(Test_Nach& w, const QString& text) {
    FileSystem& files = w.services.files;
    if (files.MarkerOpen()) {
        files.CloseMarker(false);
        files.Delete(w.run.MarkerPath);
    }
    w.services.messages.Show(text, 16, QString::fromUtf8(kMessageTitle));
    w.EndProgram();
}

QString UnwritableTestFolderText(const QString& nativeFolder) {
    return QStringList{QStringLiteral("В папката %1 не може да се записва.").arg(nativeFolder),
                       QStringLiteral("Там програмата отбелязва, че тестът върви, и записва резултатите; "
                                      "без това работата на ученика ще се загуби."),
                       QStringLiteral("Тестът не може да започне. Администраторът трябва да разреши "
                                      "записа в папката, например с командата"),
                       FolderGrantCommand(nativeFolder)}
        .join(QStringLiteral("\r\n"));
}

// The reason is the one CanReplace gave and stands on its own line; the closing command grants
// rights on this file alone, not on the folder.
QString UnreplaceableFileText(const QString& nativeFile, const QString& reason, RunFile file) {
    const QString purpose =
        file == RunFile::Results
            ? QStringLiteral("В него са резултатите на предишен ученик; програмата записва на тяхно място "
                             "резултатите на този и без това работата му ще се загуби.")
            : QStringLiteral("С него програмата отбелязва, че тест върви на това място.");
    return QStringList{QStringLiteral("Програмата не може да замени файла %1.").arg(nativeFile), reason,
                       purpose,
                       QStringLiteral("Тестът не може да започне. Администраторът трябва да премахне файла "
                                      "оттам или да разреши на този потребител да го замени, например с "
                                      "командата"),
                       FileGrantCommand(nativeFile)}
        .join(QStringLiteral("\r\n"));
}

// Offers no command, unlike the two texts above, because granting rights does not help here: the
// folder has to be moved or renamed.
QString FolderInTheWayText(const QString& nativePath, RunFile file) {
    const QString purpose =
        file == RunFile::Results
            ? QStringLiteral("Там програмата записва резултатите на ученика и без това работата му ще се "
                             "загуби.")
            : QStringLiteral("С този файл програмата отбелязва, че тест върви на това място.");
    return QStringList{QStringLiteral("На мястото на файла %1 има папка.").arg(nativePath), purpose,
                       QStringLiteral("Тестът не може да започне. Администраторът трябва да премахне "
                                      "папката оттам или да я преименува.")}
        .join(QStringLiteral("\r\n"));
}

namespace {

// Why a run file cannot be replaced: a folder in its place (which no right given to anyone makes a
// file), or a file this account may not replace.
QString ReplaceRefusalText(const FileSystem& files, const QString& path, const QString& reason,
                           RunFile file) {
    return files.Kind(path) == FileKind::Folder ? FolderInTheWayText(files.NativePath(path), file)
                                                : UnreplaceableFileText(files.NativePath(path), reason, file);
}

} // namespace

// Call when the marker could not be created. It blames the marker's own path if something there
// cannot be replaced, and the whole folder otherwise; the first RefuseStart must not return, or
// both messages would appear.
void RefuseUnwritableTestFolder(Test_Nach& w) {
    FileSystem& files = w.services.files;
    // A marker another account's run left in a shared folder, or a folder in its place.
    QString reason;
    if (files.Kind(w.run.MarkerPath) != FileKind::Missing && !files.CanReplace(w.run.MarkerPath, &reason))
        RefuseStart(w, ReplaceRefusalText(files, w.run.MarkerPath, reason, RunFile::Marker));
    RefuseStart(w, UnwritableTestFolderText(files.NativePath(QStringLiteral("\\TEST"))));
}

void RefuseUnreplaceableResultsFile(Test_Nach& w) {
    const RunRecord& run = w.run;
    // With no results to write to a fixed disk there is nothing to replace, so the start is not
    // held up.
    if (!run.OnFixedDisk() || !run.settings.ResultsOn()) return;
    // The one name this run writes: the results are replaced at registration and at the end.
    const QString path = ResultsFileName(run.TestId, run.settings.WorkPlace(), run.settings.ResultsForm());
    QString reason;
    if (w.services.files.CanReplace(path, &reason)) return;
    RefuseStart(w, ReplaceRefusalText(w.services.files, path, reason, RunFile::Results));
}

void RemoveInterruptedWrites(Test_Nach& w) {
    const RunRecord& run = w.run;
    // Needs the marker this run opened, so it has an effect only after CreateMarker has succeeded.
    if (!run.OnFixedDisk() || !w.services.files.MarkerOpen()) return;
    for (const int16_t form : {int16_t(1), int16_t(3)}) // both extensions, whatever this run's form
        w.services.files.RemoveLeftovers(ResultsFileName(run.TestId, run.settings.WorkPlace(), form));
}

// Lock lengths by setting value: 1 is 40 minutes, 2 is 90 minutes, 3 a day, 4 a week, 5 is 30 days
// and 6 is 365 days. Any other value, 0 included, means no lock.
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
    // Set before the early returns, so the run has its results path even when no lock applies.
    run.ResultsPath = ResultsFileName(run.TestId, run.settings.WorkPlace(), run.settings.ResultsForm());
    RefuseNonRegularFile(w, run.ResultsPath);
    const std::optional<qint64> lock = RetakeLockSeconds(run.settings.RetakeLock());
    if (!lock) return;
    // Without an earlier results file whose time can be read there is nothing to measure from, and
    // the run goes on.
    if (ReportFileStatus(w.services.files, run.ResultsPath) != 0) return;
    const std::optional<QDateTime> written = w.services.files.LastModified(run.ResultsPath);
    if (!written) return;
    // Local date-times on both sides, compared as wall-clock times as the teacher reads them.
    const QDateTime now = w.services.clock.Now();
    QDateTime from = *written;
    QDateTime to = now;
    // Marking both as UTC keeps the clock readings and only drops the zone, so a daylight saving
    // change between them does not add or remove an hour.
    from.setTimeSpec(Qt::UTC);
    to.setTimeSpec(Qt::UTC);
    const qint64 age = from.secsTo(to);
    // With a lock of 2400 seconds, results written at 10:00 refuse a start at 10:39 (2340) and
    // allow one at 10:40. A file time later than now gives a negative age and is refused too.
    if (age < *lock) Greska_Kraj(w, msg::RetakeTooSoon);
}

} // namespace izpit
