// izpit-teacher: the teacher's window "Изпит — учител" over the same test files as izpit-pack.
#include "common/CommandLine.h"
#include "teacher/widgets/TeacherPages.h"
#include "teacher/widgets/TeacherWindow.h"
#include "ui/widgets/Accessibility.h"
#include "ui/widgets/Translation.h"

#include <QApplication>
#include <QTextStream>

namespace {

const char* const kUsage =
    "Usage: izpit-teacher [QT-OPTION]... [TEST.yaml]\n"
    "Употреба: izpit-teacher [ТЕСТ.yaml]\n"
    "Отваря прозореца „Изпит — учител“ за тест на програмата „Изпит“: полетата на теста, въпросите с\n"
    "картините им и проверката им, прегледът в истинската програма на ученика. Тестът е същият файл\n"
    "(UTF-8, YAML) и същата папка с картини, с които работи izpit-pack.\n"
    "\n"
    "  --help     тази помощ\n"
    "  --version  версията\n"
    "Приемат се и обичайните опции на Qt, например -platform.\n"
    "\n"
    "Exit status:\n"
    "  0  прозорецът е затворен;  2  грешна употреба\n";

} // namespace

int main(int argc, char** argv) {
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    switch (izpit::FindStandardRequest(args)) {
    case izpit::StandardRequest::Help:
        QTextStream(stdout) << kUsage;
        return 0;
    case izpit::StandardRequest::Version:
        QTextStream(stdout) << izpit::VersionText(QStringLiteral("izpit-teacher"));
        return 0;
    case izpit::StandardRequest::None:
        break;
    }
    izpit::SilenceToolkitNotes();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("izpit-teacher"));
    izpit::InstallToolkitTranslation(app);
    izpit::InstallAccessibleRoles(); // combo boxes read by their names
    args = app.arguments().mid(1);   // what Qt left over from its own options
    const bool option = !args.isEmpty() && args.front().startsWith(u'-');
    if (args.size() > 1 || option) {
        QTextStream(stderr) << izpit::UsageFaultText(QStringLiteral("izpit-teacher"),
                                                     option ? QStringLiteral("unknown option ") + args.front()
                                                            : QStringLiteral("at most one test file"));
        return izpit::kUsageFaultStatus;
    }
    izpit::TeacherWindow window;
    izpit::AddTeacherPages(window);
    if (!args.isEmpty()) window.OpenFile(args.front());
    window.show();
    window.Pages().currentWidget()->setFocus(); // the first page opens on its first field
    return app.exec();
}
