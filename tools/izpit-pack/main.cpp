// izpit-pack: a teacher's test source into a standalone test program, and back; no compiler needed.
#include "common/CommandLine.h"
#include "content/Payload.h"
#include "platform/FileReplace.h"
#include "testsource/ExampleSource.h"
#include "testsource/PackedTest.h"
#include "testsource/QuizImport.h"
#include "testsource/SourceWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>

namespace {

const char* const kUsage =
    "Usage: izpit-pack check|build|unpack|new|import ...\n"
    "Употреба:\n"
    "  izpit-pack check ИЗТОЧНИК                      проверява теста и назовава всяка грешка с ред и "
    "колона\n"
    "  izpit-pack build ИЗТОЧНИК -o ПРОГРАМА [--program IZPIT]\n"
    "                                                 прави самостоятелна програма на теста\n"
    "  izpit-pack unpack ПРОГРАМА -o ПАПКА            връща изходния текст и картините на теста\n"
    "  izpit-pack new ПАПКА                           записва примерен тест, от който да започнете\n"
    "  izpit-pack import ТЕСТ.gift|ТЕСТ.txt -o ИЗТОЧНИК [--gift|--aiken]\n"
    "                                                 превръща въпроси във формат GIFT или Aiken в тест\n"
    "  izpit-pack --help | --version\n"
    "ИЗТОЧНИК е файлът на теста (например test.yaml) или папката, в която е test.yaml.\n"
    "IZPIT е програмата izpit, към която се прибавя тестът; по подразбиране тази до izpit-pack.\n"
    "\n"
    "  --help     тази помощ\n"
    "  --version  версията\n"
    "\n"
    "Exit status:\n"
    "  0  готово;  1  грешка в теста или във файл;  2  грешна употреба\n";

QTextStream& Out() {
    static QTextStream s(stdout);
    return s;
}
QTextStream& Err() {
    static QTextStream s(stderr);
    return s;
}

int Usage(const QString& problem) {
    Err() << izpit::UsageFaultText(QStringLiteral("izpit-pack"), problem);
    return izpit::kUsageFaultStatus;
}

int Fail(const QString& message) {
    Err() << "izpit-pack: " << message << '\n';
    return 1;
}

QString SourcePath(const QString& argument) {
    return QFileInfo(argument).isDir() ? QDir(argument).filePath(QString::fromLatin1(izpit::kSourceFileName))
                                       : argument;
}

// Replaces the file in one step: on a full disk or any other failure the old file stays as it was.
bool WriteFile(const QString& path, const QByteArray& data, QString& error) {
    QString reason;
    if (izpit::ReplaceFileWhole(path, data, &reason)) return true;
    error = path + QStringLiteral(": ") + reason;
    return false;
}

// The package of a source, its faults printed; nothing when there is a fault.
std::optional<izpit::SourcePackage> Checked(const QString& argument) {
    const QString path = SourcePath(argument);
    izpit::SourcePackage package = izpit::PackageSourceFile(path);
    const QString folder = QFileInfo(path).path();
    const auto report = [&](const izpit::SourceFault& fault, const char* kind) {
        izpit::SourceFault located = fault;
        if (!located.file.isEmpty() && QFileInfo(located.file).isRelative())
            located.file = QDir(folder).filePath(located.file);
        located.message = QString::fromUtf8(kind) + located.message;
        Err() << located.Text() << '\n';
    };
    for (const izpit::SourceFault& fault : package.build.faults)
        report(fault, "");
    // Warnings never stop the packing: the test works, but a pupil may miss something.
    for (const izpit::SourceFault& warning : package.build.warnings)
        report(warning, "предупреждение: ");
    if (!package.build.faults.empty()) {
        Err() << "izpit-pack: " << package.build.faults.size() << " грешки; тестът не е пакетиран\n";
        return std::nullopt;
    }
    return package;
}

int Check(const QString& source) {
    const auto package = Checked(source);
    if (!package) return 1;
    const izpit::ContentBundle& b = package->build.load.bundle;
    Out() << SourcePath(source) << ": наред - " << b.Row(izpit::tables::List_awtori, 0, 4) << " въпроса по "
          << b.Row(izpit::tables::List_awtori, 0, 5) << " отговора, код "
          << b.Row(izpit::tables::List_awtori, 0, 3) << ", картини: " << package->build.pictures.size()
          << '\n';
    return 0;
}

QString DefaultProgram() {
    const QDir dir(QCoreApplication::applicationDirPath());
    for (const char* name : {"izpit", "izpit.exe"})
        if (QFileInfo(dir.filePath(QString::fromLatin1(name))).isFile())
            return dir.filePath(QString::fromLatin1(name));
    return dir.filePath(QStringLiteral("izpit"));
}

int Build(const QString& source, const QString& output, const QString& programArgument) {
    const auto package = Checked(source);
    if (!package) return 1;
    const QString programPath = programArgument.isEmpty() ? DefaultProgram() : programArgument;
    QFile program(programPath);
    if (!program.open(QIODevice::ReadOnly))
        return Fail(programPath + QStringLiteral(": програмата izpit не може да се прочете (") +
                    program.errorString() + QStringLiteral("); посочете я с --program"));
    const QByteArray base = program.readAll();
    if (!base.startsWith("\x7F"
                         "ELF") &&
        !base.startsWith("MZ"))
        return Fail(programPath + QStringLiteral(": това не е изпълнима програма"));
    const izpit::PayloadRead existing = izpit::ReadPayload(base);
    if (existing.state == izpit::PayloadState::Damaged)
        return Fail(programPath + QStringLiteral(": вложеният в нея тест е повреден: ") + existing.fault);
    // A packed program may serve as the base: its own test is replaced.
    const QByteArray packed = base.left(existing.programSize) + izpit::EncodePayload(package->entries);
    const izpit::PayloadRead back = izpit::ReadPayload(packed);
    if (back.state != izpit::PayloadState::Present || !izpit::CompilePayload(back.entries).faults.empty())
        return Fail(QStringLiteral("пакетираният тест не се прочита обратно; програмата не е записана"));
    QString error;
    if (!WriteFile(output, packed, error)) return Fail(error);
    QFile::setPermissions(output, program.permissions() | QFileDevice::ExeOwner | QFileDevice::ReadOwner |
                                      QFileDevice::WriteOwner);
    Out() << output << ": програмата на теста е готова (" << package->entries.size() << " файла, "
          << packed.size() - existing.programSize << " байта към програмата)\n";
    return 0;
}

// Writes files into a folder, none of them over an existing file.
int WriteFiles(const QString& folder, const std::vector<izpit::PayloadEntry>& files) {
    const QDir dir(folder);
    for (const izpit::PayloadEntry& file : files) {
        if (!izpit::IsPlainFileName(file.name))
            return Fail(QStringLiteral("недопустимо име на файл: ") + file.name);
        if (QFileInfo::exists(dir.filePath(file.name)))
            return Fail(dir.filePath(file.name) + QStringLiteral(": вече съществува; изберете празна папка"));
    }
    if (!QDir().mkpath(folder)) return Fail(folder + QStringLiteral(": папката не може да се създаде"));
    for (const izpit::PayloadEntry& file : files) {
        QString error;
        if (!WriteFile(dir.filePath(file.name), file.data, error)) return Fail(error);
        Out() << dir.filePath(file.name) << '\n';
    }
    return 0;
}

int Unpack(const QString& programPath, const QString& folder) {
    if (!QFileInfo(programPath).isFile()) return Fail(programPath + QStringLiteral(": няма такъв файл"));
    const izpit::PayloadRead payload = izpit::ReadPayloadFile(programPath);
    if (payload.state == izpit::PayloadState::Absent)
        return Fail(programPath + QStringLiteral(": в програмата няма пакетиран тест"));
    if (payload.state == izpit::PayloadState::Damaged)
        return Fail(programPath + QStringLiteral(": вложеният тест е повреден: ") + payload.fault);
    return WriteFiles(folder, payload.entries);
}

int New(const QString& folder) {
    const int status = WriteFiles(folder, izpit::ExampleTestFiles());
    if (status == 0)
        Out() << "Примерът е готов. Редактирайте "
              << QDir(folder).filePath(QString::fromLatin1(izpit::kSourceFileName))
              << " и го проверете с: izpit-pack check " << folder << '\n';
    return status;
}

int Import(const QString& quizPath, const QString& output, std::optional<izpit::QuizFormat> format) {
    QFile quiz(quizPath);
    if (!quiz.open(QIODevice::ReadOnly)) return Fail(quizPath + QStringLiteral(": ") + quiz.errorString());
    const QByteArray bytes = quiz.readAll();
    const izpit::QuizImport import =
        izpit::ImportQuiz(bytes, quizPath, format.value_or(izpit::GuessQuizFormat(bytes)));
    for (const izpit::SourceFault& fault : import.faults)
        Err() << fault.Text() << '\n';
    if (!import.source) return Fail(QStringLiteral("въпросите не са внесени"));
    const QString path = SourcePath(output);
    if (QFileInfo::exists(path)) return Fail(path + QStringLiteral(": вече съществува"));
    QString error;
    if (!WriteFile(path, izpit::WriteTestSource(*import.source), error)) return Fail(error);
    Out() << path << ": внесени " << import.source->questions.size()
          << " въпроса. Попълнете заглавието, автора и кода, после: izpit-pack check " << path << '\n';
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // SVG pictures are drawn with fonts, which need a GUI application; the tool opens no window.
#ifndef Q_OS_WIN
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    // --help and --version are answered before the application starts, so they print nothing else.
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    switch (izpit::FindStandardRequest(args)) {
    case izpit::StandardRequest::Help:
        Out() << kUsage;
        return 0;
    case izpit::StandardRequest::Version:
        Out() << izpit::VersionText(QStringLiteral("izpit-pack"));
        return 0;
    case izpit::StandardRequest::None:
        break;
    }
    QGuiApplication app(argc, argv);
    args = app.arguments().mid(1);
    if (args.isEmpty()) return Usage(QStringLiteral("липсва команда"));
    const QString command = args.takeFirst();
    // Options with a value, then the positional arguments.
    std::map<QString, QString> options;
    std::optional<izpit::QuizFormat> format;
    QStringList positional;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == u"-o" || args[i] == u"--program") {
            if (i + 1 >= args.size()) return Usage(args[i] + QStringLiteral(" иска стойност"));
            options[args[i]] = args[i + 1];
            ++i;
        } else if (args[i] == u"--gift" || args[i] == u"--aiken") {
            format = args[i] == u"--gift" ? izpit::QuizFormat::Gift : izpit::QuizFormat::Aiken;
        } else if (args[i].startsWith(u'-') && args[i].size() > 1) {
            return Usage(QStringLiteral("непозната опция ") + args[i]);
        } else {
            positional << args[i];
        }
    }
    const auto option = [&](const char* name) {
        return options.count(QString::fromLatin1(name)) ? options[QString::fromLatin1(name)] : QString();
    };
    const auto allowed = [&](std::initializer_list<const char*> names) {
        for (const auto& [name, value] : options) {
            bool ok = false;
            for (const char* n : names)
                ok = ok || name == QLatin1StringView(n);
            if (!ok) return false;
        }
        return !format || command == u"import";
    };
    if (command == u"check" && positional.size() == 1 && allowed({})) return Check(positional[0]);
    if (command == u"build" && positional.size() == 1 && !option("-o").isEmpty() &&
        allowed({"-o", "--program"}))
        return Build(positional[0], option("-o"), option("--program"));
    if (command == u"unpack" && positional.size() == 1 && !option("-o").isEmpty() && allowed({"-o"}))
        return Unpack(positional[0], option("-o"));
    if (command == u"new" && positional.size() == 1 && allowed({})) return New(positional[0]);
    if (command == u"import" && positional.size() == 1 && !option("-o").isEmpty() && allowed({"-o"}))
        return Import(positional[0], option("-o"), format);
    if (!QStringList{u"check"_qs, u"build"_qs, u"unpack"_qs, u"new"_qs, u"import"_qs}.contains(command))
        return Usage(QStringLiteral("непозната команда „%1“").arg(command));
    return Usage(QStringLiteral("неправилни аргументи за „%1“").arg(command));
}
