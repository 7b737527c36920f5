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

// Holds no data; it exists to give this tool's texts their own translation context.
struct TeacherToolText {
    Q_DECLARE_TR_FUNCTIONS(TeacherToolText)
};

// Called through AnswerStandardRequest, which main runs before any window or display is prepared.
QString Help() {
    return TeacherToolText::tr(
        "Употреба: izpit-teacher [ТЕСТ.yaml]\n"
        "Отваря прозореца „Изпит — учител“. С ТЕСТ.yaml отваря този изходен текст. Страниците са в\n"
        "реда, в който се прави един тест:\n"
        "  Тест           заглавието, предметът, авторът, кодът и текстовете на целия тест\n"
        "  Въпроси        въпросите с отговорите, верните отговори, тежестите, обясненията и\n"
        "                 картините; проверката на теста, докато пишете\n"
        "  Преглед        тестът в истинската програма на ученика, от избрания въпрос, на отделно\n"
        "                 място, което изчезва след прегледа\n"
        "  Режим          настройките и оценките на теста: файлът с настройки .CFG, както izpit-cfg\n"
        "  Към учениците  тестът и режимът на флашка или в папка, както izpit-make-stick\n"
        "  Резултати      файловете на работните места в базата, учениците, анализът на въпросите,\n"
        "                 графиките, работната книга и отчетът, както izpit-results\n"
        "\n"
        "Опции:\n"
        "      --help     показва тази помощ и излиза\n"
        "      --version  показва версията и излиза\n"
        "\n"
        "Код на изход:\n"
        "  0  прозорецът е затворен\n"
        "  1  няма графичен екран\n"
        "  2  грешна употреба\n");
}

} // namespace

int main(int argc, char** argv) {
    if (const auto status = izpit::AnswerStandardRequest(argc, argv, QStringLiteral("izpit-teacher"), Help))
        return *status;
    izpit::SilenceToolkitNotes();
    // Runs before the QApplication, whose constructor ends the program when no platform can be
    // started. The reason is only kept here and reported further down, once the translation is
    // installed and the arguments are checked.
    const std::optional<QString> noDisplay = izpit::PrepareWindowStart(argc, argv);
    QApplication app(argc, argv);
    izpit::KeepTextUtf8();
    // Qt uses this name in its default places for settings and data, so it is set before the
    // window is built.
    QApplication::setApplicationName(QStringLiteral("izpit-teacher"));
    izpit::InstallToolkitTranslation(app);
    izpit::InstallToolTranslation();
    izpit::InstallAccessibleRoles();           // combo boxes read by their names
    QStringList args = app.arguments().mid(1); // what Qt left over from its own options
    // Each argument is checked, so an option is refused even after the file name. A lone "-"
    // passes as a file name.
    for (const QString& arg : args)
        if (arg.startsWith(u'-') && arg.size() > 1) {
            QTextStream(stderr) << izpit::UsageFaultText(QStringLiteral("izpit-teacher"),
                                                         TeacherToolText::tr("непозната опция %1").arg(arg));
            return izpit::kUsageFaultStatus;
        }
    // Zero or one argument may go on; front() below is read only when there is one.
    if (args.size() > 1) {
        QTextStream(stderr) << izpit::UsageFaultText(QStringLiteral("izpit-teacher"),
                                                     TeacherToolText::tr("най-много един тестов файл"));
        return izpit::kUsageFaultStatus;
    }
    // Stands after the argument checks, so wrong usage gives the usage status even on a computer
    // without a display.
    if (noDisplay) {
        QTextStream(stderr) << izpit::NoDisplayText(
            *noDisplay, TeacherToolText::tr("прозорецът на учителя се отваря в графична среда."));
        return 1;
    }
    // Declared after the application and so destroyed before it, as Qt requires of widgets.
    izpit::TeacherWindow window;
    // The pages must be in place before a file is opened and before the focus is set: with no page
    // there would be no current widget to receive it.
    izpit::AddTeacherPages(window);
    if (!args.isEmpty()) window.OpenFile(args.front());
    window.show();
    window.Pages().currentWidget()->setFocus(); // the first page opens on its first field
    // Blocks until the event loop ends; closing the last window ends it with 0, the status the
    // help promises.
    return app.exec();
}
