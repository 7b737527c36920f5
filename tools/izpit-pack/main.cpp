// izpit-pack: a teacher's test source into a test file or a standalone test program, and back; no
// compiler needed. The commands are in src/commands/PackCommand.
#include "commands/PackCommand.h"
#include "common/CommandLine.h"

#include <QGuiApplication>
#include <QTextStream>

int main(int argc, char** argv) {
    if (const auto status =
            izpit::AnswerStandardRequest(argc, argv, QStringLiteral("izpit-pack"), izpit::PackUsage))
        return *status;
    izpit::DrawWithoutDisplay(); // SVG pictures are drawn with fonts; the tool opens no window
    izpit::SilenceToolkitNotes();
    QGuiApplication app(argc, argv);
    izpit::InstallToolTranslation();
    QTextStream out(stdout);
    QTextStream err(stderr);
    return izpit::RunPackCommand(app.arguments().mid(1), out, err);
}
