// izpit-results: the teacher's tool for the results of a class.
#include "analysis/ResultsCommand.h"
#include "common/CommandLine.h"

#include <QGuiApplication>
#include <QTextStream>

namespace {

// Qt's note that no runtime folder is set says nothing to a teacher; everything else is passed on.
void Messages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.startsWith(QStringLiteral("QStandardPaths: XDG_RUNTIME_DIR"))) return;
    QTextStream(stderr) << qFormatLogMessage(type, context, text) << '\n';
}

} // namespace

int main(int argc, char** argv) {
    qInstallMessageHandler(Messages);
    izpit::DrawWithoutDisplay(); // the report needs fonts, not a screen
    QGuiApplication app(argc, argv);
    izpit::InstallToolTranslation();
    QTextStream out(stdout);
    QTextStream err(stderr);
    return izpit::analysis::RunResultsCommand(app.arguments().mid(1), out, err);
}
