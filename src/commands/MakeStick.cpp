// A test onto a stick: checks first, then every file under a temporary name, then all renamed.
#include "commands/MakeStick.h"

#include "commands/PackCommand.h"
#include "commands/SiblingPrograms.h"
#include "config/ConfigDescription.h"
#include "config/ConfigurationFile.h"
#include "config/RecordLayout.h"
#include "content/Payload.h"
#include "platform/FileFailure.h"
#include "platform/FileLimits.h"
#include "platform/FileReplace.h"
#include "platform/LocalFiles.h"
#include "platform/WorkFolder.h"
#include "testsource/ProgramContent.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTextStream>

#include <memory>
#include <optional>

namespace izpit {
namespace {

// Texts for teachers: Bulgarian, English where the locale asks for it (translations/).
struct StickText {
    // Gives the struct a static tr() without making it a QObject. Its name is the translation
    // context, so renaming it detaches the existing translations.
    Q_DECLARE_TR_FUNCTIONS(StickText)
};

QString Native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// 1 MiB: also the step at which WritePart reports progress and asks about cancelling.
constexpr qint64 kChunk = qint64{1} << 20;
// Room kept free beyond the files themselves: the folder entries and the file system's own blocks.
constexpr qint64 kSpareBytes = qint64{256} << 10;

// One file to place: its bytes come from a file or from memory.
struct Placement {
    QString step;        // what the progress names while it is copied
    QString sourceFile;  // copied from here, or
    QByteArray bytes;    // these bytes
    QString destination; // its place on the stick
    // A set sourceFile wins over `bytes`. The size is read from the disk at each call, not
    // remembered.
    qint64 Size() const { return sourceFile.isEmpty() ? bytes.size() : QFileInfo(sourceFile).size(); }
};

// The test that goes onto the stick, packed into files of a scratch folder, with what its
// configuration must name.
struct StickTest {
    QString id;                  // upper case
    QString version;             // what record 58 must say
    QString testFile;            // the test alone (NAME.izpit), as the installed izpit opens it
    QString windowsFile;         // the Windows program with the test appended; empty when none is built
    bool windowsMissing = false; // asked for, and none is built
    QString refusal;             // set when the test cannot go onto a stick
};

bool IsExecutable(const QByteArray& head) {
    // The literal is split because E is a hexadecimal digit and would otherwise be read as part of
    // the \x7F escape.
    return head.startsWith("\x7F"
                           "ELF") ||
           head.startsWith("MZ");
}

QByteArray Head(const QString& path) {
    return ReadLocalFile(path, 4, Beyond::Cut).bytes;
}

bool IsSourceFile(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == u"yaml" || suffix == u"yml";
}

// The shipped test's source and pictures are compiled into this library: the test of a stick when the
// teacher names none.
QString WriteShippedSource(const QString& folder) {
    QDir().mkpath(folder);
    // Takes the files directly in the resource folder and does not descend, so the copy is flat
    // and each file keeps its name.
    QDirIterator files(QStringLiteral(":/izpit-stick/shipped"), QDir::Files);
    while (files.hasNext()) {
        const QString from = files.next();
        QFile::copy(from, QDir(folder).filePath(QFileInfo(from).fileName()));
    }
    return folder;
}

// The source to pack: the teacher's source, the source a test program or test file carries (unpacked
// as izpit-pack unpack does), or the shipped test. Empty with `refusal` set when there is none.
QString TestSource(const QString& requested, const QString& scratch, QString& refusal) {
    if (requested.isEmpty()) return WriteShippedSource(QDir(scratch).filePath(QStringLiteral("shipped")));
    const QFileInfo info(requested);
    if (info.isDir() || IsSourceFile(requested)) return requested;
    // A named pipe or a device is told for what it is, before the program's test is looked for in it.
    const LocalRead head = ReadLocalFile(requested, 4, Beyond::Cut);
    if (!head.ok()) {
        refusal = Native(requested) + QStringLiteral(": ") + head.Reason();
        return {};
    }
    const PayloadRead payload = ReadPayloadFile(requested);
    if (payload.state == PayloadState::Absent) {
        // A program without a packed test carries the test built into the release: the shipped test.
        if (IsExecutable(head.bytes))
            return WriteShippedSource(QDir(scratch).filePath(QStringLiteral("shipped")));
        refusal = Native(requested) + StickText::tr(" не е програма на тест");
        return {};
    }
    if (payload.state == PayloadState::Damaged) {
        refusal = Native(requested) + StickText::tr(": вложеният тест е повреден: ") + payload.fault;
        return {};
    }
    QString printed;
    QTextStream out(&printed), err(&printed);
    const QString folder = QDir(scratch).filePath(QStringLiteral("unpacked"));
    if (RunPackCommand({QStringLiteral("unpack"), requested, QStringLiteral("-o"), folder}, out, err) != 0) {
        err.flush();
        refusal = printed.trimmed();
        return {};
    }
    return folder;
}

StickTest PackForStick(const StickRequest& request, const QString& scratch, const StickProgress& progress) {
    StickTest test;
    const QString source = TestSource(request.test, scratch, test.refusal);
    if (source.isEmpty()) return test;
    const PackProgress packing{{}, progress.cancelled};
    test.testFile = QDir(scratch).filePath(QStringLiteral("test") + QString::fromLatin1(kTestFileSuffix));
    const PackOutcome packed = PackTest({source, test.testFile, QString()}, packing);
    if (!packed.ok) {
        test.refusal = packed.faults.isEmpty() ? packed.message
                                               : StickText::tr("тестът има грешки (проверете го с izpit-pack "
                                                               "check): ") +
                                                     packed.faults.front();
        return test;
    }
    const ProgramContent content = LoadTestFile(test.testFile);
    if (!content.refusal.isEmpty()) {
        test.refusal = content.refusal;
        return test;
    }
    test.id = content.load.bundle.Row(tables::List_awtori, 0, 3).toUpper();
    test.version = content.load.bundle.ConfigurationVersion();
    if (!request.includeWindows) return test;
    QString windows = request.windowsProgram;
    if (windows.isEmpty()) windows = FindSiblingProgram(QStringLiteral("izpit.exe"), request.programFolders);
    if (windows.isEmpty()) {
        test.windowsMissing = true;
        return test;
    }
    if (!Head(windows).startsWith("MZ")) {
        test.refusal = Native(windows) + StickText::tr(" не е програма за Windows");
        return test;
    }
    test.windowsFile = QDir(scratch).filePath(test.id + QStringLiteral(".exe"));
    const PackOutcome onWindows = PackTest({source, test.windowsFile, windows}, packing);
    if (!onWindows.ok) test.refusal = onWindows.message;
    return test;
}

// The shipped exam regime is compiled into this library, so that it needs no file beside the program.
QByteArray ShippedDescription() {
    QFile file(QStringLiteral(":/izpit-stick/QV_TAKE3.txt"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The configuration bytes, from the file or made from the description.
std::optional<QByteArray> Configuration(const StickRequest& request, QString& refusal) {
    if (!request.configuration.isEmpty()) {
        LocalRead file = ReadLocalFile(request.configuration, filelimits::kConfiguration);
        if (!file.ok()) {
            refusal = Native(request.configuration) +
                      StickText::tr(": файлът с настройките не може да се прочете: ") + file.Reason();
            return std::nullopt;
        }
        return std::move(file.bytes);
    }
    QByteArray text;
    QString name = request.description;
    if (request.description.isEmpty()) {
        text = ShippedDescription();
        name = StickText::tr("описанието на изпитния режим");
    } else {
        LocalRead file = ReadLocalFile(request.description, filelimits::kConfigDescription);
        if (!file.ok()) {
            refusal = Native(request.description) + StickText::tr(": описанието не може да се прочете: ") +
                      file.Reason();
            return std::nullopt;
        }
        text = std::move(file.bytes);
    }
    const ConfigDescription description = ParseConfigDescription(QString::fromUtf8(text));
    if (!description.errors.isEmpty()) {
        refusal = Native(name) + StickText::tr(": грешка в описанието, ") + description.errors.front();
        return std::nullopt;
    }
    return BuildConfigurationFile(description.records);
}

// Returns an empty string when the configuration fits the test, otherwise the sentence to show.
// `name` serves the size message alone.
QString CheckConfiguration(const QByteArray& bytes, const StickTest& test, const QString& name) {
    // With the 48 bytes and record 58 that the message names, the least size is 58 × 48 = 2784. A
    // file of 2736 bytes has whole records but one too few, and one of 2800 leaves 16 bytes over.
    if (bytes.size() % kRecordSize != 0 || bytes.size() < qint64{kVersionRecord} * kRecordSize)
        return name +
               StickText::tr(
                   " не е файл с настройки (%1 байта, а трябват цели записи по 48 байта поне до запис 58)")
                   .arg(bytes.size());
    const DecodedConfiguration decoded = DecodeConfiguration(bytes, test.id, test.version);
    // The test is compared before the version, since a version difference means little when the
    // settings belong to another test.
    if (decoded.wrongTest)
        return StickText::tr("настройките са за теста „%1“, а програмата носи теста „%2“")
            .arg(decoded.identifier.value_or(QString()), test.id);
    // A missing version counts as an empty one, so it fails against any test that names a version.
    if (decoded.version.value_or(QString()) != test.version)
        return StickText::tr("настройките са за версия „%1“, а тестът иска версия „%2“")
            .arg(decoded.version.value_or(QString()), test.version);
    return {};
}

// What an earlier run left: temporary names in the root and in TEST.
void RemoveLeftovers(const QDir& root) {
    const QString pattern = QStringLiteral("*") + QString::fromLatin1(kStickPartMark);
    // The two folders are searched without their subfolders. Hidden and system files are asked for
    // because entryList leaves them out by default.
    for (const QDir& dir : {root, QDir(root.filePath(QStringLiteral("TEST")))})
        for (const QString& name : dir.entryList({pattern}, QDir::Files | QDir::Hidden | QDir::System))
            QFile::remove(dir.filePath(name));
}

// The temporary name lies in the same folder as the final one, so the later rename stays within
// one file system and moves no data.
QString PartName(const QString& destination) {
    return destination + QString::fromLatin1(kStickPartMark);
}

// Whole means written and synced under the temporary name, not yet in place. After Failed or
// Cancelled a partial file may remain, and the caller removes it. `reason` is set for Failed
// alone.
enum class CopyEnd { Whole, Failed, Cancelled };

// Writes one placement to its temporary name, in chunks, reporting and asking about cancelling between.
CopyEnd WritePart(const Placement& placement, qint64& done, qint64 total, const StickProgress& progress,
                  QString& reason) {
    QFile out(PartName(placement.destination));
    ClearSystemError();
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        reason = QtFailureText(out.errorString());
        return CopyEnd::Failed;
    }
    std::unique_ptr<QFile> in;
    if (!placement.sourceFile.isEmpty()) {
        in = std::make_unique<QFile>(placement.sourceFile);
        if (!in->open(QIODevice::ReadOnly)) {
            reason = Native(placement.sourceFile) + StickText::tr(" не може да се прочете");
            return CopyEnd::Failed;
        }
    }
    qint64 offset = 0;
    const qint64 size = placement.Size();
    while (offset < size) {
        if (progress.cancelled && progress.cancelled()) return CopyEnd::Cancelled;
        const QByteArray chunk = in ? in->read(kChunk) : placement.bytes.mid(offset, kChunk);
        if (chunk.isEmpty()) {
            reason = Native(placement.sourceFile) + StickText::tr(" се промени по време на копирането");
            return CopyEnd::Failed;
        }
        ClearSystemError();
        if (out.write(chunk) != chunk.size() || !out.flush()) {
            reason = QtFailureText(out.errorString());
            return CopyEnd::Failed;
        }
        offset += chunk.size();
        done += chunk.size();
        if (progress.report) progress.report(done, total, placement.step);
    }
    out.close();
    if (!SyncToDisk(out.fileName(), &reason)) return CopyEnd::Failed;
    return CopyEnd::Whole;
}

// Why the folder TEST of the stick cannot take the configuration; empty when it can (or is not there).
// A link is refused whatever it points to: the configuration would be written through it, off the stick.
QString TestFolderFault(const QString& testFolder) {
    const QFileInfo info(testFolder);
    if (info.isSymLink() || info.isJunction())
        return StickText::tr("%1 е символна връзка, а не папка; настройките се записват само в самата папка "
                             "TEST на диска (махнете връзката)")
            .arg(Native(testFolder));
    if (info.exists() && !info.isDir())
        return StickText::tr(
                   "%1 е файл, а на негово място трябва да е папката TEST (махнете или преименувайте "
                   "файла)")
            .arg(Native(testFolder));
    return {};
}

StickOutcome Refused(const QString& message) {
    StickOutcome outcome;
    outcome.message = message;
    return outcome;
}

} // namespace

StickOutcome MakeStick(const StickRequest& request, const StickProgress& progress) {
    if (!request.configuration.isEmpty() && !request.description.isEmpty())
        return Refused(StickText::tr("дайте или файл с настройки, или описание, не и двете"));
    const QFileInfo targetInfo(request.target);
    if (request.target.isEmpty() || !targetInfo.exists())
        return Refused(Native(request.target) + StickText::tr(" не съществува"));
    if (!targetInfo.isDir()) return Refused(Native(request.target) + StickText::tr(" не е папка"));
    const QDir root(targetInfo.absoluteFilePath());
    const QString testFolder = root.filePath(QStringLiteral("TEST"));
    if (const QString fault = TestFolderFault(testFolder); !fault.isEmpty()) return Refused(fault);

    // Everything is checked before anything is written; the configuration first, as it takes no time.
    QString refusal;
    const std::optional<QByteArray> configuration = Configuration(request, refusal);
    if (!configuration) return Refused(refusal);
    // The scratch folder of a killed run goes at the next run (WorkFolder): the packed test in it is up to
    // tens of megabytes.
    const WorkFolder scratch(QStringLiteral("izpit-make-stick-"));
    if (!scratch.isValid()) return Refused(scratch.failure());
    StickTest test = PackForStick(request, scratch.path(), progress);
    if (progress.cancelled && progress.cancelled()) {
        StickOutcome outcome =
            Refused(StickText::tr("копирането е прекъснато; на диска нищо не е променено"));
        outcome.cancelled = true;
        return outcome;
    }
    if (!test.refusal.isEmpty()) return Refused(test.refusal);
    const QString configurationName =
        request.configuration.isEmpty()
            ? (request.description.isEmpty() ? StickText::tr("описанието на изпитния режим")
                                             : Native(request.description))
            : Native(request.configuration);
    refusal = CheckConfiguration(*configuration, test, configurationName);
    if (!refusal.isEmpty()) return Refused(refusal);

    std::vector<Placement> placements;
    placements.push_back({StickText::tr("тестът"),
                          test.testFile,
                          {},
                          root.filePath(test.id + QString::fromLatin1(kTestFileSuffix))});
    if (!test.windowsFile.isEmpty())
        placements.push_back({StickText::tr("програмата за Windows"),
                              test.windowsFile,
                              {},
                              root.filePath(test.id + QStringLiteral(".exe"))});
    placements.push_back({StickText::tr("настройките"), QString(), *configuration,
                          QDir(testFolder).filePath(test.id + QStringLiteral(".CFG"))});
    qint64 total = 0;
    for (const Placement& p : placements)
        total += p.Size();

    // Writable: tried, since permissions alone do not tell (a read-only mount, root).
    const bool madeTestFolder = !QFileInfo(testFolder).isDir();
    ClearSystemError();
    if (madeTestFolder && !root.mkdir(QStringLiteral("TEST")))
        return Refused(
            StickText::tr("папката %1 не може да се създаде: %2").arg(Native(testFolder), QtFailureText()));
    const auto undoFolder = [&] {
        if (madeTestFolder) root.rmdir(QStringLiteral("TEST")); // only when still empty
    };
    RemoveLeftovers(root);
    {
        QFile probe(QDir(testFolder).filePath(QStringLiteral("probe") + QString::fromLatin1(kStickPartMark)));
        ClearSystemError();
        if (!probe.open(QIODevice::WriteOnly)) {
            const QString reason = QtFailureText(probe.errorString());
            undoFolder();
            return Refused(StickText::tr("в %1 не може да се записва: %2").arg(Native(testFolder), reason));
        }
        probe.close();
        probe.remove();
    }
    const QStorageInfo storage(root);
    // An earlier copy's room is freed only at the rename, so it does not count as free.
    if (storage.isValid() && storage.bytesAvailable() >= 0 &&
        storage.bytesAvailable() < total + kSpareBytes) {
        undoFolder();
        return Refused(
            StickText::tr("на диска има %1 KiB свободно място, а са нужни %2 KiB; нищо не е копирано")
                .arg(storage.bytesAvailable() / 1024)
                .arg((total + kSpareBytes + 1023) / 1024));
    }

    qint64 done = 0;
    if (progress.report) progress.report(0, total, placements.front().step);
    const auto abandon = [&](StickOutcome outcome) {
        for (const Placement& p : placements)
            QFile::remove(PartName(p.destination));
        undoFolder();
        return outcome;
    };
    for (const Placement& placement : placements) {
        QString reason;
        switch (WritePart(placement, done, total, progress, reason)) {
        case CopyEnd::Whole:
            break;
        case CopyEnd::Cancelled: {
            StickOutcome outcome =
                Refused(StickText::tr("копирането е прекъснато; на диска нищо не е променено"));
            outcome.cancelled = true;
            return abandon(outcome);
        }
        case CopyEnd::Failed:
            return abandon(Refused(StickText::tr("%1 не може да се запише: %2; на диска нищо не е променено")
                                       .arg(Native(placement.destination), reason)));
        }
    }
    SyncToDisk(root.path());
    SyncToDisk(testFolder);

    // All are whole: each takes its place in one rename, the configuration last.
    StickOutcome outcome;
    for (const Placement& placement : placements) {
        QFile::remove(placement.destination);
        QFile part(PartName(placement.destination));
        ClearSystemError();
        if (!part.rename(placement.destination)) {
            const QString reason = QtFailureText(part.errorString());
            for (const Placement& p : placements)
                QFile::remove(PartName(p.destination));
            undoFolder(); // a TEST this run made, while still empty
            outcome.message =
                StickText::tr("%1 не може да се запише: %2").arg(Native(placement.destination), reason);
            return outcome;
        }
        outcome.written << placement.destination;
    }
    SyncToDisk(root.path());
    SyncToDisk(testFolder);
    const QString mountRoot = storage.isValid() ? storage.rootPath() : QString();
    if (!mountRoot.isEmpty() &&
        QFileInfo(mountRoot).canonicalFilePath() != QFileInfo(root.path()).canonicalFilePath())
        outcome.notes << StickText::tr("%1 не е коренът на диска си; програмата търси TEST в %2")
                             .arg(Native(root.path()), Native(mountRoot));
    const QString marker = QDir(testFolder).filePath(test.id + QStringLiteral(".0AS"));
    if (QFileInfo::exists(marker))
        outcome.notes
            << StickText::tr(
                   "на диска е %1; докато е празен, програмата отказва да тръгне (изтрийте го, когато "
                   "никой не решава теста)")
                   .arg(Native(marker));
    outcome.ok = true;
    outcome.windowsMissing = test.windowsMissing;
    outcome.message =
        test.windowsFile.isEmpty()
            ? StickText::tr("тестът %1 (версия на настройките %2) и настройките му са на диска")
                  .arg(test.id, test.version)
            : StickText::tr("тестът %1 (версия на настройките %2), програмата за Windows %1.exe и "
                            "настройките му са на диска")
                  .arg(test.id, test.version);
    if (progress.report) progress.report(total, total, StickText::tr("готово"));
    return outcome;
}

} // namespace izpit
