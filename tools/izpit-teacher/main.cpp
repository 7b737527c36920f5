// izpit-teacher: the teacher's window "Изпит — учител" over the same test files as izpit-pack.
#include "common/CommandLine.h"
#include "teacher/widgets/TeacherPages.h"
#include "teacher/widgets/TeacherWindow.h"
#include "ui/widgets/Translation.h"

#include <QApplication>
#include <QTextStream>

namespace {

const char* const kUsage =
    "Usage: izpit-teacher [TEST.yaml]\n"
    "Употреба: izpit-teacher [ТЕСТ.yaml]\n"
    "Отваря прозореца „Изпит — учител“: тестът (въпросите, картините), прегледът в програмата на "
    "ученика.\n"
    "\n"
    "  --help     тази помощ\n"
    "  --version  версията\n";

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
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("izpit-teacher"));
    izpit::InstallToolkitTranslation(app);
    args = app.arguments().mid(1);
    if (args.size() > 1) {
        QTextStream(stderr) << izpit::UsageFaultText(QStringLiteral("izpit-teacher"),
                                                     QStringLiteral("at most one test file"));
        return izpit::kUsageFaultStatus;
    }
    izpit::TeacherWindow window;
    izpit::AddTeacherPages(window);
    if (!args.isEmpty()) window.OpenFile(args.front());
    window.show();
    return app.exec();
}
