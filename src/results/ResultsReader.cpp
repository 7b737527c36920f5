// Reading a results file back, line by line, against the form the writer gives it.
#include "results/ResultsReader.h"

#include "common/Cp1251.h"
#include "results/ResultsFormat.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace izpit {
namespace {

namespace f = results_format;

QString Quoted(const QString& text) {
    return QStringLiteral("„") + text + QStringLiteral("“");
}

// A located failure: the first fault ends the reading of the file.
struct Fault {
    ResultsError error;
};

// Leaves the whole reading at once; ReadResultsFile catches the Fault and returns it as the error.
// Being noreturn, it may stand at the end of a function that returns a value, as in
// SeparatorOfName.
[[noreturn]] void Fail(int line, const QString& expected) {
    throw Fault{{line, expected}};
}

// The sign-slot form: a space or "-", then digits (and, for weights, a decimal part).
std::optional<double> SignSlotNumber(const QString& text, bool fraction) {
    // The first character is required: " 12" gives 12 and "-3" gives -3, but "12" is refused.
    static const QRegularExpression whole(QStringLiteral("^[ -][0-9]+$"));
    static const QRegularExpression decimal(QStringLiteral("^[ -][0-9]+(\\.[0-9]+)?([eE][-+]?[0-9]+)?$"));
    if (!(fraction ? decimal : whole).match(text).hasMatch()) return std::nullopt;
    bool ok = false;
    // The slot character is skipped and the sign put back at the return. A number too large for a
    // double fails the conversion and gives no value.
    const double value = text.mid(1).toDouble(&ok);
    if (!ok) return std::nullopt;
    return text[0] == u'-' ? -value : value;
}

int WholeField(const QString& text, int line, const QString& what) {
    const std::optional<double> value = SignSlotNumber(text, false);
    // The bound keeps the conversion to int below within range; the pattern alone would let
    // through a digit string of any length.
    if (!value || *value > 1e9 || *value < -1e9)
        Fail(line, what + QStringLiteral(": число с интервал или „-“ отпред, а е ") + Quoted(text));
    return static_cast<int>(*value);
}

// "0"/"1" characters padded with spaces to six.
QString MarksField(const QString& text, int line, const QString& what) {
    // Digits must come first and spaces only after them, six characters in all. "0100  " gives
    // "0100", so the length of the result is the number of answers.
    static const QRegularExpression marks(QStringLiteral("^[01]{1,6} *$"));
    if (text.size() != f::kMarksWidth || !marks.match(text).hasMatch())
        Fail(line,
             what + QStringLiteral(": шест знака от „0“ и „1“, допълнени с интервали, а е ") + Quoted(text));
    return text.trimmed();
}

// Accepts just what ResultsFileName can produce: "0" before a number that is not negative (5 gives
// "05", 12 gives "012", 0 gives "00") or a plain negative number such as "-3". "5", "005" and "-0"
// are refused.
bool IsProgramsWorkPlace(const QString& text) {
    static const QRegularExpression form(QStringLiteral("^(0[1-9][0-9]*|00|-[1-9][0-9]*)$"));
    return form.match(text).hasMatch();
}

// Both kinds of slash are recognised. Without one, lastIndexOf gives -1 and the whole name is
// kept.
QString BaseName(const QString& fileName) {
    const qsizetype slash = std::max(fileName.lastIndexOf(u'/'), fileName.lastIndexOf(u'\\'));
    return fileName.mid(slash + 1);
}

QString Stem(const QString& name) {
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? name : name.left(dot);
}

// The counterpart of Separator and ResultsFileName in the writer; a change of extension or
// separator there must be made here too. Upper or lower case in the extension does not matter.
QChar SeparatorOfName(const QString& name) {
    const QString extension = name.mid(name.lastIndexOf(u'.') + 1).toUpper();
    if (extension == u"CSV") return u',';
    if (extension == u"TXT") return u'\t';
    Fail(0, QStringLiteral("име, завършващо на „.CSV“ или „.TXT“"));
}

// Bytes that read as UTF-8 Cyrillic were saved again by another program; the writer never writes them.
bool LooksLikeUtf8Cyrillic(const QByteArray& bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF")) return true;
    QStringDecoder utf8(QStringDecoder::Utf8);
    // The conversion to QString does the decoding, so hasError has an answer only after this line.
    const QString text = utf8.decode(bytes);
    if (utf8.hasError()) return false;
    // Plain ASCII is valid UTF-8 too, so validity alone proves nothing. A character from the
    // Cyrillic block, U+0400 to U+04FF, must also be present.
    for (QChar c : text)
        if (c.unicode() >= 0x400 && c.unicode() < 0x500) return true;
    return false;
}

std::vector<QString> SplitLines(const QByteArray& bytes) {
    // An empty file is refused here, so a list that is returned has at least one line and Read may
    // use lines[0].
    if (bytes.isEmpty()) Fail(0, QStringLiteral("поне един ред, а файлът е празен"));
    // Checked before the lines are decoded, so the teacher is told of the encoding and not of a
    // title that does not match.
    if (LooksLikeUtf8Cyrillic(bytes))
        Fail(0, QStringLiteral("текст в кодировка windows-1251, а файлът е записан в UTF-8"));
    std::vector<QString> lines;
    qsizetype from = 0;
    while (from < bytes.size()) {
        const qsizetype end = bytes.indexOf("\r\n", from);
        // The broken line is the one after those already collected, hence size plus 1.
        if (end < 0)
            Fail(static_cast<int>(lines.size()) + 1,
                 QStringLiteral("ред, завършващ с CR LF, а редът е прекъснат"));
        lines.push_back(DecodeCp1251(bytes.mid(from, end - from)));
        // Steps over the CR LF. When it ended the file the loop stops, so no empty line is added
        // at the end.
        from = end + 2;
    }
    return lines;
}

// The comparison is exact, including the spaces around some titles. The index counts from 0 while
// the message counts from 1, and the caller must have checked the number of fields first.
void ExpectTitle(const QStringList& fields, int index, const QString& title, int line) {
    if (fields[index] != title)
        Fail(line, QStringLiteral("поле %1: ").arg(index + 1) + Quoted(title) + QStringLiteral(", а е ") +
                       Quoted(fields[index]));
}

void ReadStartLine(const QStringList& fields, ResultsRecord& record) {
    // The fixed count makes the indices below valid: titles at 0 to 5, 7, 9 and 11, the date at 6,
    // the time at 8 and the answer order at 10.
    if (fields.size() != f::kStartFields)
        Fail(1, QStringLiteral("%1 полета в началния ред, а са %2").arg(f::kStartFields).arg(fields.size()));
    const QStringList lead = f::StartLeadTitles();
    for (int i = 0; i < lead.size(); ++i)
        ExpectTitle(fields, i, lead[i], 1);
    ExpectTitle(fields, 7, f::StartTimeTitle(), 1);
    ExpectTitle(fields, 9, f::StartOrderTitle(), 1);
    ExpectTitle(fields, 11, f::StartMoreTitle(), 1);
    record.date = QDate::fromString(fields[6], f::DateForm());
    if (!record.date.isValid()) Fail(1, QStringLiteral("поле 7: дата ММ-ДД-ГГГГ, а е ") + Quoted(fields[6]));
    record.time = QTime::fromString(fields[8], f::TimeForm());
    if (!record.time.isValid()) Fail(1, QStringLiteral("поле 9: час ЧЧ:ММ:СС, а е ") + Quoted(fields[8]));
    // Digits alone are checked, not that they form a permutation; an empty order passes.
    static const QRegularExpression order(QStringLiteral("^[0-9]*$"));
    if (!order.match(fields[10]).hasMatch())
        Fail(1, QStringLiteral("поле 11: цифрите на пермутацията, а е ") + Quoted(fields[10]));
    record.answerOrder = fields[10];
}

// Line 1 of the results: the grade word may itself hold the separator, so it takes whatever lies
// between the grade title and the seven column titles.
void ReadSummaryLine(const QStringList& fields, QChar sep, ResultsRecord& record) {
    const QStringList columns = f::ColumnTitles();
    // Two titles, the percentage and one field of grade, then the seven column titles: 11 fields
    // at least.
    const int minimum = 4 + static_cast<int>(columns.size());
    if (fields.size() < minimum)
        Fail(1, QStringLiteral("поне %1 полета в първия ред, а са %2").arg(minimum).arg(fields.size()));
    ExpectTitle(fields, 0, f::PercentTitle(), 1);
    ExpectTitle(fields, 2, f::GradeTitle(), 1);
    // The column titles are located from the end, because the grade may cover several fields. With
    // 13 fields they start at index 6 and the grade is fields 3 to 5.
    const int first = static_cast<int>(fields.size() - columns.size());
    for (int i = 0; i < columns.size(); ++i)
        ExpectTitle(fields, first + i, columns[i], 1);
    const QString percent = fields[1];
    const std::optional<double> value =
        percent.endsWith(u'%') ? SignSlotNumber(percent.chopped(1), false) : std::nullopt;
    // A percentage far outside any the program writes is no percentage (and would not fit an int).
    if (!value || *value > 1e9 || *value < -1e9)
        Fail(1, QStringLiteral("поле 2: процент като „ 70%“, а е ") + Quoted(percent));
    record.percent = static_cast<int>(*value);
    // Joining with the same separator restores the grade word that the split had cut.
    record.grade = fields.mid(3, first - 3).join(sep);
}

// A line that starts with the test identifier and a separator is a question's row; anything else
// after a row is a line of that question's written argument.
bool IsRowLine(const QString& line, const QString& testId, QChar sep) {
    // The separator is part of the test, so a line starting with "AB12" is not taken for a row of
    // test "AB1".
    return line.startsWith(testId + sep);
}

// A row of another test among the rows: the question number and the marks where a row has them.
bool LooksLikeRow(const QStringList& fields) {
    static const QRegularExpression marks(QStringLiteral("^[01]{1,6} *$"));
    // The field count comes first, so that fields 4 and 5 are read only when they exist.
    return fields.size() == f::kRowFields && SignSlotNumber(fields[4], false) &&
           fields[5].size() == f::kMarksWidth && marks.match(fields[5]).hasMatch();
}

// Checks the fields from left to right, so the first departure is the one reported. The row for
// question 1 also fills in the pupil in the record, against whom the later rows are compared.
ResultsRow ReadRow(const QStringList& fields, int line, int question, ResultsRecord& record) {
    if (fields.size() != f::kRowFields)
        Fail(line, QStringLiteral("%1 полета в реда на въпрос %2, а са %3")
                       .arg(f::kRowFields)
                       .arg(question)
                       .arg(fields.size()));
    const QString pupilClass = UnguardFormula(fields[1]);
    const QString pupilNumber = UnguardFormula(fields[2]);
    const QString pupilName = UnguardFormula(fields[3]);
    if (question == 1) {
        record.pupilClass = pupilClass;
        record.pupilNumber = pupilNumber;
        record.pupilName = pupilName;
    } else if (pupilClass != record.pupilClass || pupilNumber != record.pupilNumber ||
               pupilName != record.pupilName) {
        Fail(line, QStringLiteral("същия ученик като в ред 2: ") + Quoted(record.pupilName));
    }
    ResultsRow row;
    row.question = WholeField(fields[4], line, QStringLiteral("поле 5 (въпрос)"));
    // The caller expects the number of rows read so far plus 1, so a missing, repeated or
    // misplaced question stops the reading here.
    if (row.question != question)
        Fail(line, QStringLiteral("поле 5: въпрос %1, а е ").arg(question) + Quoted(fields[4]));
    row.marks = MarksField(fields[5], line, QStringLiteral("поле 6 (отговор)"));
    const QString validityKey = fields[6];
    // Splits at the first underscore: " 1_0100  " gives validity " 1" and key "0100  ".
    const qsizetype underscore = validityKey.indexOf(u'_');
    if (underscore < 0)
        Fail(line, QStringLiteral("поле 7: валидност, „_“ и ключ, а е ") + Quoted(validityKey));
    row.validity = WholeField(validityKey.left(underscore), line, QStringLiteral("поле 7 (валидност)"));
    row.key = MarksField(validityKey.mid(underscore + 1), line, QStringLiteral("поле 7 (ключ)"));
    // The padding is already gone, so the lengths are the numbers of answers. Equal lengths also
    // make the comparison in ValidityOf give the same result as on the padded texts.
    if (row.key.size() != row.marks.size())
        Fail(line, QStringLiteral("поле 7: ключ със същия брой отговори като поле 6 (%1), а има %2")
                       .arg(row.marks.size())
                       .arg(row.key.size()));
    // The validity is worked out again by the writer's own rule, so a mark or key changed without
    // its validity is found. Marks "0100" with key "0010" must carry -1.
    if (row.validity != f::ValidityOf(row.marks, row.key))
        Fail(line, QStringLiteral("поле 7: валидност %1 за този отговор и ключ, а е %2")
                       .arg(f::ValidityOf(row.marks, row.key))
                       .arg(row.validity));
    // Only the weight may have a decimal part or an exponent; the other numbers go through
    // WholeField.
    const std::optional<double> weight = SignSlotNumber(fields[7], true);
    if (!weight)
        Fail(line, QStringLiteral("поле 8: тежест с интервал или „-“ отпред, а е ") + Quoted(fields[7]));
    row.weight = *weight;
    row.seconds = WholeField(fields[8], line, QStringLiteral("поле 9 (секунди)"));
    row.attempts = WholeField(fields[9], line, QStringLiteral("поле 10 (опити)"));
    if (row.attempts < 0 || row.attempts > 255)
        Fail(line, QStringLiteral("поле 10: опити от 0 до 255, а е ") + Quoted(fields[9]));
    static const QRegularExpression help(QStringLiteral("^_[012]{5}$"));
    if (!help.match(fields[10]).hasMatch())
        Fail(line, QStringLiteral("поле 11: „_“ и пет знака от „0“, „1“, „2“, а е ") + Quoted(fields[10]));
    row.help = fields[10].mid(1);
    return row;
}

void ReadQuestionRows(const std::vector<QString>& lines, QChar sep, ResultsRecord& record) {
    if (lines.size() < 2) Fail(2, QStringLiteral("редовете на въпросите след първия ред"));
    // The identifier is taken from the first row, not from the file name, so a renamed file can
    // still be read.
    record.testId = lines[1].section(sep, 0, 0);
    if (record.testId.isEmpty()) Fail(2, QStringLiteral("поле 1: идентификатор на теста, а е празно"));
    for (size_t i = 1; i < lines.size(); ++i) {
        const int lineNumber = static_cast<int>(i) + 1;
        const QString& line = lines[i];
        if (IsRowLine(line, record.testId, sep)) {
            const int question = static_cast<int>(record.rows.size()) + 1;
            record.rows.push_back(ReadRow(line.split(sep), lineNumber, question, record));
            continue;
        }
        if (record.rows.empty()) Fail(lineNumber, QStringLiteral("ред на въпрос 1"));
        // Without this check a row of another test would silently become part of the previous
        // question's argument.
        if (LooksLikeRow(line.split(sep)))
            Fail(lineNumber, QStringLiteral("поле 1: идентификатор на теста ") + Quoted(record.testId) +
                                 QStringLiteral(", а е ") + Quoted(line.section(sep, 0, 0)));
        ResultsRow& row = record.rows.back();
        // The flag decides, not whether the text is empty, so an argument that begins with an
        // empty line keeps it: "" and "x" give CR LF and "x".
        if (row.argued) row.argument += QStringLiteral("\r\n");
        // The writer guards line by line, so the guard is also removed line by line.
        row.argument += UnguardFormula(line);
        row.argued = true;
    }
}

ResultsRecord Read(const QByteArray& bytes, const QString& fileName) {
    ResultsRecord record;
    record.fileName = BaseName(fileName);
    record.separator = SeparatorOfName(record.fileName);
    const std::vector<QString> lines = SplitLines(bytes);
    const QStringList first = lines[0].split(record.separator);
    // The first field tells the two forms apart. Splitting gives at least one field even for an
    // empty line, so first[0] exists.
    if (first[0] == f::StartLeadTitles()[0]) {
        record.kind = ResultsRecord::Kind::Started;
        ReadStartLine(first, record);
        if (lines.size() > 1) Fail(2, QStringLiteral("край на файла след началния ред"));
        // The start line holds no test identifier, so both parts come from the file name. If no
        // work place is found at its end, the whole name becomes the identifier.
        record.testId = SplitResultsName(Stem(record.fileName).toUpper()).first;
        record.workPlace = SplitResultsName(Stem(record.fileName).toUpper()).second;
        return record;
    }
    if (first[0] != f::PercentTitle())
        Fail(1, QStringLiteral("поле 1: ") + Quoted(f::PercentTitle()) + QStringLiteral(" или ") +
                    Quoted(f::StartLeadTitles()[0]) + QStringLiteral(", разделени с ") +
                    (record.separator == u',' ? QStringLiteral("запетая") : QStringLiteral("табулация")));
    record.kind = ResultsRecord::Kind::Finished;
    ReadSummaryLine(first, record.separator, record);
    ReadQuestionRows(lines, record.separator, record);
    // Here the rows have given the identifier. A name that does not fit it leaves the work place
    // empty and is no error.
    record.workPlace = WorkPlaceOf(Stem(record.fileName).toUpper(), record.testId);
    return record;
}

} // namespace

QString UnguardFormula(const QString& text) {
    // The apostrophe goes only when a formula sign follows it: "'=1" becomes "=1", while "'abc"
    // keeps what the pupil typed.
    if (text.size() >= 2 && text[0] == u'\'' && f::StartsLikeFormula(text.mid(1))) return text.mid(1);
    return text;
}

QString WorkPlaceOf(const QString& baseName, const QString& testId) {
    // An empty identifier is refused first, since every name starts with an empty text.
    if (testId.isEmpty() || !baseName.startsWith(testId, Qt::CaseInsensitive)) return QString();
    const QString rest = baseName.mid(testId.size());
    return IsProgramsWorkPlace(rest) ? rest : QString();
}

std::pair<QString, QString> SplitResultsName(const QString& baseName) {
    // Tries ever longer endings, and stopping above 0 leaves at least one character for the
    // identifier. For "T3010" the endings "0" and "10" are refused and "010" fits, which gives
    // "T3" and "010".
    for (qsizetype at = baseName.size() - 1; at > 0; --at) {
        const QString rest = baseName.mid(at);
        if (IsProgramsWorkPlace(rest)) return {baseName.left(at), rest};
    }
    return {baseName, QString()};
}

// Exactly one of the two members is set in the result. Only Fault is caught, so an exception of
// another type passes on to the caller.
ResultsRead ReadResultsFile(const QByteArray& bytes, const QString& fileName) {
    try {
        return {Read(bytes, fileName), std::nullopt};
    } catch (const Fault& fault) {
        return {std::nullopt, fault.error};
    }
}

} // namespace izpit
