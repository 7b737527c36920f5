// izpit-teacher: the teacher's window "Изпит — учител" over the same test files as izpit-pack.
#include "common/CommandLine.h"
#include "teacher/widgets/TeacherPages.h"
#include "teacher/widgets/TeacherWindow.h"
#include "ui/widgets/Accessibility.h"
#include "ui/widgets/Translation.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTextStream>

namespace {

struct TeacherToolText {
    Q_DECLARE_TR_FUNCTIONS(TeacherToolText)
};

QString Help() {
    return TeacherToolText::tr(
        "Употреба: izpit-teacher [ТЕСТ.yaml]\n"
        "Отваря прозореца „Изпит — учител“: тестът (въпросите, картините), прегледът в програмата на\n"
        "ученика. С ТЕСТ.yaml отваря този изходен текст.\n"
        "\n"
        "Опции:\n"
        "      --help     показва тази помощ и излиза\n"
        "      --version  показва версията и излиза\n"
        "\n"
        "Код на изход:\n"
        "  0  прозорецът е затворен\n"
        "  2  грешна употреба\n");
}

} // namespace

int main(int argc, char** argv) {
    if (const auto status = izpit::AnswerStandardRequest(argc, argv, QStringLiteral("izpit-teacher"), Help))
        return *status;
    izpit::SilenceToolkitNotes();
    const std::optional<QString> noDisplay = izpit::PrepareWindowStart(argc, argv);
    QApplication app(argc, argv);
    izpit::KeepTextUtf8();
    QApplication::setApplicationName(QStringLiteral("izpit-teacher"));
    izpit::InstallToolkitTranslation(app);
    izpit::InstallToolTranslation();
    izpit::InstallAccessibleRoles();           // combo boxes read by their names
    QStringList args = app.arguments().mid(1); // what Qt left over from its own options
    for (const QString& arg : args)
        if (arg.startsWith(u'-') && arg.size() > 1) {
            QTextStream(stderr) << izpit::UsageFaultText(QStringLiteral("izpit-teacher"),
                                                         TeacherToolText::tr("непозната опция %1").arg(arg));
            return izpit::kUsageFaultStatus;
        }
    if (args.size() > 1) {
        QTextStream(stderr) << izpit::UsageFaultText(QStringLiteral("izpit-teacher"),
                                                     TeacherToolText::tr("най-много един тестов файл"));
        return izpit::kUsageFaultStatus;
    }
    if (noDisplay) {
        QTextStream(stderr) << izpit::NoDisplayText(
            *noDisplay, TeacherToolText::tr("прозорецът на учителя се отваря в графична среда."));
        return 1;
    }
    izpit::TeacherWindow window;
    izpit::AddTeacherPages(window);
    if (!args.isEmpty()) window.OpenFile(args.front());
    window.show();
    window.Pages().currentWidget()->setFocus(); // the first page opens on its first field
    return app.exec();
}
