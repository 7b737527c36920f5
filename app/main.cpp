// The program: application, real services, start-up, the main window and the event loop.
#include "common/CommandLine.h"
#include "content/ContentBundle.h"
#include "content/ContentLoader.h"
#include "messages/MessageCatalogue.h"
#include "events/WindowEvents.h"
#include "platform/RealServices.h"
#include "testsource/ProgramContent.h"
#include "ui/widgets/ColourDialogView.h"
#include "ui/widgets/ControlWidgets.h"
#include "ui/widgets/FontConfiguration.h"
#include "ui/widgets/MainWindowView.h"
#include "ui/widgets/Translation.h"
#include "ui/widgets/WidgetServices.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QTextStream>
#include <cstdio>

namespace {

class ApplicationEnd : public izpit::ProgramEnd {
  public:
    void Quit() override { QCoreApplication::exit(0); }
};

const char* const kHelp =
    "Usage: izpit [QT-OPTION]... [TEST.izpit]\n"
    "Runs the school test carried in this program, or the test file TEST.izpit that izpit-pack wrote,\n"
    "for one pupil, in one maximised window; the pupil sees every text in Bulgarian.\n"
    "\n"
    "The teacher's configuration file TEST/<TEST_ID>.CFG at the root of the current drive (the\n"
    "mounted file system that holds the current folder, or the test file's folder) sets the regime;\n"
    "izpit-cfg writes it. The\n"
    "program refuses to start, with a numbered message, when that file is missing, faulty or made for\n"
    "another test or version, when a run is still alive on the drive, or when the test is retaken too\n"
    "soon. At the end it writes the results file into the same folder, when the drive is a fixed disk.\n"
    "\n"
    "Options:\n"
    "      --help     display this help and exit\n"
    "      --version  output version information, the test carried (or that of TEST.izpit) and the\n"
    "                 version its configuration files must name, and exit\n"
    "The standard options of Qt, such as -platform, are accepted.\n"
    "\n"
    "Exit status:\n"
    "  0  the run ended or the start was refused with its message\n"
    "  1  the content carried in the program is faulty\n"
    "  2  bad usage\n";

// The test of a test file named on the command line; otherwise a test packed onto this program's file,
// and the content built in by default.
izpit::ProgramContent OwnContent(const QString& testFile) {
    if (!testFile.isEmpty()) return izpit::LoadTestFile(testFile);
    return izpit::LoadProgramContent(QCoreApplication::applicationFilePath(),
                                     QString::fromLatin1(izpit::kEmbeddedContentFolder));
}

// The version and the test this program carries (a packed test when its file holds one), without a
// display: no picture is decoded for it.
int PrintVersion(int argc, char** argv, const QString& testFile) {
    // The toolkit's own notes (a missing runtime folder, say) are not part of the answer.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const izpit::ProgramContent program = OwnContent(testFile);
    if (!program.refusal.isEmpty()) {
        QTextStream(stderr) << "izpit: " << program.refusal << '\n';
        return 1;
    }
    const izpit::ContentBundle& content = program.load.bundle;
    const QString id = content.Row(izpit::tables::List_awtori, 0, 3).toUpper();
    const QString title = content.Row(izpit::tables::List_awtori, 0, 0).trimmed();
    out << izpit::VersionText(QStringLiteral("izpit"),
                              {QStringLiteral("Test %1: %2").arg(id, title),
                               QStringLiteral("Configuration version: ") + content.ConfigurationVersion()});
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // --help and --version need no display, so they are answered before the application starts.
    QStringList requested;
    for (int i = 1; i < argc; ++i)
        requested << QString::fromLocal8Bit(argv[i]);
    // "izpit --version TEST.izpit" names the test of the file.
    if (requested.size() == 2 && requested.contains(u"--version"_qs)) {
        const QString other = requested[requested[0] == u"--version" ? 1 : 0];
        if (!other.startsWith(u'-')) return PrintVersion(argc, argv, other);
    }
    switch (izpit::FindStandardRequest(requested)) {
    case izpit::StandardRequest::Help:
        std::fputs(kHelp, stdout);
        return 0;
    case izpit::StandardRequest::Version:
        return PrintVersion(argc, argv, QString());
    case izpit::StandardRequest::None:
        break;
    }
    QApplication app(argc, argv);
    QStringList unknown = app.arguments().mid(1); // what Qt left over from its own options
    // One file name: a test file, opened as the pupil double-clicks it.
    const QString testFile =
        unknown.size() == 1 && !unknown[0].startsWith(u'-') ? unknown.takeFirst() : QString();
    if (!unknown.isEmpty()) {
        QTextStream(stderr) << izpit::UsageFaultText(
            QStringLiteral("izpit"), QStringLiteral("unknown argument: ") + unknown.join(u' '));
        return izpit::kUsageFaultStatus;
    }
    izpit::FontConfigurationReader fontConfiguration; // read while the content loads
    QApplication::setStyle(QStringLiteral("Fusion")); // colours of buttons and boxes as the model sets them
    izpit::InstallToolkitTranslation(app);            // without it the toolkit's menus stay in English
    izpit::ProgramContent content = OwnContent(testFile);
    fontConfiguration.Wait(); // from here on text is measured and drawn
    if (!content.refusal.isEmpty()) {
        QMessageBox::critical(nullptr, QString::fromUtf8(izpit::kMessageTitle), content.refusal);
        return 1;
    }
    // The drive of a test file's folder, as it is the drive of the program's folder when a packed program
    // is started from there.
    izpit::RealDrive drive(testFile.isEmpty() ? QDir::currentPath() : QFileInfo(testFile).absolutePath());
    izpit::RealFileSystem files(drive.Root());
    izpit::RealClock clock;
    izpit::RealRandom random;
    izpit::WidgetMessageBox messages;
    izpit::SystemClipboardModes clipboardModes;
    izpit::WidgetClipboard clipboard(clipboardModes);
    izpit::WidgetFonts fonts;
    ApplicationEnd end;
    izpit::WindowCanvas canvas;
    izpit::WidgetDialogHost dialogs;
    izpit::Services services{files, drive, clock, random, messages, clipboard, fonts, end, canvas, dialogs};

    izpit::WindowEvents model(content.load.bundle, services);
    model.Form_Load();
    if (model.Ended()) return 0; // a refusal: its message was shown, no window
    izpit::SelectionGuard selection(clipboardModes, [&model] { return !model.run.settings.CopyAllowed(); });
    izpit::MainWindowView window(model);
    messages.SetParent(&window);
    canvas.SetTarget(window.Client());
    dialogs.SetParent(&window);
    window.ShowMaximised();
    const int code = app.exec();
    files.CloseMarker(true); // an end from outside the model still leaves the marker closed with its line
    return code;
}
