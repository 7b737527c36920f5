// izpit-cfg: writes configuration files from a readable description and shows them decoded.
#include "config/ConfigReport.h"

#include "common/CommandLine.h"
#include "config/ConfigDescription.h"
#include "config/ConfigTemplate.h"
#include "platform/FileReplace.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

namespace {

const char* const kHelp =
    "Usage: izpit-cfg write DESCRIPTION OUT.CFG\n"
    "  or:  izpit-cfg show FILE.CFG [TEST_ID]\n"
    "  or:  izpit-cfg new TEST_ID\n"
    "Writes the scrambled configuration file of a school test from a readable description, and\n"
    "shows a configuration file decoded.\n"
    "\n"
    "Commands:\n"
    "  write DESCRIPTION OUT.CFG  build the configuration file OUT.CFG from the UTF-8 text DESCRIPTION\n"
    "  show FILE.CFG [TEST_ID]    print every record of FILE.CFG decoded, the settings with their\n"
    "                             meaning, and whether the program of test TEST_ID accepts the file\n"
    "  new TEST_ID                print a commented description with every setting at its shipped\n"
    "                             value, for the test TEST_ID\n"
    "\n"
    "Options:\n"
    "      --help     display this help and exit\n"
    "      --version  output version information and exit\n"
    "\n"
    "A description holds one \"key = value\" a line: id, version, setting.N, grade, record.N.text and\n"
    "records; \"#\" starts a comment. The package ships the description of its test's exam regime as\n"
    "/usr/share/izpit/QV_TAKE3.txt. The program reads the file as TEST/<TEST_ID>.CFG at the root of\n"
    "the drive it runs from.\n"
    "\n"
    "Exit status:\n"
    "  0  the file was written or shown\n"
    "  1  a file could not be read or written, or the description is faulty\n"
    "  2  bad usage\n";

int Write(const QString& descriptionPath, const QString& outPath, QTextStream& err) {
    QFile in(descriptionPath);
    if (!in.open(QIODevice::ReadOnly)) {
        err << descriptionPath << ": " << in.errorString() << '\n';
        return 1;
    }
    const izpit::ConfigDescription description =
        izpit::ParseConfigDescription(QString::fromUtf8(in.readAll()));
    if (!description.errors.isEmpty()) {
        for (const QString& e : description.errors)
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
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) {
        err << path << ": " << in.errorString() << '\n';
        return 1;
    }
    out << izpit::ConfigReport(in.readAll(), testId);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    izpit::SilenceToolkitNotes();
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QString command = QStringLiteral("izpit-cfg");
    const QStringList args = app.arguments().mid(1);
    switch (izpit::FindStandardRequest(args)) {
    case izpit::StandardRequest::Help:
        out << kHelp;
        return 0;
    case izpit::StandardRequest::Version:
        out << izpit::VersionText(command);
        return 0;
    case izpit::StandardRequest::None:
        break;
    }
    if (args.size() == 3 && args[0] == u"write") return Write(args[1], args[2], err);
    if (args.size() == 2 && args[0] == u"new") {
        out << izpit::NewConfigDescription(args[1]);
        return 0;
    }
    if ((args.size() == 2 || args.size() == 3) && args[0] == u"show")
        return Show(args[1], args.value(2), out, err);
    err << izpit::UsageFaultText(
        command, args.isEmpty() ? QStringLiteral("missing command")
                                : QStringLiteral("unknown command or wrong arguments: ") + args.join(u' '));
    return izpit::kUsageFaultStatus;
}
