// izpit-make-stick: a test and its configuration onto a stick or into a folder.
#include "commands/MakeStick.h"
#include "common/CommandLine.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>

#include <algorithm>
#include <tuple>
#include <vector>

namespace {

// Texts for teachers: Bulgarian, English where the locale asks for it (translations/).
struct StickToolText {
    // The lookup name for translations is this struct's own, so the same Bulgarian sentence in
    // another tool is translated separately.
    Q_DECLARE_TR_FUNCTIONS(StickToolText)
};

QString Help() {
    return StickToolText::tr(
        "Употреба: izpit-make-stick [ОПЦИЯ]... ПАПКА\n"
        "Записва тест и настройките му на флашка или в папка, така както програмата ги търси:\n"
        "тестът в ПАПКА, програмата за Windows до него (където е построена), настройките като\n"
        "ПАПКА/TEST/<КОД>.CFG. Ученикът пуска теста от диска, на който е ПАПКА.\n"
        "\n"
        "Отказва и не копира нищо, когато в ПАПКА не може да се записва, когато на диска няма\n"
        "място за всичко, или когато тестът и настройките не си принадлежат: кодът на теста и\n"
        "версията в настройките трябва да са тези, които тестът носи. Всеки файл се записва под\n"
        "временно име и получава своето едва когато всички са цели; каквото е оставил прекъснат\n"
        "запис, следващото пускане премахва.\n"
        "\n"
        "Опции:\n"
        "  -p, --program=ТЕСТ       тестов файл ТЕСТ.izpit, програма на тест, или файлът или папката\n"
        "                           на изходния текст на тест, който се пакетира по пътя (по\n"
        "                           подразбиране: izpit, с изпитния тест QV_TAKE3)\n"
        "  -c, --config=ФАЙЛ.CFG    файл с настройки, записан от izpit-cfg write\n"
        "  -d, --description=ФАЙЛ   описание, от което се правят настройките (по подразбиране:\n"
        "                           изпитният режим /usr/share/izpit/QV_TAKE3.txt)\n"
        "      --no-windows         без програмата за Windows\n"
        "      --help               показва тази помощ и излиза\n"
        "      --version            показва версията и излиза\n"
        "\n"
        "Име без папка (-p MOY_TEST) е файл в текущата папка.\n"
        "\n"
        "Код на изход:\n"
        "  0  тестът и настройките му са на диска (без програмата за Windows, когато не е\n"
        "     намерена: това се казва)\n"
        "  1  отказ: в папката не може да се записва, няма място, или тестът и настройките не си\n"
        "     принадлежат\n"
        "  2  грешна употреба\n");
}

// Returns the status so that a caller can report and leave in one statement. The temporary stream
// is flushed when its statement ends, so the text is out before main returns.
int Usage(const QString& fault) {
    QTextStream(stderr) << izpit::UsageFaultText(QStringLiteral("izpit-make-stick"), fault);
    return izpit::kUsageFaultStatus;
}

} // namespace

int main(int argc, char** argv) {
    if (const auto status =
            izpit::AnswerStandardRequest(argc, argv, QStringLiteral("izpit-make-stick"), Help))
        return *status;
    // Has to stand before the QGuiApplication, because Qt chooses its platform in that
    // constructor.
    izpit::DrawWithoutDisplay(); // a source's SVG pictures are drawn with fonts; no window opens
    izpit::SilenceToolkitNotes();
    QGuiApplication app(argc, argv);
    izpit::InstallToolTranslation();
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList args = app.arguments().mid(1);
    // Options write straight into this request through the pointers in the table below, so it must
    // outlive the table and stay in place while the loop runs.
    izpit::StickRequest request;
    QStringList positional;
    // Options with a value: "-p FILE", "--program FILE" or "--program=FILE".
    const std::vector<std::tuple<QString, QString, QString*>> valued{
        {u"-p"_qs, u"--program"_qs, &request.test},
        {u"-c"_qs, u"--config"_qs, &request.configuration},
        {u"-d"_qs, u"--description"_qs, &request.description}};
    // The index also moves inside the body when an option takes the next argument. For "-p a.izpit
    // dir", i is 0 at "-p", becomes 1 for the value, and the next round starts at 2 with "dir".
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        // The long name with a value must be followed by "=", so "--programs" does not match
        // "--program". The short form has no joined variant: "-pFILE" falls through to the unknown
        // options.
        const auto option = std::find_if(valued.begin(), valued.end(), [&arg](const auto& o) {
            return arg == std::get<0>(o) || arg == std::get<1>(o) || arg.startsWith(std::get<1>(o) + u'=');
        });
        if (option != valued.end()) {
            const QString& longName = std::get<1>(*option);
            // Only the name and the first "=" are cut off. For "--program=a=b" the name has 9
            // characters, so mid(10) gives "a=b". An option given twice keeps its last value.
            if (arg.startsWith(longName + u'=')) {
                *std::get<2>(*option) = arg.mid(longName.size() + 1);
            } else {
                // The bound is checked before the index moves on. The next argument is taken as it
                // stands, even when it begins with a dash.
                if (i + 1 >= args.size())
                    return Usage(StickToolText::tr("опцията %1 иска стойност").arg(arg));
                *std::get<2>(*option) = args[++i];
            }
        } else if (arg == u"--no-windows") {
            request.includeWindows = false;
        } else if (arg == u"--") {
            // Everything after "--" is positional, which lets a folder name begin with a dash. The
            // loop must stop here, or the same arguments would be read again as options.
            positional << args.mid(i + 1);
            break;
        } else if (arg.startsWith(u'-') && arg.size() > 1) {
            // A lone "-" is let through by the length test and counts as a folder name.
            return Usage(StickToolText::tr("непозната опция %1").arg(arg));
        } else {
            positional << arg;
        }
    }
    // Together with the next check this leaves exactly one entry, which the front() below relies
    // on.
    if (positional.isEmpty()) return Usage(StickToolText::tr("липсва ПАПКА"));
    if (positional.size() > 1) return Usage(StickToolText::tr("само една ПАПКА, не и %1").arg(positional[1]));
    // The two are rival sources for the same configuration. Giving neither is allowed, and
    // "--config=" with nothing after it counts as not given.
    if (!request.configuration.isEmpty() && !request.description.isEmpty())
        return Usage(StickToolText::tr("дайте или --config, или --description, не и двете"));
    request.target = positional.front();
    // A name without a folder is a file of the current folder, never looked up elsewhere.
    if (!request.test.isEmpty()) request.test = QDir::current().absoluteFilePath(request.test);

    // All usage checks lie before this call, so a faulty command line ends with the usage status
    // before MakeStick starts.
    const izpit::StickOutcome outcome = izpit::MakeStick(request, {});
    // On a refusal only the message is shown; the lists of written files and notes are not
    // printed.
    if (!outcome.ok) {
        err << "izpit-make-stick: " << outcome.message << '\n';
        return 1;
    }
    // Files and the closing message go to standard output, notes and warnings to standard error,
    // so a script can read the file list alone. The warning below names written.front() as the
    // test file, so whenever windowsMissing is set the list must not be empty and must begin with
    // the test.
    for (const QString& file : outcome.written)
        out << QDir::toNativeSeparators(file) << '\n';
    out << outcome.message << '\n';
    for (const QString& note : outcome.notes)
        err << "izpit-make-stick: " << note << '\n';
    // Still a success: the test file serves every computer with the program installed.
    if (outcome.windowsMissing)
        err << "izpit-make-stick: "
            << StickToolText::tr(
                   "Програмата за Windows (izpit.exe) не е намерена до izpit-make-stick: на стика "
                   "е само тестовият файл %1 за компютри с Изпит. С --no-windows тя се оставя "
                   "нарочно.")
                   .arg(QFileInfo(outcome.written.front()).fileName())
            << '\n';
    return 0;
}
