// The program: application, real services, start-up, the main window and the event loop.
#include "common/CommandLine.h"
#include "config/ConfigurationFile.h"
#include "content/ContentBundle.h"
#include "content/ContentLoader.h"
#include "events/WindowEvents.h"
#include "messages/MessageCatalogue.h"
#include "platform/RealServices.h"
#include "testsource/ProgramContent.h"
#include "ui/widgets/ColourDialogView.h"
#include "ui/widgets/ControlWidgets.h"
#include "ui/widgets/FontConfiguration.h"
#include "ui/widgets/MainWindowView.h"
#include "ui/widgets/PictureCheckThread.h"
#include "ui/widgets/Translation.h"
#include "ui/widgets/WidgetServices.h"
#include "ui/widgets/WindowStyle.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QMessageBox>
#include <QTextStream>

namespace {

class ApplicationEnd : public izpit::ProgramEnd {
  public:
    void Quit() override { QCoreApplication::exit(0); }
};

QString Help() {
    return QCoreApplication::translate(
        "izpit",
        "Употреба: izpit [ОПЦИЯ-НА-QT]... [ТЕСТ.izpit]\n"
        "Провежда училищния тест, който тази програма носи, или тестовия файл ТЕСТ.izpit, записан от\n"
        "izpit-pack, за един ученик, в един прозорец на цял екран; ученикът вижда всички текстове на\n"
        "български.\n"
        "\n"
        "Режимът се задава от файла с настройки на учителя TEST/<КОД>.CFG в корена на текущия диск\n"
        "(монтираната файлова система, в която е текущата папка, или папката на тестовия файл);\n"
        "izpit-cfg го записва. Програмата отказва да тръгне с номерирано съобщение, когато файлът\n"
        "липсва, е повреден или е за друг тест или друга версия, когато на диска още върви опит, когато\n"
        "тестът се повтаря твърде скоро, или когато на твърд диск в папката TEST не може да се записва.\n"
        "В края записва файла с резултатите в същата папка, когато дискът е твърд.\n"
        "\n"
        "Опции:\n"
        "      --help     показва тази помощ и излиза\n"
        "      --version  показва версията, носения тест (или този на ТЕСТ.izpit) и версията, която\n"
        "                 файловете с настройки трябва да носят, и излиза\n"
        "Приемат се и стандартните опции на Qt, например -platform.\n"
        "\n"
        "Код на изход:\n"
        "  0  опитът завърши или пускането беше отказано със съобщението си\n"
        "  1  носеният тест или тестовият файл е повреден, или няма графичен екран\n"
        "  2  грешна употреба\n");
}

// The program's icon: every picture of its icon folder, one per size; whatever the desktop asks for is
// made from the nearest.
QIcon WindowIcon() {
    const QDir folder(QStringLiteral(":/izpit-icon"));
    QStringList files;
    for (const QString& name : folder.entryList(QDir::Files))
        files << folder.filePath(name);
    return izpit::IconOfPictures(files);
}

// The help needs no display: a core application carries the translation.
int PrintHelp(int argc, char** argv) {
    izpit::SilenceToolkitNotes();
    QCoreApplication app(argc, argv);
    izpit::InstallToolTranslation();
    QTextStream(stdout) << Help();
    return 0;
}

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
        return PrintHelp(argc, argv);
    case izpit::StandardRequest::Version:
        return PrintVersion(argc, argv, QString());
    case izpit::StandardRequest::None:
        break;
    }
    izpit::SilenceToolkitNotes(); // the toolkit's notes say nothing to a pupil or a teacher
    const std::optional<QString> noDisplay = izpit::PrepareWindowStart(argc, argv);
    QApplication app(argc, argv);
    izpit::KeepTextUtf8();
    izpit::InstallToolTranslation(); // its usage faults; the pupil's texts are Bulgarian whatever the locale
    // One name for every copy of the program (a packed test has a name of its own): the desktop entry
    // finds its windows by it, and the window carries the program's icon.
    QCoreApplication::setApplicationName(QStringLiteral("izpit"));
    QGuiApplication::setDesktopFileName(QStringLiteral("bg.uchilishte.izpit"));
    QGuiApplication::setWindowIcon(WindowIcon());
    QStringList unknown = app.arguments().mid(1); // what Qt left over from its own options
    // One file name: a test file, opened as the pupil double-clicks it.
    const QString testFile =
        unknown.size() == 1 && !unknown[0].startsWith(u'-') ? unknown.takeFirst() : QString();
    if (!unknown.isEmpty()) {
        QTextStream(stderr) << izpit::UsageFaultText(
            QStringLiteral("izpit"),
            QCoreApplication::translate("izpit", "непознат аргумент: ") + unknown.join(u' '));
        return izpit::kUsageFaultStatus;
    }
    if (noDisplay) {
        QTextStream(stderr) << izpit::NoDisplayText(
            *noDisplay, QCoreApplication::translate("izpit", "тестът се пуска в графична среда."));
        return 1;
    }
    izpit::FontConfigurationReader fontConfiguration; // read while the content loads
    izpit::UseWindowStyle();                          // colours of buttons and boxes as the model sets them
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
    izpit::WindowDisplay display;
    // The pictures a packed test reads from its file are checked while the pupil registers.
    izpit::PictureCheckThread pictures(izpit::PictureCheckOf(content.load.bundle));
    izpit::Services services{files, drive, clock,  random,  messages, clipboard,
                             fonts, end,   canvas, dialogs, display,  pictures};

    izpit::WindowEvents model(content.load.bundle, services);
    model.run.TestFile = testFile; // message 1 then says where a test file's configuration goes
    model.Form_Load();
    if (model.Ended()) return 0; // a refusal: its message was shown, no window
    izpit::SelectionGuard selection(clipboardModes, [&model] { return !model.run.settings.CopyAllowed(); });
    izpit::MainWindowView window(model);
    messages.SetParent(&window);
    canvas.SetTarget(window.Client());
    dialogs.SetParent(&window);
    display.SetTarget(&window);
    window.ShowMaximised();
    pictures.StartAfterFirstFrame(window);
    const int code = app.exec();
    files.CloseMarker(true); // an end from outside the model still leaves the marker closed with its line
    return pictures.FoundDamage() ? 1 : code;
}
