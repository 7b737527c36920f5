// A test onto a stick: checks first, then every file under a temporary name, then all renamed.
#include "commands/MakeStick.h"

#include "config/ConfigDescription.h"
#include "config/ConfigurationFile.h"
#include "config/RecordLayout.h"
#include "content/Payload.h"
#include "platform/FileReplace.h"
#include "testsource/ProgramContent.h"
#include "testsource/SourcePackage.h"
#include "testsource/SvgPicture.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStorageInfo>

#include <cerrno>
#include <memory>
#include <optional>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <unistd.h>
#endif

namespace izpit {
namespace {

QString Tr(const char* text) {
    return QCoreApplication::translate("MakeStick", text);
}

QString Native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

constexpr qint64 kChunk = qint64{1} << 20;
// Room kept free beyond the files themselves: the folder entries and the file system's own blocks.
constexpr qint64 kSpareBytes = qint64{256} << 10;

// One file to place: its bytes come from a file or from memory.
struct Placement {
    QString step;        // what the progress names while it is copied
    QString sourceFile;  // copied from here, or
    QByteArray bytes;    // these bytes
    QString destination; // its place on the stick
    qint64 Size() const { return sourceFile.isEmpty() ? bytes.size() : QFileInfo(sourceFile).size(); }
};

// The test that goes onto the stick, with what its configuration must name.
struct StickTest {
    QString id;      // upper case
    QString version; // what record 58 must say
    QString programName;
    QString programFile;               // a program file copied as it is, or
    QByteArray packedProgram;          // a program made here from a source
    std::vector<PayloadEntry> entries; // the test's own files; empty for the test built into izpit
    QString refusal;                   // set when the test cannot go onto a stick
};

bool IsExecutable(const QByteArray& head) {
    return head.startsWith("\x7F"
                           "ELF") ||
           head.startsWith("MZ");
}

QByteArray Head(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(4) : QByteArray();
}

bool IsSourceFile(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == u"yaml" || suffix == u"yml";
}

void IdentifyEntries(StickTest& test) {
    const ProgramContent content = ContentFromPayload(test.entries, QString());
    if (!content.refusal.isEmpty()) {
        test.refusal = Tr("тестът има грешки: ") + content.refusal;
        return;
    }
    test.id = content.load.bundle.Row(tables::List_awtori, 0, 3).toUpper();
    test.version = content.load.bundle.ConfigurationVersion();
}

// The built-in test of a program without a payload: its --version names it ("Test ID: title").
void IdentifyBuiltIn(StickTest& test) {
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.start(test.programFile, {QStringLiteral("--version")});
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        process.kill();
        test.refusal = Native(test.programFile) + Tr(" не отговаря на --version: не е програма на тест");
        return;
    }
    const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split(u'\n');
    if (lines.isEmpty() || !lines.front().contains(QStringLiteral(" (Izpit) "))) {
        test.refusal = Native(test.programFile) + Tr(" не е програма на Изпит");
        return;
    }
    test.version = RequiredConfigurationVersion();
    for (const QString& line : lines) {
        if (line.startsWith(QStringLiteral("Test ")) && line.contains(u':'))
            test.id = line.mid(5, line.indexOf(u':') - 5).toUpper();
        if (line.startsWith(QStringLiteral("Configuration version: ")))
            test.version = line.mid(static_cast<qsizetype>(qstrlen("Configuration version: "))).trimmed();
    }
    if (test.id.isEmpty()) test.refusal = Native(test.programFile) + Tr(" не е програма на Изпит");
}

StickTest FindTest(const QString& requested) {
    StickTest test;
    QString path = requested;
    if (path.isEmpty()) {
        path = FindSiblingProgram(QStringLiteral("izpit"));
        if (path.isEmpty()) {
            test.refusal = Tr("програмата izpit не е намерена до тази програма; посочете теста с -p");
            return test;
        }
    }
    const QFileInfo info(path);
    if (info.isDir() || IsSourceFile(path)) {
        const SourceLocation source = FindSourceFile(path);
        if (source.path.isEmpty()) {
            test.refusal = source.fault;
            return test;
        }
        SourcePackage package = PackageSourceFile(source.path, SvgPictureRenderer());
        if (!package.build.faults.empty()) {
            test.refusal = Tr("тестът има грешки (проверете го с izpit-pack check): ") +
                           package.build.faults.front().Text();
            return test;
        }
        test.entries = std::move(package.entries);
        IdentifyEntries(test);
        if (!test.refusal.isEmpty()) return test;
        const QString base = FindSiblingProgram(QStringLiteral("izpit"));
        QFile program(base);
        if (base.isEmpty() || !program.open(QIODevice::ReadOnly)) {
            test.refusal = Tr("програмата izpit, към която се прибавя тестът, не е намерена");
            return test;
        }
        const QByteArray bytes = program.readAll();
        const PayloadRead own = ReadPayload(bytes);
        test.packedProgram = bytes.left(own.programSize) + EncodePayload(test.entries);
        test.programName = test.id;
        return test;
    }
    if (!info.isFile()) {
        test.refusal = Native(path) + Tr(": няма такъв файл");
        return test;
    }
    if (!IsExecutable(Head(path))) {
        test.refusal = Native(path) + Tr(" не е програма на тест");
        return test;
    }
    test.programFile = info.absoluteFilePath();
    test.programName = info.fileName();
    const PayloadRead payload = ReadPayloadFile(path);
    if (payload.state == PayloadState::Damaged) {
        test.refusal = Native(path) + Tr(": вложеният тест е повреден: ") + payload.fault;
        return test;
    }
    if (payload.state == PayloadState::Present) {
        test.entries = payload.entries;
        IdentifyEntries(test);
        return test;
    }
    IdentifyBuiltIn(test);
    return test;
}

// The Windows program of the test: izpit.exe with the test's own files appended (none for the test
// built in). Nothing when no Windows program is built.
std::optional<QByteArray> WindowsProgram(const StickRequest& request, const StickTest& test,
                                         QString& refusal) {
    const QString path = request.windowsProgram.isEmpty() ? FindSiblingProgram(QStringLiteral("izpit.exe"))
                                                          : request.windowsProgram;
    if (path.isEmpty()) return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        refusal = Native(path) + Tr(": програмата за Windows не може да се прочете");
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    if (!bytes.startsWith("MZ")) {
        refusal = Native(path) + Tr(" не е програма за Windows");
        return std::nullopt;
    }
    const PayloadRead own = ReadPayload(bytes);
    if (own.state == PayloadState::Damaged) {
        refusal = Native(path) + Tr(": вложеният тест е повреден: ") + own.fault;
        return std::nullopt;
    }
    if (test.entries.empty()) return bytes.left(own.programSize);
    return bytes.left(own.programSize) + EncodePayload(test.entries);
}

// The shipped exam regime is compiled into this library, so that it needs no file beside the program.
QByteArray ShippedDescription() {
    QFile file(QStringLiteral(":/izpit-stick/QV_TAKE3.txt"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The configuration bytes, from the file or made from the description.
std::optional<QByteArray> Configuration(const StickRequest& request, QString& refusal) {
    if (!request.configuration.isEmpty()) {
        QFile file(request.configuration);
        if (!file.open(QIODevice::ReadOnly)) {
            refusal = Native(request.configuration) + Tr(": файлът с настройките не може да се прочете (") +
                      FileFailureText(EACCES) + u')';
            if (!QFileInfo::exists(request.configuration))
                refusal = Native(request.configuration) + Tr(": няма такъв файл");
            return std::nullopt;
        }
        return file.read(kConfigurationBytesRead + kRecordSize);
    }
    QByteArray text;
    QString name = request.description;
    if (request.description.isEmpty()) {
        text = ShippedDescription();
        name = Tr("описанието на изпитния режим");
    } else {
        QFile file(request.description);
        if (!file.open(QIODevice::ReadOnly)) {
            refusal = Native(request.description) + Tr(": описанието не може да се прочете");
            return std::nullopt;
        }
        text = file.read(qint64{1} << 20);
    }
    const ConfigDescription description = ParseConfigDescription(QString::fromUtf8(text));
    if (!description.errors.isEmpty()) {
        refusal = Native(name) + Tr(": грешка в описанието, ") + description.errors.front();
        return std::nullopt;
    }
    return BuildConfigurationFile(description.records);
}

QString CheckConfiguration(const QByteArray& bytes, const StickTest& test, const QString& name) {
    if (bytes.size() % kRecordSize != 0 || bytes.size() < qint64{kVersionRecord} * kRecordSize)
        return name +
               Tr(" не е файл с настройки (%1 байта, а трябват цели записи по 48 байта поне до запис 58)")
                   .arg(bytes.size());
    const DecodedConfiguration decoded = DecodeConfiguration(bytes, test.id, test.version);
    if (decoded.wrongTest)
        return Tr("настройките са за теста „%1“, а програмата носи теста „%2“")
            .arg(decoded.identifier.value_or(QString()), test.id);
    if (decoded.version.value_or(QString()) != test.version)
        return Tr("настройките са за версия „%1“, а тестът иска версия „%2“")
            .arg(decoded.version.value_or(QString()), test.version);
    return {};
}

// What an earlier run left: temporary names in the root and in TEST.
void RemoveLeftovers(const QDir& root) {
    const QString pattern = QStringLiteral("*") + QString::fromLatin1(kStickPartMark);
    for (const QDir& dir : {root, QDir(root.filePath(QStringLiteral("TEST")))})
        for (const QString& name : dir.entryList({pattern}, QDir::Files | QDir::Hidden | QDir::System))
            QFile::remove(dir.filePath(name));
}

QString PartName(const QString& destination) {
    return destination + QString::fromLatin1(kStickPartMark);
}

bool SyncFile(QFile& file) {
#ifdef Q_OS_WIN
    return file.flush();
#else
    return file.flush() && ::fsync(file.handle()) == 0;
#endif
}

void SyncFolder(const QString& folder) {
#ifndef Q_OS_WIN
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    Q_UNUSED(folder);
#endif
}

enum class CopyEnd { Whole, Failed, Cancelled };

// Writes one placement to its temporary name, in chunks, reporting and asking about cancelling between.
CopyEnd WritePart(const Placement& placement, qint64& done, qint64 total, const StickProgress& progress,
                  QString& reason) {
    QFile out(PartName(placement.destination));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        reason = FileFailureText(errno);
        return CopyEnd::Failed;
    }
    std::unique_ptr<QFile> in;
    if (!placement.sourceFile.isEmpty()) {
        in = std::make_unique<QFile>(placement.sourceFile);
        if (!in->open(QIODevice::ReadOnly)) {
            reason = Native(placement.sourceFile) + Tr(" не може да се прочете");
            return CopyEnd::Failed;
        }
    }
    qint64 offset = 0;
    const qint64 size = placement.Size();
    while (offset < size) {
        if (progress.cancelled && progress.cancelled()) return CopyEnd::Cancelled;
        const QByteArray chunk = in ? in->read(kChunk) : placement.bytes.mid(offset, kChunk);
        if (chunk.isEmpty()) {
            reason = Native(placement.sourceFile) + Tr(" се промени по време на копирането");
            return CopyEnd::Failed;
        }
        errno = 0;
        if (out.write(chunk) != chunk.size() || !out.flush()) {
            reason = FileFailureText(errno ? errno : ENOSPC);
            return CopyEnd::Failed;
        }
        offset += chunk.size();
        done += chunk.size();
        if (progress.report) progress.report(done, total, placement.step);
    }
    errno = 0;
    if (!SyncFile(out)) {
        reason = FileFailureText(errno ? errno : EIO);
        return CopyEnd::Failed;
    }
    return CopyEnd::Whole;
}

StickOutcome Refused(const QString& message) {
    StickOutcome outcome;
    outcome.message = message;
    return outcome;
}

} // namespace

QString FindSiblingProgram(const QString& name) {
    QStringList folders;
    const QStringList arguments = QCoreApplication::arguments();
    if (!arguments.isEmpty()) folders << QFileInfo(arguments.front()).absolutePath(); // a link's own folder
    const QString own = QCoreApplication::applicationDirPath();
    folders << own;
    // A build tree: every program has its folder, and commands/ holds them side by side.
    folders << QDir(own).filePath(QStringLiteral("../../commands"))
            << QDir(own).filePath(QStringLiteral("../commands"));
    if (name.endsWith(QStringLiteral(".exe"))) // the Windows build beside the native one: build/windows/
        for (const char* relative : {"../../../windows/app", "../../windows/app", "../windows/app"})
            folders << QDir(own).filePath(QString::fromLatin1(relative));
    for (const QString& folder : folders) {
        const QFileInfo candidate(QDir(folder).filePath(name));
        if (candidate.isFile()) return QDir::cleanPath(candidate.absoluteFilePath());
    }
    return {};
}

StickOutcome MakeStick(const StickRequest& request, const StickProgress& progress) {
    if (!request.configuration.isEmpty() && !request.description.isEmpty())
        return Refused(Tr("дайте или файл с настройки, или описание, не и двете"));
    const QFileInfo targetInfo(request.target);
    if (request.target.isEmpty() || !targetInfo.isDir())
        return Refused(Native(request.target) + Tr(" не е папка"));
    const QDir root(targetInfo.absoluteFilePath());

    // Everything is checked before anything is written.
    StickTest test = FindTest(request.test);
    if (!test.refusal.isEmpty()) return Refused(test.refusal);
    QString refusal;
    const std::optional<QByteArray> configuration = Configuration(request, refusal);
    if (!configuration) return Refused(refusal);
    const QString configurationName =
        request.configuration.isEmpty() ? (request.description.isEmpty() ? Tr("описанието на изпитния режим")
                                                                         : Native(request.description))
                                        : Native(request.configuration);
    refusal = CheckConfiguration(*configuration, test, configurationName);
    if (!refusal.isEmpty()) return Refused(refusal);
    std::optional<QByteArray> windows;
    if (request.includeWindows) {
        windows = WindowsProgram(request, test, refusal);
        if (!refusal.isEmpty()) return Refused(refusal);
    }

    const QString testFolder = root.filePath(QStringLiteral("TEST"));
    std::vector<Placement> placements;
    placements.push_back(
        {Tr("програмата на теста"), test.programFile, test.packedProgram, root.filePath(test.programName)});
    if (windows) {
        const QString stem = test.programName.endsWith(QStringLiteral(".exe")) ? test.programName.chopped(4)
                                                                               : test.programName;
        placements.push_back(
            {Tr("програмата за Windows"), QString(), *windows, root.filePath(stem + ".exe")});
    }
    placements.push_back({Tr("настройките"), QString(), *configuration,
                          QDir(testFolder).filePath(test.id + QStringLiteral(".CFG"))});
    qint64 total = 0;
    for (const Placement& p : placements)
        total += p.Size();

    // Writable: tried, since permissions alone do not tell (a read-only mount, root).
    const bool madeTestFolder = !QFileInfo(testFolder).isDir();
    if (madeTestFolder && !root.mkdir(QStringLiteral("TEST")))
        return Refused(
            Tr("папката %1 не може да се създаде: %2").arg(Native(testFolder), FileFailureText(errno)));
    const auto undoFolder = [&] {
        if (madeTestFolder) root.rmdir(QStringLiteral("TEST")); // only when still empty
    };
    RemoveLeftovers(root);
    {
        QFile probe(QDir(testFolder).filePath(QStringLiteral("probe") + QString::fromLatin1(kStickPartMark)));
        if (!probe.open(QIODevice::WriteOnly)) {
            const QString reason = FileFailureText(errno);
            undoFolder();
            return Refused(Tr("в %1 не може да се записва: %2").arg(Native(testFolder), reason));
        }
        probe.close();
        probe.remove();
    }
    const QStorageInfo storage(root);
    // An earlier copy's room is freed only at the rename, so it does not count as free.
    if (storage.isValid() && storage.bytesAvailable() >= 0 &&
        storage.bytesAvailable() < total + kSpareBytes) {
        undoFolder();
        return Refused(Tr("на диска има %1 KiB свободно място, а са нужни %2 KiB; нищо не е копирано")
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
            StickOutcome outcome = Refused(Tr("копирането е прекъснато; на диска нищо не е променено"));
            outcome.cancelled = true;
            return abandon(outcome);
        }
        case CopyEnd::Failed:
            return abandon(Refused(Tr("%1 не може да се запише: %2; на диска нищо не е променено")
                                       .arg(Native(placement.destination), reason)));
        }
    }
    SyncFolder(root.path());
    SyncFolder(testFolder);

    // All are whole: each takes its place in one rename, the configuration last.
    StickOutcome outcome;
    for (const Placement& placement : placements) {
        QFile::remove(placement.destination);
        if (!QFile::rename(PartName(placement.destination), placement.destination)) {
            const QString reason = FileFailureText(errno);
            for (const Placement& p : placements)
                QFile::remove(PartName(p.destination));
            outcome.message = Tr("%1 не може да се запише: %2").arg(Native(placement.destination), reason);
            return outcome;
        }
        outcome.written << placement.destination;
    }
    SyncFolder(root.path());
    SyncFolder(testFolder);
    // A stick mounted without modes (FAT) keeps its own; elsewhere the program may be started from here.
    QFile::setPermissions(placements.front().destination, QFile::permissions(placements.front().destination) |
                                                              QFileDevice::ExeOwner | QFileDevice::ExeGroup |
                                                              QFileDevice::ExeOther);

    const QString mountRoot = storage.isValid() ? storage.rootPath() : QString();
    if (!mountRoot.isEmpty() &&
        QFileInfo(mountRoot).canonicalFilePath() != QFileInfo(root.path()).canonicalFilePath())
        outcome.notes << Tr("%1 не е коренът на диска си; програмата търси TEST в %2")
                             .arg(Native(root.path()), Native(mountRoot));
    const QString marker = QDir(testFolder).filePath(test.id + QStringLiteral(".0AS"));
    if (QFileInfo::exists(marker))
        outcome.notes
            << Tr("на диска е %1; докато е празен, програмата отказва да тръгне (изтрийте го, когато "
                  "никой не решава теста)")
                   .arg(Native(marker));
    outcome.ok = true;
    outcome.message =
        Tr("тестът %1 (версия на настройките %2) и настройките му са на диска").arg(test.id, test.version);
    if (progress.report) progress.report(total, total, Tr("готово"));
    return outcome;
}

} // namespace izpit
