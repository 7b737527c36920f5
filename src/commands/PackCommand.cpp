// izpit-pack's commands.
#include "commands/PackCommand.h"

#include "commands/SiblingPrograms.h"
#include "common/CommandLine.h"
#include "platform/FileLimits.h"
#include "platform/FileReplace.h"
#include "platform/LocalFiles.h"
#include "testsource/ExampleSource.h"
#include "testsource/ProgramContent.h"
#include "testsource/QuizImport.h"
#include "testsource/SourcePackage.h"
#include "testsource/SourceWriter.h"
#include "testsource/SvgPicture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <map>
#include <optional>

namespace izpit {
namespace {

// Texts for teachers: Bulgarian, English where the locale asks for it (translations/).
struct PackText {
    // Gives the struct a static tr() with PackText as its translation context, so the free
    // functions below can translate without being members of a QObject.
    Q_DECLARE_TR_FUNCTIONS(PackText)
};

// The count PackTest reports progress against: it sends 0, 1 and 2 before checking, packing and
// writing, then 4 of 4 once the file is in place.
constexpr int kSteps = 4;

// Looks only at the opening bytes, the ELF mark of Linux programs or the MZ of Windows ones. The
// first literal is split in two because "\x7FELF" would take the E as one more hex digit.
bool IsExecutable(const QByteArray& head) {
    return head.startsWith("\x7F"
                           "ELF") ||
           head.startsWith("MZ");
}

// The temporary files a killed earlier write of exactly this output left beside it.
void RemoveStaleTemporaries(const QString& output) {
    // The match is on the full file name, so the leftovers of another output in the same folder
    // stay where they are.
    const QFileInfo info(output);
    const QDir folder = info.absoluteDir();
    for (const QString& name : ReplacementLeftovers(folder, info.fileName(), NameMatch::Exact))
        QFile::remove(folder.filePath(name));
}

// Replaces the file in one step: on a full disk or any other failure the old file stays as it was.
bool WriteWhole(const QString& path, const QByteArray& data, QString& error) {
    // The reason comes back without the file's name, so the path is put before it here; callers
    // print `error` as it stands. On success `error` is left untouched.
    QString reason;
    if (ReplaceFileWhole(path, data, &reason)) return true;
    error = path + QStringLiteral(": ") + reason;
    return false;
}

// The program a test is packed onto, read whole; or why it cannot be.
std::variant<QByteArray, QString> BaseProgram(const PackRequest& request) {
    // Returns the program's bytes or the teacher's message in the variant; PackTest tells them
    // apart by type. With no program named, the output's name decides which one is looked for:
    // TEST.EXE needs izpit.exe, while TEST needs izpit, so a Windows test can be built on another
    // system.
    QString path = request.program;
    if (path.isEmpty()) {
        const bool windows = request.output.endsWith(u".exe", Qt::CaseInsensitive);
        path = FindSiblingProgram(windows ? QStringLiteral("izpit.exe") : QStringLiteral("izpit"));
        if (path.isEmpty())
            return PackText::tr("програмата %1 не е намерена до izpit-pack; посочете я с --program")
                .arg(windows ? QStringLiteral("izpit.exe") : QStringLiteral("izpit"));
    }
    const LocalRead program = ReadLocalFile(path, filelimits::kProgram);
    if (!program.ok())
        return PackText::tr("%1: програмата izpit не може да се прочете (%2); посочете я с --program")
            .arg(path, program.Reason());
    const QByteArray& base = program.bytes;
    // The check runs before the payload is looked for, so a file that is no program at all gets
    // its own message and nothing is appended to it.
    if (!IsExecutable(base)) return PackText::tr("%1: това не е изпълнима програма").arg(path);
    // A damaged payload is refused because the point where the program ends is then in doubt, and
    // the cut below depends on it.
    const PayloadRead existing = ReadPayload(base);
    if (existing.state == PayloadState::Damaged)
        return PackText::tr("%1: вложеният в нея тест е повреден: %2").arg(path, existing.fault);
    // For a 1200-byte file with a 200-byte test appended, programSize is 1000 and only those 1000
    // bytes are kept. Without the cut, the new payload would follow the old one.
    return base.left(existing.programSize); // a packed program may serve as the base: its test is replaced
}

// Turns faults into printable lines. A relative file name is joined to the source's folder, so
// "a.svg" in /tests/bio is shown as /tests/bio/a.svg; absolute names and faults without a file
// stay as they are.
QStringList FaultLines(const SourceFaults& faults, const QString& folder) {
    QStringList lines;
    for (const SourceFault& fault : faults) {
        // A copy is changed, since the caller's faults are const and keep their original names.
        SourceFault located = fault;
        if (!located.file.isEmpty() && QFileInfo(located.file).isRelative())
            located.file = QDir(folder).filePath(located.file);
        lines << located.Text();
    }
    return lines;
}

// The checked package of a source argument, or the outcome that says why there is none.
std::variant<SourcePackage, PackOutcome> Checked(const QString& argument, QString* sourcePath = nullptr) {
    // Shared by Check and PackTest, so both refuse a source for the same reasons. Warnings do not
    // refuse it here: they stay in the package, and only Check prints them.
    PackOutcome refused;
    const SourceLocation found = FindSourceFile(argument);
    if (found.path.isEmpty()) {
        refused.message = found.fault;
        return refused;
    }
    // Set as soon as the file is found, before its contents are checked, so the caller has the
    // path even when the source turns out to have faults.
    if (sourcePath) *sourcePath = found.path;
    SourcePackage package = PackageSourceFile(found.path, SvgPictureRenderer());
    // Every fault becomes a line of its own, and the message only carries their number. Callers
    // print the lines first and the message last.
    if (!package.build.faults.empty()) {
        refused.faults = FaultLines(package.build.faults, QFileInfo(found.path).path());
        refused.message = PackText::tr("%1 грешки; тестът не е пакетиран").arg(package.build.faults.size());
        return refused;
    }
    return package;
}

// Roles are bits, so an entry can have several at once and is tested with a mask. The count is the
// number of files named in PackTest's closing message.
int SourceFiles(const std::vector<PayloadEntry>& entries) {
    int files = 0;
    for (const PayloadEntry& e : entries)
        files += (e.roles & kRoleSourceFile) ? 1 : 0;
    return files;
}

// Writes files into a folder, none of them over an existing file.
int WriteFiles(const QString& folder, const std::vector<PayloadEntry>& files, QTextStream& out,
               QTextStream& err) {
    // Two passes: names and existing files are checked for the whole list before the folder is
    // made or a byte is written, so one clash refuses everything. In the second pass a failed
    // write stops the run, and the files written before it remain.
    const QDir dir(folder);
    for (const PayloadEntry& file : files) {
        // When unpacking, the names come from the packed file, and they are joined to the folder
        // as they are. A name with a path in it could lead out of the folder.
        if (!IsPlainFileName(file.name)) {
            err << "izpit-pack: " << PackText::tr("недопустимо име на файл: %1").arg(file.name) << '\n';
            return 1;
        }
        if (QFileInfo::exists(dir.filePath(file.name))) {
            err << "izpit-pack: "
                << PackText::tr("%1: вече съществува; изберете празна папка").arg(dir.filePath(file.name))
                << '\n';
            return 1;
        }
    }
    // mkpath also succeeds when the folder is already there, so an existing folder is accepted as
    // long as none of the names is taken.
    if (!QDir().mkpath(folder)) {
        err << "izpit-pack: " << PackText::tr("%1: папката не може да се създаде").arg(folder) << '\n';
        return 1;
    }
    for (const PayloadEntry& file : files) {
        QString error;
        if (!WriteWhole(dir.filePath(file.name), file.data, error)) {
            err << "izpit-pack: " << error << '\n';
            return 1;
        }
        out << dir.filePath(file.name) << '\n';
    }
    return 0;
}

// Returns the status as well as printing, so a command can end with `return Fail(...)`. 1 is the
// exit code the help gives for an error in the test or a file; wrong usage goes through Usage
// instead.
int Fail(QTextStream& err, const QString& message) {
    err << "izpit-pack: " << message << '\n';
    return 1;
}

// Writes nothing to disk. Faults and warnings go to `err`, and the one-line summary goes to `out`
// only when the test is accepted.
int Check(const QString& argument, QTextStream& out, QTextStream& err) {
    QString path;
    auto checked = Checked(argument, &path);
    if (const PackOutcome* refused = std::get_if<PackOutcome>(&checked)) {
        for (const QString& line : refused->faults)
            err << line << '\n';
        return Fail(err, refused->message);
    }
    const SourcePackage& package = std::get<SourcePackage>(checked);
    // Warnings never refuse the test: it works, but a pupil may miss something.
    SourceFaults warnings = package.build.warnings;
    // Marks each line as a warning, since faults and warnings are printed by the same FaultLines
    // and would otherwise look alike. The vector is a copy; the package stays as checked.
    for (SourceFault& w : warnings)
        w.message = PackText::tr("предупреждение: %1").arg(w.message);
    for (const QString& line : FaultLines(warnings, QFileInfo(path).path()))
        err << line << '\n';
    // In row 0 of this table column 4 holds the number of questions, column 5 the answers to each
    // and column 3 the test's code. MakeStick takes the same column 3, in upper case, for the file
    // names on the stick.
    const ContentBundle& b = package.build.load.bundle;
    out << PackText::tr("%1: наред - %2 въпроса по %3 отговора, код %4, картини: %5")
               .arg(path, b.Row(tables::List_awtori, 0, 4), b.Row(tables::List_awtori, 0, 5),
                    b.Row(tables::List_awtori, 0, 3), QString::number(package.build.pictures.size()))
        << '\n';
    return 0;
}

// The empty progress has neither callback, so a build from the command line reports no steps and
// cannot be cancelled through it.
int Build(const PackRequest& request, QTextStream& out, QTextStream& err) {
    const PackOutcome outcome = PackTest(request, {});
    for (const QString& line : outcome.faults)
        err << line << '\n';
    if (!outcome.ok) return Fail(err, outcome.message);
    out << outcome.message << '\n';
    return 0;
}

// Also reached from MakeStick, which runs the unpack command to get back the source of a packed
// test. A missing file, a program without a test and a damaged test each get their own message.
int Unpack(const QString& packed, const QString& folder, QTextStream& out, QTextStream& err) {
    if (!QFileInfo(packed).isFile()) return Fail(err, PackText::tr("%1: няма такъв файл").arg(packed));
    const PayloadRead payload = ReadPayloadFile(packed);
    if (payload.state == PayloadState::Absent)
        return Fail(err, PackText::tr("%1: в програмата няма пакетиран тест").arg(packed));
    if (payload.state == PayloadState::Damaged)
        return Fail(err, PackText::tr("%1: вложеният тест е повреден: %2").arg(packed, payload.fault));
    std::vector<PayloadEntry> files; // the teacher's files, not the pictures drawn from them
    for (const PayloadEntry& entry : payload.entries)
        if (entry.roles & kRoleSourceFile) files.push_back(entry);
    return WriteFiles(folder, files, out, err);
}

// Goes through WriteFiles, so an existing file of the same name refuses the whole example.
// WriteFiles has then already printed why, and only the hint for the next step depends on the
// status.
int New(const QString& folder, QTextStream& out, QTextStream& err) {
    const int status = WriteFiles(folder, ExampleTestFiles(), out, err);
    if (status == 0)
        out << PackText::tr("Примерът е готов. Редактирайте %1 и го проверете с: izpit-pack check %2")
                   .arg(QDir(folder).filePath(QString::fromLatin1(kSourceFileName)), folder)
            << '\n';
    return status;
}

// Faults and notes are printed whatever the result. What decides is whether the import produced a
// source: faults alone do not stop it here.
int Import(const QString& quizPath, const QString& output, std::optional<QuizFormat> format, QTextStream& out,
           QTextStream& err) {
    const LocalRead quiz = ReadLocalFile(quizPath, filelimits::kQuizImport);
    if (!quiz.ok())
        return Fail(err, PackText::tr("%1: файлът не може да се прочете: %2").arg(quizPath, quiz.Reason()));
    const QByteArray& bytes = quiz.bytes;
    // An explicit --gift or --aiken wins. GuessQuizFormat's answer is used only when neither was
    // given.
    const QuizImport import = ImportQuiz(bytes, quizPath, format.value_or(GuessQuizFormat(bytes)));
    for (const SourceFault& fault : import.faults)
        err << fault.Text() << '\n';
    for (const SourceFault& note : import.notes)
        err << note.Text() << '\n';
    if (!import.source) return Fail(err, PackText::tr("въпросите не са внесени"));
    // A folder as output means the default source name inside it. This is settled before the
    // existence check, so the check looks at the file that would really be written.
    const QString path =
        QFileInfo(output).isDir() ? QDir(output).filePath(QString::fromLatin1(kSourceFileName)) : output;
    if (QFileInfo::exists(path)) return Fail(err, PackText::tr("%1: вече съществува").arg(path));
    QString error;
    if (!WriteWhole(path, WriteTestSource(*import.source), error)) return Fail(err, error);
    out << PackText::tr(
               "%1: внесени %2 въпроса. Попълнете заглавието, автора и кода, после: izpit-pack check %1")
               .arg(path, QString::number(import.source->questions.size()))
        << '\n';
    return 0;
}

// Returns a status separate from Fail's, so a script can tell a mistyped command from a test with
// errors.
int Usage(QTextStream& err, const QString& problem) {
    err << UsageFaultText(QStringLiteral("izpit-pack"), problem);
    return kUsageFaultStatus;
}

} // namespace

// The suffix alone decides what PackTest makes, and capitals do not matter. With it the result is
// the test by itself; with any other name the test is appended to a program.
bool IsTestFileName(const QString& output) {
    return output.endsWith(QLatin1String(kTestFileSuffix), Qt::CaseInsensitive);
}

// Checks the source, reads the base program if one is needed, joins the two in memory, reads the
// result back and only then writes it. Failures are returned in the outcome, not printed, because
// MakeStick calls this too.
PackOutcome PackTest(const PackRequest& request, const PackProgress& progress) {
    // Reports the step, then asks whether to stop; true means cancel. Either callback may be
    // empty.
    const auto step = [&](int done, const QString& what) {
        if (progress.report) progress.report(done, kSteps, what);
        return progress.cancelled && progress.cancelled();
    };
    // One outcome serves all three cancel points. Each lies before the write, which is what keeps
    // its message true.
    PackOutcome cancelled;
    cancelled.cancelled = true;
    cancelled.message = PackText::tr("пакетирането е прекъснато; нищо не е записано");
    if (step(0, PackText::tr("проверка на теста"))) return cancelled;
    auto checked = Checked(request.source);
    if (PackOutcome* refused = std::get_if<PackOutcome>(&checked)) return std::move(*refused);
    const SourcePackage& package = std::get<SourcePackage>(checked);
    PackOutcome out;
    // For a test file `base` stays empty and request.program is not looked at, so the payload is
    // the whole file.
    const bool testFile = IsTestFileName(request.output);
    QByteArray base;
    if (!testFile) {
        auto program = BaseProgram(request);
        if (const QString* fault = std::get_if<QString>(&program)) {
            out.message = *fault;
            return out;
        }
        base = std::move(std::get<QByteArray>(program));
    }
    if (step(1, PackText::tr("пакетиране"))) return cancelled;
    const QByteArray payload = EncodePayload(package.entries);
    const QByteArray packed = base + payload;
    // The joined bytes are read back before the disk is touched. The payload must be found, must
    // start exactly where the base ends (at 1000 for a 1000-byte base, at 0 for a test file) and
    // must load as content without a refusal. Otherwise an existing output stays as it was.
    const PayloadRead back = ReadPayload(packed);
    if (back.state != PayloadState::Present || back.programSize != base.size() ||
        !ContentFromPayload(back.entries, QString()).refusal.isEmpty()) {
        out.message = PackText::tr("пакетираният тест не се прочита обратно; нищо не е записано");
        return out;
    }
    if (step(2, PackText::tr("запис"))) return cancelled;
    // Done after the last chance to cancel and before the write, so that space held by old
    // leftovers is free for the new file.
    RemoveStaleTemporaries(request.output);
    QString error;
    if (!WriteWhole(request.output, packed, error)) {
        out.message = error;
        return out;
    }
    // A program must be executable to start, a test file need not be. The bits are added to those
    // already set: 0644 becomes 0755.
    if (!testFile)
        QFile::setPermissions(request.output, QFile::permissions(request.output) | QFileDevice::ReadOwner |
                                                  QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                                  QFileDevice::ExeGroup | QFileDevice::ExeOther);
    // The answer about cancelling is ignored here, as the file is already in place.
    step(kSteps, PackText::tr("готово"));
    out.ok = true;
    // Counts the test alone, without the program it was appended to.
    out.payloadBytes = payload.size();
    out.files = SourceFiles(package.entries);
    out.message =
        testFile ? PackText::tr("%1: тестът е готов (%2 файла, %3 байта); ученикът го отваря с izpit")
                       .arg(request.output, QString::number(out.files), QString::number(out.payloadBytes))
                 : PackText::tr("%1: програмата на теста е готова (%2 файла, %3 байта към програмата)")
                       .arg(request.output, QString::number(out.files), QString::number(out.payloadBytes));
    return out;
}

// The defaults told here are decided elsewhere: the program in BaseProgram, the quiz format in
// Import, the accepted options in RunPackCommand. A change there needs a change in this text and
// its translations.
QString PackUsage() {
    return PackText::tr(
        "Употреба: izpit-pack check ИЗТОЧНИК\n"
        "   или:   izpit-pack build ИЗТОЧНИК -o ТЕСТ.izpit\n"
        "   или:   izpit-pack build ИЗТОЧНИК -o ПРОГРАМА [--program IZPIT]\n"
        "   или:   izpit-pack unpack ТЕСТ -o ПАПКА\n"
        "   или:   izpit-pack new ПАПКА\n"
        "   или:   izpit-pack import ВЪПРОСИ -o ИЗТОЧНИК [--gift|--aiken]\n"
        "Прави собствен тест от изходен текст, без компилатор: тестов файл, който izpit отваря,\n"
        "или самостоятелна програма на теста.\n"
        "\n"
        "Команди:\n"
        "  check ИЗТОЧНИК               проверява теста и посочва всяка грешка с файл, ред и колона\n"
        "  build ИЗТОЧНИК -o ТЕСТ.izpit записва теста като файл, който izpit отваря\n"
        "  build ИЗТОЧНИК -o ПРОГРАМА   прави самостоятелна програма на теста: izpit с прибавения тест\n"
        "  unpack ТЕСТ -o ПАПКА         връща изходния текст и картините на тестов файл или програма\n"
        "                               на тест, байт по байт, в нова ПАПКА\n"
        "  new ПАПКА                    записва примерен тест с коментари, от който да започнете\n"
        "  import ВЪПРОСИ -o ИЗТОЧНИК   превръща въпроси във формат GIFT или Aiken в изходен текст\n"
        "                               на тест (ИЗТОЧНИК е файл или папка)\n"
        "\n"
        "Опции:\n"
        "  -o РЕЗУЛТАТ          какво се записва (виж командите)\n"
        "      --program IZPIT  програмата izpit, към която се прибавя тестът; по подразбиране\n"
        "                       тази до izpit-pack (izpit.exe за ПРОГРАМА.exe)\n"
        "      --gift, --aiken  форматът на ВЪПРОСИ (без тях: Aiken, ако има ред „ANSWER:“)\n"
        "      --help           показва тази помощ и излиза\n"
        "      --version        показва версията и излиза\n"
        "\n"
        "ИЗТОЧНИК е файлът на теста (например test.yaml) или папката с него (единственият .yaml\n"
        "файл в нея). Картините SVG се рисуват в PNG при пакетирането; програмата на ученика\n"
        "показва само PNG и JPEG.\n"
        "\n"
        "Код на изход:\n"
        "  0  готово\n"
        "  1  грешка в теста или във файл\n"
        "  2  грешна употреба\n");
}

// Takes the arguments without the program's name, the command first. Options and positional
// arguments may then come in any order. MakeStick calls it directly with its own streams.
int RunPackCommand(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    QStringList args = arguments;
    if (args.isEmpty()) return Usage(err, PackText::tr("липсва команда"));
    const QString command = args.takeFirst();
    // Options with a value, then the positional arguments.
    std::map<QString, QString> options;
    // Kept apart from the map because these options have no value. If both are given, the later
    // one holds.
    std::optional<QuizFormat> format;
    QStringList positional;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == u"-o" || args[i] == u"--program") {
            if (i + 1 >= args.size()) return Usage(err, PackText::tr("%1 иска стойност").arg(args[i]));
            // The next argument is taken as the value whatever it looks like, even with a leading
            // dash, and skipped by the extra step of `i`. A repeated option keeps its last value.
            options[args[i]] = args[i + 1];
            ++i;
        } else if (args[i] == u"--gift" || args[i] == u"--aiken") {
            format = args[i] == u"--gift" ? QuizFormat::Gift : QuizFormat::Aiken;
        } else if (args[i].startsWith(u'-') && args[i].size() > 1) {
            return Usage(err, PackText::tr("непозната опция %1").arg(args[i]));
        } else {
            // A lone "-" also ends up here, as the test above asks for more than one character.
            positional << args[i];
        }
    }
    // A missing option and one given as an empty string both come back empty, so the commands that
    // need -o refuse both in the same way.
    const auto option = [&](const char* name) {
        const auto it = options.find(QString::fromLatin1(name));
        return it == options.end() ? QString() : it->second;
    };
    // True when every option given is among those the command takes, and a quiz format appears
    // only with import. So "check X -o Y" is refused rather than run with -o ignored.
    const auto allowed = [&](std::initializer_list<const char*> names) {
        for (const auto& [name, value] : options) {
            bool ok = false;
            for (const char* n : names)
                ok = ok || name == QLatin1StringView(n);
            if (!ok) return false;
        }
        return !format || command == u"import";
    };
    // Each command runs only when its whole shape fits: one positional argument, -o where it is
    // required, no foreign option. Anything else falls through to the two usage messages at the
    // end.
    if (command == u"check" && positional.size() == 1 && allowed({})) return Check(positional[0], out, err);
    if (command == u"build" && positional.size() == 1 && !option("-o").isEmpty() &&
        allowed({"-o", "--program"}))
        return Build({positional[0], option("-o"), option("--program")}, out, err);
    if (command == u"unpack" && positional.size() == 1 && !option("-o").isEmpty() && allowed({"-o"}))
        return Unpack(positional[0], option("-o"), out, err);
    if (command == u"new" && positional.size() == 1 && allowed({})) return New(positional[0], out, err);
    if (command == u"import" && positional.size() == 1 && !option("-o").isEmpty() && allowed({"-o"}))
        return Import(positional[0], option("-o"), format, out, err);
    // Reached when no command fitted. A known name here means that its arguments were wrong, so a
    // new command must be added to this list too, or its mistakes would be reported as an unknown
    // command.
    if (!QStringList{u"check"_qs, u"build"_qs, u"unpack"_qs, u"new"_qs, u"import"_qs}.contains(command))
        return Usage(err, PackText::tr("непозната команда „%1“").arg(command));
    return Usage(err, PackText::tr("неправилни аргументи за „%1“").arg(command));
}

} // namespace izpit
