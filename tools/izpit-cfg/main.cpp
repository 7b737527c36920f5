// izpit-cfg: writes configuration files from a readable description and shows them decoded.
#include "config/ConfigReport.h"

#include "config/ConfigDescription.h"
#include "config/ConfigTemplate.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>

namespace {

int Usage(QTextStream& err) {
    err << "usage:\n"
           "  izpit-cfg write DESCRIPTION OUT.CFG   build a configuration file from a description\n"
           "  izpit-cfg show FILE.CFG [TEST_ID]      print a configuration file decoded\n"
           "  izpit-cfg new TEST_ID                  print a commented description at the shipped regime\n";
    return 2;
}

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
    QSaveFile out(outPath);
    if (!out.open(QIODevice::WriteOnly) ||
        out.write(izpit::BuildConfigurationFile(description.records)) < 0 || !out.commit()) {
        err << outPath << ": " << out.errorString() << '\n';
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
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 3 && args[0] == u"write") return Write(args[1], args[2], err);
    if (args.size() == 2 && args[0] == u"new") {
        out << izpit::NewConfigDescription(args[1]);
        return 0;
    }
    if ((args.size() == 2 || args.size() == 3) && args[0] == u"show")
        return Show(args[1], args.value(2), out, err);
    return Usage(err);
}
