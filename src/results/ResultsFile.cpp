// The results file for the teacher.
#include "results/ResultsFile.h"

#include "common/Cp1251.h"
#include "common/Numbers.h"
#include "messages/MessageCatalogue.h"
#include "model/QuestionMapping.h"
#include "model/RunFiles.h"
#include "model/Test_Nach.h"
#include "presentation/QuestionDisplay.h"
#include "presentation/QuestionOrder.h"
#include "results/ResultsFormat.h"
#include "scoring/Scoring.h"

namespace izpit {
namespace {

// The last line gets its CR LF as well. SplitLines in the reader needs that, because it refuses a
// file whose final line is not ended.
QByteArray FileBytes(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += EncodeCp1251(line) + "\r\n";
    return bytes;
}

// Saves what a moment of the run must leave on disk: the lines of the results file (when given) and,
// for a confirmed exit, the removal of the marker. What fails is said with its path and the reason,
// and tried again as long as the pupil asks; a pupil's results are never lost in silence.
void SaveReported(const RunRecord& run, Services& services, const QStringList* lines, bool removeMarker) {
    FileSystem& files = services.files;
    const QByteArray bytes = lines ? FileBytes(*lines) : QByteArray();
    bool written = lines == nullptr;
    bool markerGone = !removeMarker;
    for (;;) {
        QString writeReason, markerReason;
        if (!markerGone)
            markerGone = files.Delete(run.MarkerPath, &markerReason) || !files.Exists(run.MarkerPath);
        if (!written) written = files.WriteWhole(run.ResultsPath, bytes, &writeReason);
        if (written && markerGone) return;
        const QString resultsFile = files.NativePath(run.ResultsPath);
        // A folder in the file's place is neither held by a program nor short of space: it must go.
        const bool folderInTheWay = !written && files.Kind(run.ResultsPath) == FileKind::Folder;
        QString text;
        if (folderInTheWay)
            text = QStringLiteral("Резултатите не могат да бъдат записани: на мястото на файла\r\n") +
                   resultsFile + QStringLiteral("\r\nима папка.\r\n\r\n");
        else if (!written)
            text = QStringLiteral("Резултатите не могат да бъдат записани във файла\r\n") + resultsFile +
                   QStringLiteral("\r\n") + writeReason + QStringLiteral("\r\n\r\n");
        else if (lines)
            text = QStringLiteral("Резултатите са записани във файла\r\n") + resultsFile +
                   QStringLiteral("\r\n\r\n");
        if (!markerGone)
            text += QStringLiteral("Файлът\r\n") + files.NativePath(run.MarkerPath) +
                    QStringLiteral("\r\nне може да бъде изтрит. ") + markerReason +
                    QStringLiteral("\r\nТой трябва да бъде изтрит, преди тестът да бъде стартиран "
                                   "отново на това място.\r\n\r\n");
        if (written)
            text += QStringLiteral("Изберете „Да“, за да опитам отново.");
        else if (folderInTheWay)
            text += QStringLiteral("Премахнете папката оттам или я преименувайте и изберете „Да“, за да "
                                   "опитам отново.");
        else
            text += QStringLiteral("Затворете програмата, която държи файла, или освободете място и изберете "
                                   "„Да“, за да опитам отново.");
        if (services.messages.Show(text, 4 | 16, QString::fromUtf8(kMessageTitle)) != Reply::Yes) return;
    }
}

// Both texts must be padded to the same width, because ValidityOf compares them whole: "0100  "
// against "0100  " gives 1, against "0010  " gives -1, and "0000  " gives 0 with whatever key.
QString Validity(const QString& marks, const QString& key) {
    return SignSlot(results_format::ValidityOf(marks, key));
}

// The text must fit the reader's sign-slot form, a space or "-" before the digits. A fractional
// weight gets its space here: 2.5 becomes " 2.5" and -0.5 stays "-0.5". Format 'g' may write an
// exponent, which the reader's decimal pattern accepts.
QString WeightText(const QString& row) {
    const double weight = LeadingNumber(row);
    if (weight == static_cast<double>(static_cast<qint64>(weight)))
        return SignSlot(static_cast<qint64>(weight));
    return (weight < 0 ? QString() : QStringLiteral(" ")) + QString::number(weight, 'g', 15);
}

} // namespace

QString StripCommas(const QString& text) {
    QString clean(text);
    // A tab or a line end, which only a paste brings into these one-line fields, would split the pupil's
    // rows as a comma would.
    for (QChar& c : clean)
        if (c == u',' || c.unicode() < 0x20 || c.unicode() == 0x7f) c = u' ';
    return clean;
}

QString GuardFormula(const QString& text) {
    return results_format::StartsLikeFormula(text) ? u'\'' + text : text;
}

// Must agree with the extension ResultsFileName picks for the same form, because the reader infers
// the separator from ".CSV" or ".TXT".
QChar Separator(int resultsForm) {
    return resultsForm == 1 || resultsForm == 2 ? QChar(u',') : QChar(u'\t');
}

// The initialisers follow the field order of ResultsPupil: name, number, form. So klas(0) supplies
// the number in class and klas(1) the class.
ResultsPupil PupilOf(const Test_Nach& w) {
    return {w.Text_Dru(0).text, w.klas(0).rows.value(0), w.klas(1).rows.value(0)};
}

bool ResultsDue(const RunRecord& run) {
    return run.Registered && run.settings.ResultsForm() >= 1;
}

void ResultsPathPrepare(RunRecord& run, FileSystem& files) {
    run.ResultsPath = ResultsFileName(run.TestId, run.settings.WorkPlace(), run.settings.ResultsForm());
    // The path is already set here, so leaving early skips only the clearing of attributes and
    // SaveReported still knows where to write.
    if (!run.OnFixedDisk() || ReportFileStatus(files, run.ResultsPath) != 0) return;
    files.ClearAttributes(run.ResultsPath);
}

// Gives the twelve fields that ReadStartLine checks by position. Date and time come from one
// reading of the clock, so they cannot fall on different sides of midnight.
QString StartLine(const Test_Nach& w) {
    const QDateTime now = w.services.clock.Now();
    namespace f = results_format;
    const QStringList fields =
        f::StartLeadTitles() + QStringList{now.toString(f::DateForm()), f::StartTimeTitle(),
                                           now.toString(f::TimeForm()), f::StartOrderTitle(),
                                           w.run.AnswerOrder,           f::StartMoreTitle()};
    return fields.join(Separator(w.run.settings.ResultsForm()));
}

void WriteStartRecord(Test_Nach& w) {
    if (w.run.settings.ResultsForm() <= 0) return;
    // The previous pupil's file is replaced in one step by the start line, so that it stays whole
    // when the start line cannot be written.
    ResultsPathPrepare(w.run, w.services.files);
    // The boxes themselves are changed, not copies, so PupilOf later reads the same comma-free
    // texts and a typed comma cannot split a field of a ".CSV" row.
    w.Text_Dru(0).text = StripCommas(w.Text_Dru(0).text);
    for (auto& combo : w.klas) {
        if (combo.rows.isEmpty()) continue;
        combo.rows[0] = StripCommas(combo.rows[0]);
        combo.text = combo.rows[0];
    }
    const QStringList lines{StartLine(w)};
    // The marker stays, because the run is only beginning.
    SaveReported(w.run, w.services, &lines, false);
}

QStringList ResultLines(const RunRecord& run, const ContentBundle& content, const ResultsPupil& pupil) {
    const QChar sep = Separator(run.settings.ResultsForm());
    QStringList lines;
    lines << (QStringList{results_format::PercentTitle(), PercentText(run), results_format::GradeTitle(),
                          GradeText(run)} +
              results_format::ColumnTitles())
                 .join(sep);
    const QString form = GuardFormula(pupil.form);
    const QString number = GuardFormula(pupil.number);
    const QString name = GuardFormula(pupil.name);
    for (int q = 1; q <= run.QuestionCount; ++q) {
        // The marks and the key as stored: in content order, six places.
        const QString marks =
            FixedWidth(Reorder(run, run.Answers[q], QStringLiteral("0")).left(run.AnswerCount), 6);
        // Cut and padded exactly like the marks; with four answers "0100" becomes "0100  ". A
        // different width would make a correct answer look wrong in Validity.
        const QString key = FixedWidth(content.Row(tables::Otgowori, 0, q).left(run.AnswerCount), 6);
        // ReadRow takes these eleven fields by position, and the reader knows a row by the test
        // identifier at its start. The seventh field joins validity and key, as in " 1_0100  ".
        lines << QStringList{run.TestId,
                             form,
                             number,
                             name,
                             SignSlot(q),
                             marks,
                             Validity(marks, key) + u'_' + key,
                             WeightText(content.Row(tables::Otgowori, 1, q)),
                             SignSlot(run.QuestionSeconds[q]),
                             SignSlot(run.Attempts[q]),
                             u'_' + run.HelpUsed[q]}
                     .join(sep);
        // An empty argument still adds one empty line, since splitting an empty text gives one
        // empty part. The reader then marks the question as argued.
        if (QuestionAsksForArgument(content, run.settings, q)) {
            // Each line of the argument is a line of the file; none may turn into a formula.
            const QStringList argument = content.Row(tables::Distrak, q, 7).split(QStringLiteral("\r\n"));
            for (const QString& line : argument)
                lines << GuardFormula(line);
        }
    }
    return lines;
}

// Uses run.ResultsPath as it stands, so ResultsPathPrepare must have set it before lines are
// passed. Null lines leave the results file untouched.
void SaveRunEnd(const RunRecord& run, Services& services, const QStringList* lines, bool removeMarker) {
    SaveReported(run, services, lines, removeMarker);
}

} // namespace izpit
