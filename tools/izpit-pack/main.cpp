// izpit-pack: a teacher's test source into a test file or a standalone test program, and back; no
// compiler needed. The commands are in src/commands/PackCommand.
#include "commands/PackCommand.h"
#include "common/CommandLine.h"

#include <QGuiApplication>
#include <QTextStream>

int main(int argc, char** argv) {
    // SVG pictures are drawn with fonts, which need a GUI application; the tool opens no window.
#ifndef Q_OS_WIN
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    QTextStream out(stdout);
    QTextStream err(stderr);
    // --help and --version are answered before the application starts, so they print nothing else.
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    switch (izpit::FindStandardRequest(args)) {
    case izpit::StandardRequest::Help:
        out << izpit::PackUsage();
        return 0;
    case izpit::StandardRequest::Version:
        out << izpit::VersionText(QStringLiteral("izpit-pack"));
        return 0;
    case izpit::StandardRequest::None:
        break;
    }
    izpit::SilenceToolkitNotes();
    QGuiApplication app(argc, argv);
    return izpit::RunPackCommand(app.arguments().mid(1), out, err);
}
