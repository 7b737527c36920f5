// The program: application, real services, start-up, the main window and the event loop.
#include "content/ContentLoader.h"
#include "messages/MessageCatalogue.h"
#include "platform/RealServices.h"
#include "testsource/PackedTest.h"
#include "ui/Test_Nach.h"
#include "ui/widgets/ColourDialogView.h"
#include "ui/widgets/ControlWidgets.h"
#include "ui/widgets/MainWindowView.h"
#include "ui/widgets/WidgetServices.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>

namespace {

class ApplicationEnd : public izpit::ProgramEnd {
  public:
    void Quit() override { QCoreApplication::exit(0); }
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion")); // colours of buttons and boxes as the model sets them
    // A test packed onto this program's file comes first; the content built in is the default.
    izpit::ProgramContent content = izpit::LoadProgramContent(
        QCoreApplication::applicationFilePath(), QString::fromLatin1(izpit::kEmbeddedContentFolder));
    if (!content.refusal.isEmpty()) {
        QMessageBox::critical(nullptr, QString::fromUtf8(izpit::kMessageTitle), content.refusal);
        return 1;
    }
    izpit::RealDrive drive(QDir::currentPath());
    izpit::RealFileSystem files(drive.Root());
    izpit::RealClock clock;
    izpit::RealRandom random;
    izpit::WidgetMessageBox messages;
    izpit::WidgetClipboard clipboard;
    izpit::WidgetFonts fonts;
    ApplicationEnd end;
    izpit::WindowCanvas canvas;
    izpit::WidgetDialogHost dialogs;
    izpit::Services services{files, drive, clock, random, messages, clipboard, fonts, end, canvas, dialogs};

    izpit::Test_Nach model(content.load.bundle, services);
    model.Form_Load();
    if (model.Ended()) return 0; // a refusal: its message was shown, no window
    izpit::MainWindowView window(model);
    messages.SetParent(&window);
    canvas.SetTarget(window.Client());
    dialogs.SetParent(&window);
    window.ShowMaximised();
    const int code = app.exec();
    files.CloseMarker(true); // an end from outside the model still leaves the marker closed with its line
    return code;
}
