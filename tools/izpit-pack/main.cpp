// izpit-pack: a teacher's test source into a test file or a standalone test program, and back; no
// compiler needed. The commands are in src/commands/PackCommand.
#include "commands/PackCommand.h"
#include "common/CommandLine.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>

namespace {

// --help and --version need no display: a core application carries the translation.
int PrintStandard(int argc, char** argv, izpit::StandardRequest request) {
    izpit::SilenceToolkitNotes();
    QCoreApplication app(argc, argv);
    izpit::InstallToolTranslation();
    QTextStream(stdout) << (request == izpit::StandardRequest::Help
                                ? izpit::PackUsage()
                                : izpit::VersionText(QStringLiteral("izpit-pack")));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const izpit::StandardRequest request = izpit::FindStandardRequest(args);
    if (request != izpit::StandardRequest::None) return PrintStandard(argc, argv, request);
        // SVG pictures are drawn with fonts, which need a GUI application; the tool opens no window.
#ifndef Q_OS_WIN
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    izpit::SilenceToolkitNotes();
    QGuiApplication app(argc, argv);
    izpit::InstallToolTranslation();
    QTextStream out(stdout);
    QTextStream err(stderr);
    return izpit::RunPackCommand(app.arguments().mid(1), out, err);
}
