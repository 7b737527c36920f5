// izpit-cfg: writes configuration files from a readable description and shows them decoded.
#include "config/ConfigReport.h"

#include "common/CommandLine.h"
#include "config/ConfigDescription.h"
#include "config/ConfigTemplate.h"
#include "platform/FileFailure.h"
#include "platform/FileLimits.h"
#include "platform/FileReplace.h"
#include "platform/LocalFiles.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

namespace {

// Texts for teachers: Bulgarian, English where the locale asks for it (translations/).
struct CfgToolText {
    // The macro gives the struct a static tr() that looks texts up under the name CfgToolText.
    // Renaming the struct would leave existing translations unfound, and the Bulgarian source text
    // would be shown instead.
    Q_DECLARE_TR_FUNCTIONS(CfgToolText)
};

// Handed to AnswerStandardRequest as a function, before main has built the application object or
// installed the translation, so it must not count on either.
QString Help() {
    return CfgToolText::tr(
        "Употреба: izpit-cfg write ОПИСАНИЕ ФАЙЛ.CFG\n"
        "   или:   izpit-cfg show ФАЙЛ.CFG [КОД]\n"
        "   или:   izpit-cfg new КОД\n"
        "Записва шифрования файл с настройки на училищен тест от четимо описание и показва\n"
        "файл с настройки разшифрован.\n"
        "\n"
        "Команди:\n"
        "  write ОПИСАНИЕ ФАЙЛ.CFG  прави файла с настройки ФАЙЛ.CFG от текста в UTF-8 ОПИСАНИЕ\n"
        "  show ФАЙЛ.CFG [КОД]      показва всеки запис на ФАЙЛ.CFG разшифрован, настройките със\n"
        "                           значението им и дали програмата на теста КОД приема файла\n"
        "  new КОД                  показва описание с коментари, с всяка настройка със стойността\n"
        "                           ѝ от изпитния режим, за теста КОД\n"
        "\n"
        "Опции:\n"
        "      --help     показва тази помощ и излиза\n"
        "      --version  показва версията и излиза\n"
        "\n"
        "Описанието има по един ред „ключ = стойност“: id, version, setting.N, grade, record.N.text\n"
        "и records; „#“ започва коментар. Пакетът носи описанието на изпитния режим на теста си\n"
        "като /usr/share/izpit/QV_TAKE3.txt. Програмата чете файла като TEST/<КОД>.CFG в корена на\n"
        "диска, от който се пуска.\n"
        "\n"
        "Код на изход:\n"
        "  0  файлът е записан или показан\n"
        "  1  файл не може да се прочете или запише, или описанието има грешка\n"
        "  2  грешна употреба\n");
}

// Returns the exit status: 1 for an unreadable description, a faulty one or a failed write. The
// output path is not touched until the description has been read and found without faults.
int Write(const QString& descriptionPath, const QString& outPath, QTextStream& err) {
    const izpit::LocalRead in = izpit::ReadLocalFile(descriptionPath, izpit::filelimits::kConfigDescription);
    if (!in.ok()) {
        err << descriptionPath << ": " << in.Reason() << '\n';
        return 1;
    }
    // Bytes that are not valid UTF-8 do not stop the decoding: fromUtf8 puts replacement
    // characters in their place, and the parser sees those.
    const izpit::ConfigDescription description = izpit::ParseConfigDescription(QString::fromUtf8(in.bytes));
    // Both lists are joined so that one run reports all the faults. IdentityFaults therefore also
    // gets descriptions that already have parse errors.
    const QStringList faults = description.errors + izpit::IdentityFaults(description);
    if (!faults.isEmpty()) {
        for (const QString& e : faults)
            err << descriptionPath << ": " << e << '\n';
        return 1;
    }
    // A good file is never replaced by a cut one: on any failure the old file stays as it was.
    QString reason;
    if (!izpit::ReplaceFileWhole(outPath, izpit::BuildConfigurationFile(description.records), &reason)) {
        err << outPath << ": " << reason << '\n';
        return 1;
    }
    return 0;
}

int Show(const QString& path, const QString& testId, QTextStream& out, QTextStream& err) {
    const izpit::LocalRead in = izpit::ReadLocalFile(path, izpit::filelimits::kConfiguration);
    if (!in.ok()) {
        err << path << ": " << in.Reason() << '\n';
        return 1;
    }
    // The status only tells whether the file could be read; what the report says about its
    // contents does not change it.
    out << izpit::ConfigReport(in.bytes, testId);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const QString command = QStringLiteral("izpit-cfg");
    if (const auto status = izpit::AnswerStandardRequest(argc, argv, command, Help)) return *status;
    izpit::SilenceToolkitNotes();
    QCoreApplication app(argc, argv);
    // Comes before any text that main itself takes from tr(), such as the usage faults at its end.
    izpit::InstallToolTranslation();
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = app.arguments().mid(1);
    // The size is tested first, so the indexes are always in range. "write a.txt" has size 2,
    // fails here and ends as a usage fault.
    if (args.size() == 3 && args[0] == u"write") return Write(args[1], args[2], err);
    if (args.size() == 2 && args[0] == u"new") {
        // The description goes to standard output, so the teacher can redirect it into a file and
        // edit that.
        out << izpit::NewConfigDescription(args[1]);
        return 0;
    }
    // Without a code, value(2) gives an empty string where args[2] would be out of range.
    if ((args.size() == 2 || args.size() == 3) && args[0] == u"show")
        return Show(args[1], args.value(2), out, err);
    // Reached by an empty command line, an unknown command or a wrong number of arguments; in the
    // last two cases the arguments are repeated in the message.
    err << izpit::UsageFaultText(command, args.isEmpty()
                                              ? CfgToolText::tr("липсва команда")
                                              : CfgToolText::tr("непозната команда или грешни аргументи: ") +
                                                    args.join(u' '));
    return izpit::kUsageFaultStatus;
}
