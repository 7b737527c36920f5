// The izpit-results command line.
#include "analysis/ResultsCommand.h"

#include "analysis/Import.h"
#include "analysis/PdfReport.h"
#include "analysis/TerminalSummary.h"
#include "analysis/Workbook.h"
#include "common/CommandLine.h"

#include <QCoreApplication>
#include <QFile>

#include <optional>

namespace izpit::analysis {
namespace {

// The help and the usage faults for teachers: Bulgarian, English where the locale asks for it.
struct ResultsText {
    // Gives the struct a static tr() without a QObject. The struct's name is the context under
    // which translations are looked up, so renaming it loses them until the translation files
    // follow.
    Q_DECLARE_TR_FUNCTIONS(ResultsText)
};

// These are the process's exit codes and are listed at the end of the help text; the two must
// change together.
constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

// An empty text means that the option was not given, which holds because Parse refuses empty
// values. `school` must stay null when absent, as the import takes the folder's name only for a
// null text.
struct Options {
    QString command; // "import", "report", "tests" or "setup"
    QStringList paths;
    QString db;
    QString xlsx;
    QString pdf;
    QString test;
    QString school; // null when not given
    GroupBy by = GroupBy::None;
    bool quiet = false;
};

// Parses the arguments; a failure is a usage error with its reason.
std::optional<Options> Parse(const QStringList& args, QString* problem) {
    // One pass gathers the arguments, then the checks below compare them with the command. The
    // first fault found ends the parsing and is the only one reported.
    Options o;
    const QStringList valued = {QStringLiteral("--db"),   QStringLiteral("--xlsx"),   QStringLiteral("--pdf"),
                                QStringLiteral("--test"), QStringLiteral("--school"), QStringLiteral("--by")};
    for (qsizetype i = 0; i < args.size(); ++i) {
        QString arg = args[i];
        QString value;
        bool hasValue = false;
        // Cut at the first "=", so "--db=a=b" gives the option "--db" and the value "a=b".
        // Arguments with a single dash or none are left whole, so a path may contain "=".
        if (arg.startsWith(QStringLiteral("--")) && arg.contains(u'=')) {
            value = arg.mid(arg.indexOf(u'=') + 1);
            arg = arg.left(arg.indexOf(u'='));
            hasValue = true;
        }
        if (valued.contains(arg)) {
            if (!hasValue) {
                if (i + 1 >= args.size()) {
                    *problem = ResultsText::tr("след %1 трябва да има стойност").arg(arg);
                    return std::nullopt;
                }
                value = args[++i];
            }
            // Covers both "--db=" and a separate empty argument. Later code reads an empty text as
            // "not given", so letting one through would silently ignore the option.
            if (value.isEmpty()) {
                *problem = ResultsText::tr("празна стойност на %1").arg(arg);
                return std::nullopt;
            }
            // Handled apart because its value becomes an enum. The chain below sends whatever is
            // left to `o.test`, so a new entry in `valued` needs a branch of its own there, or its
            // value would be taken for the test.
            if (arg == u"--by") {
                if (value != u"school" && value != u"class") {
                    *problem = ResultsText::tr("--by иска school или class, не %1").arg(value);
                    return std::nullopt;
                }
                o.by = value == u"school" ? GroupBy::School : GroupBy::Class;
                continue;
            }
            (arg == u"--db"       ? o.db
             : arg == u"--xlsx"   ? o.xlsx
             : arg == u"--pdf"    ? o.pdf
             : arg == u"--school" ? o.school
                                  : o.test) = value;
        } else if (arg == u"--quiet" || arg == u"-q") {
            o.quiet = true;
        } else if (arg.startsWith(u'-') && arg.size() > 1) {
            *problem = ResultsText::tr("непозната опция %1").arg(args[i]);
            return std::nullopt;
        } else if (o.command.isEmpty() && o.paths.isEmpty() &&
                   (arg == u"import" || arg == u"report" || arg == u"tests" || arg == u"setup")) {
            // A command word counts only as the first argument that is not an option: in "report
            // tests" the second word is a path. A folder called "import" can be given first as
            // "./import".
            o.command = arg;
        } else {
            o.paths << arg;
        }
    }
    // Set before the checks, so that a bare list of folders is held to the rules of report.
    if (o.command.isEmpty()) o.command = QStringLiteral("report");
    if (o.command == u"import" && (o.paths.isEmpty() || o.db.isEmpty())) {
        *problem = ResultsText::tr("import иска файлове или папки и --db БАЗА");
        return std::nullopt;
    }
    if (o.command == u"setup" && (!o.paths.isEmpty() || !o.db.startsWith(QStringLiteral("postgres")))) {
        *problem = ResultsText::tr("setup иска само --db postgresql://СОБСТВЕНИК@СЪРВЪР/БАЗА");
        return std::nullopt;
    }
    if (o.command != u"report" && o.by != GroupBy::None) {
        *problem = ResultsText::tr("--by е за report");
        return std::nullopt;
    }
    // Matters for report and tests, since import and setup have had their own stricter checks
    // above. Either source is enough: paths without --db, or --db without paths.
    if (o.command != u"import" && o.paths.isEmpty() && o.db.isEmpty()) {
        *problem = ResultsText::tr("посочете файлове или папки с резултати, или --db БАЗА");
        return std::nullopt;
    }
    if (o.command != u"report" && (!o.xlsx.isEmpty() || !o.pdf.isEmpty())) {
        *problem = ResultsText::tr("--xlsx и --pdf са за report");
        return std::nullopt;
    }
    return o;
}

// The skipped files go to `err` even with --quiet, which silences only the summary. They do not
// change the exit code.
void PrintImport(const ImportOutcome& o, bool quiet, QTextStream& out, QTextStream& err) {
    for (const SkippedFile& s : o.skipped)
        err << QStringLiteral("%1%2: пропуснат: %3\n")
                   .arg(s.path, s.line > 0 ? QStringLiteral(":%1").arg(s.line) : QString(), s.reason);
    if (quiet) return;
    out << QStringLiteral(
               "Прочетени файлове: %1; нови завършени опити: %2; нови прекъснати: %3; вече в базата: %4; "
               "пропуснати: %5")
               .arg(o.files)
               .arg(o.finished)
               .arg(o.started)
               .arg(o.duplicates)
               .arg(o.skipped.size());
    if (o.otherTests > 0) out << QStringLiteral("; от други тестове: %1").arg(o.otherTests);
    out << '\n';
}

// Serves both as the output of the tests command and as the list of choices when --test does not
// settle on one version.
QString VersionList(const std::vector<TestVersion>& versions) {
    QString text;
    for (const TestVersion& v : versions)
        text += QStringLiteral("  %1: %2 въпроса, %3 завършили, %4 прекъснати\n")
                    .arg(v.Name())
                    .arg(v.questionCount)
                    .arg(v.pupils)
                    .arg(v.started);
    return text;
}

// The version the report is about: the one asked for, or the only one held.
std::optional<TestVersion> ChooseVersion(const std::vector<TestVersion>& versions, const QString& asked,
                                         QTextStream& err, int* code) {
    // An empty `asked` matches every version, so a single one needs no --test. The bare identifier
    // matches only a test with one version: when QV_TAKE3 has two, "QV_TAKE3" matches neither, and
    // the user is shown the list with "/1" and "/2".
    std::vector<TestVersion> matching;
    for (const TestVersion& v : versions)
        if (asked.isEmpty() || v.Name().compare(asked, Qt::CaseInsensitive) == 0 ||
            (v.versionsOfTest == 1 && v.testId.compare(asked, Qt::CaseInsensitive) == 0))
            matching.push_back(v);
    // `code` is written only on the failing paths below; on success the caller's value stands.
    if (matching.size() == 1) return matching.front();
    // Asked before `matching.empty()`, because without versions both lists are empty. Having no
    // data is a failure (1), while a name that does not fit is wrong usage (2).
    if (versions.empty()) {
        err << QStringLiteral("izpit-results: няма завършени опити за отчет\n");
        *code = kFailed;
    } else if (matching.empty()) {
        err << QStringLiteral("izpit-results: няма тест %1; има:\n").arg(asked) << VersionList(versions);
        *code = kUsage;
    } else {
        err << QStringLiteral("izpit-results: има няколко теста или версии; изберете един с --test:\n")
            << VersionList(matching);
        *code = kUsage;
    }
    return std::nullopt;
}

// An output is checked before it is made, so that a folder that is missing or not writable is said
// plainly and nothing half-made is left.
bool Writable(const QString& path, QTextStream& err) {
    // Append keeps the content of an existing file; WriteOnly alone would empty it before the
    // report is made.
    QFile file(path);
    const bool existed = file.exists();
    if (file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        file.close();
        // Opening creates a missing file, so the trial file is taken away again. One that was
        // there before must stay, which is why `existed` is read before the opening.
        if (!existed) file.remove();
        return true;
    }
    err << QStringLiteral("izpit-results: %1: не може да бъде записан: %2\n").arg(path, file.errorString());
    return false;
}

// Goes from the versions held to the one chosen, loads its runs, analyses them once and gives the
// same figures to the terminal, the workbook and the printed report. Failing to read the store
// ends it at once; failing to write one output does not stop the next.
int Report(ResultsStore& store, const Options& o, QTextStream& out, QTextStream& err) {
    int code = kDone;
    QString error;
    const std::optional<std::vector<TestVersion>> versions = store.Versions(&error);
    if (!versions) {
        err << QStringLiteral("izpit-results: %1: %2\n").arg(store.Address().shown, error);
        return kFailed;
    }
    const std::optional<TestVersion> version = ChooseVersion(*versions, o.test, err, &code);
    if (!version) return code;
    // With --school only that school's runs are loaded, so all figures below, the groups included,
    // are of that school alone.
    const std::optional<ClassResults> loaded = store.Load(*version, &error, o.school);
    if (!loaded) {
        err << QStringLiteral("izpit-results: %1: %2\n").arg(store.Address().shown, error);
        return kFailed;
    }
    const ClassResults& results = *loaded;
    const ClassAnalysis analysis = AnalyseClass(results);
    // Stays empty without --by. The printed report gets a pointer to this table, so it must live
    // until that report is written.
    std::optional<Table> groups;
    if (o.by != GroupBy::None) groups = GroupTable(results, o.by);
    if (!o.quiet) {
        out << TerminalSummary(results, analysis);
        if (groups) out << u'\n' << TerminalTable(*groups);
    }
    // A fault here only sets the code: the printed report is still tried, and a later success does
    // not put the code back to 0.
    if (!o.xlsx.isEmpty() && !Writable(o.xlsx, err)) {
        code = kFailed;
    } else if (!o.xlsx.isEmpty()) {
        std::vector<Table> sheets = {TestTable(results, analysis), PupilTable(results),
                                     ItemTable(results, analysis), ArgumentTable(results)};
        // Placed second, right after the test's figures and before the pupils. The position relies
        // on the list above starting with the test's sheet.
        if (groups) sheets.insert(sheets.begin() + 1, *groups);
        if (!WriteWorkbook(o.xlsx, sheets, &error)) {
            err << QStringLiteral("izpit-results: %1: %2\n").arg(o.xlsx, error);
            code = kFailed;
        } else if (!o.quiet) {
            out << QStringLiteral("Работната книга е записана: %1\n").arg(o.xlsx);
        }
    }
    if (!o.pdf.isEmpty() && !Writable(o.pdf, err)) {
        code = kFailed;
    } else if (!o.pdf.isEmpty()) {
        // A null pointer tells the printed report that there is no table of groups.
        if (!WritePdfReport(o.pdf, results, analysis, &error, groups ? &*groups : nullptr)) {
            err << QStringLiteral("izpit-results: %1: %2\n").arg(o.pdf, error);
            code = kFailed;
        } else if (!o.quiet) {
            out << QStringLiteral("Отчетът е записан: %1\n").arg(o.pdf);
        }
    }
    return code;
}

} // namespace

// Every text of --help, in one place.
QString ResultsHelp() {
    // The whole text is a single translation key, so changing any character of it loses the
    // translation until that is renewed. The options, their defaults and the exit codes named here
    // must follow Parse and the constants above.
    return ResultsText::tr(
        "Употреба: izpit-results [import|report|tests|setup] ПАПКА|ФАЙЛ... [ОПЦИИ]\n"
        "izpit-results — резултатите на класа от файловете на работните места\n"
        "\n"
        "Команди:\n"
        "  izpit-results ПАПКА|ФАЙЛ...                     обобщение в терминала\n"
        "  izpit-results import ПАПКА|ФАЙЛ... --db БАЗА [--school УЧИЛИЩЕ]\n"
        "                                                  добавя резултатите към базата\n"
        "  izpit-results report [ПАПКА|ФАЙЛ...] [--db БАЗА] [--test ТЕСТ] [--by school|class]\n"
        "                [--school УЧИЛИЩЕ] [--xlsx КНИГА.xlsx] [--pdf ОТЧЕТ.pdf]\n"
        "  izpit-results tests [ПАПКА|ФАЙЛ...] [--db БАЗА]  тестовете и версиите в базата\n"
        "  izpit-results setup --db postgresql://СОБСТВЕНИК@СЪРВЪР/БАЗА\n"
        "                                                  подготвя базата на сървъра веднъж\n"
        "\n"
        "Файловете с резултати (QV_TAKE301.CSV, QV_TAKE302.TXT, ...) се четат такива, каквито ги записва\n"
        "програмата; в папките се търсят всички файлове .CSV и .TXT, и в подпапките. Файловете никога не се\n"
        "променят. Файл само с начален ред е прекъснат опит и се показва отделно. Един и същ опит, прочетен\n"
        "два пъти, се брои веднъж. Файл в друг вид се посочва с реда и с това, което се очаква, и се "
        "пропуска.\n"
        "Всеки пропуснат файл или папка (без права, устройство, канал, твърде голям) се посочва с "
        "причината.\n"
        "Тестове с различен идентификатор или с различни ключ и тежести (версии, ТЕСТ/1, ТЕСТ/2) се държат\n"
        "отделно.\n"
        "\n"
        "Опции:\n"
        "  --db БАЗА       файл SQLite за целия срок (за един учител), или сървър PostgreSQL (за район):\n"
        "                  postgresql://ПОТРЕБИТЕЛ@СЪРВЪР:ПОРТ/БАЗА; паролата се чете само от ~/.pgpass\n"
        "                  или от файла PGPASSFILE, никога от адреса. До сървър извън машината връзката е\n"
        "                  с TLS и проверен сертификат (sslmode=verify-full), освен ако адресът казва "
        "друго.\n"
        "                  Всеки import добавя към базата. Без --db данните се държат само в паметта\n"
        "  --school УЧИЛИЩЕ  при import: училището на опитите (иначе името на посочената папка);\n"
        "                  при report: само опитите на това училище\n"
        "  --by school|class  при report: училищата (или класовете) един до друг: ученици, среден\n"
        "                  процент, медиана, стандартно отклонение, KR-20\n"
        "  --test ТЕСТ     тестът (или версията ТЕСТ/2) за отчета, когато има повече от един; файловете\n"
        "                  на други тестове не се четат\n"
        "  --xlsx КНИГА    работна книга: тест, ученици, въпроси, аргументи\n"
        "  --pdf ОТЧЕТ     отчет за печат, A4: показатели, диаграми, таблици, страница за всеки въпрос\n"
        "                  за преглед\n"
        "  -q, --quiet     без обобщение в терминала\n"
        "      --help      показва тази помощ и излиза\n"
        "      --version   показва версията и излиза\n"
        "\n"
        "Показатели на въпросите: трудност p (дял на верните отговори от всички ученици), дискриминация D\n"
        "(p в горните 27 % по брой верни минус p в долните 27 %; 27 % от учениците, закръглени до цял\n"
        "ученик, половината нагоре, поне един), точкобисериална корелация r с останалите\n"
        "въпроси, колко пъти е избран всеки отговор (и в горната и долната група), средно секунди и\n"
        "кликвания, помощи и премахвания. За теста: среден процент, медиана, стандартно отклонение,\n"
        "надеждност KR-20, разпределение по цялата скала на оценките (и с 0). За преглед се отбелязват\n"
        "въпросите с отрицателна или почти нулева дискриминация (D < 0,10), с грешен отговор, който никой\n"
        "не е избрал или е избран по-често от верния, и въпросите, на които почти всички отговарят вярно\n"
        "(p ≥ 0,90) или грешно (p ≤ 0,10).\n"
        "\n"
        "Код на изход:\n"
        "  0  готово (пропуснатите файлове се съобщават)\n"
        "  1  базата или изходен файл не може да бъде отворен или записан\n"
        "  2  грешна употреба\n");
}

int RunResultsCommand(const QStringList& args, QTextStream& out, QTextStream& err) {
    // Looked for before the parsing, so that --help and --version answer even beside arguments
    // that Parse would refuse.
    switch (FindStandardRequest(args)) {
    case StandardRequest::Help:
        out << ResultsHelp();
        return kDone;
    case StandardRequest::Version:
        out << VersionText(QStringLiteral("izpit-results"));
        return kDone;
    case StandardRequest::None:
        break;
    }
    QString problem;
    const std::optional<Options> options = Parse(args, &problem);
    if (!options) {
        err << UsageFaultText(QStringLiteral("izpit-results"), problem);
        return kUsage;
    }
    const Options& o = *options;
    QString error;
    // Whatever is printed names the database as its address shows it: never with a password.
    const std::optional<StoreAddress> address = ParseStoreAddress(o.db, &error);
    // A --db that cannot be understood is wrong usage (2); one that is understood but cannot be
    // opened fails further down with 1. Without --db the text is empty and must pass here too,
    // since report and tests may work from files alone.
    if (!address) {
        err << QStringLiteral("izpit-results: --db: %1\n").arg(error);
        return kUsage;
    }
    // Done before the store is opened, since this command is what prepares the database. Parse has
    // made sure that --db is there and that no paths are.
    if (o.command == u"setup") {
        if (!ResultsStore::SetUpServer(o.db, &error)) {
            err << QStringLiteral("izpit-results: %1: %2\n").arg(address->shown, error);
            return kFailed;
        }
        if (!o.quiet)
            out << QStringLiteral("Базата %1 е готова с ролите izpit_import (внасяне) и izpit_report "
                                  "(отчети).\n")
                       .arg(address->shown);
        return kDone;
    }
    const std::unique_ptr<ResultsStore> store = ResultsStore::Open(o.db, &error);
    if (!store) {
        err << QStringLiteral("izpit-results: %1: %2\n").arg(address->shown, error);
        return kFailed;
    }
    // Paths are imported first for report and tests as well, not just for import. With --db those
    // runs are added to that database, and the report then covers what it held before together
    // with the new runs.
    if (!o.paths.isEmpty()) {
        // Files of other tests are left out when one test is asked for (its versions all come in).
        ImportOptions import;
        import.onlyTest = o.test.section(u'/', 0, 0);
        import.school = o.school;
        // `onlyTest` is cut at the slash, so "QV_TAKE3/2" imports the files of QV_TAKE3: the
        // filter compares identifiers, which carry no version number. Without --test it is empty
        // and nothing is filtered.
        const ImportOutcome outcome = ImportResults(*store, o.paths, import);
        PrintImport(outcome, o.quiet, out, err);
        // Checked after the printing, so that the counts of the batches already stored are shown
        // before the error.
        if (!outcome.failure.isEmpty()) {
            err << QStringLiteral("izpit-results: %1: %2\n").arg(address->shown, outcome.failure);
            // Only said when new runs were stored. Importing the same files again is harmless,
            // because runs already held are recognised by their identity and counted as
            // duplicates.
            if (outcome.finished + outcome.started > 0)
                err << QStringLiteral("izpit-results: внесените преди грешката опити остават в базата; "
                                      "внесете същите файлове пак, когато грешката е отстранена\n");
            return kFailed;
        }
    }
    // Reached with 0 even when files were skipped; only a refusal by the database makes an import
    // fail.
    if (o.command == u"import") return kDone;
    if (o.command == u"tests") {
        const std::optional<std::vector<TestVersion>> versions = store->Versions(&error);
        if (!versions) {
            err << QStringLiteral("izpit-results: %1: %2\n").arg(address->shown, error);
            return kFailed;
        }
        // With no versions held this prints nothing and still ends with 0, whereas report treats
        // the same state as a failure.
        out << VersionList(*versions);
        return kDone;
    }
    return Report(*store, o, out, err);
}

} // namespace izpit::analysis
