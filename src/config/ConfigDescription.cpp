// The readable description of a configuration file.
#include "config/ConfigDescription.h"

#include <QCoreApplication>

#include "common/Cp1251.h"
#include "common/LineEnds.h"

#include <QRegularExpression>
#include <cmath>
#include <limits>
#include <optional>

namespace izpit {
namespace {

// Texts for teachers: Bulgarian, English where the locale asks for it (translations/).
struct DescriptionText {
    // Gives the struct a static tr() whose translation context is "DescriptionText"; renaming the
    // struct would detach the existing translations.
    Q_DECLARE_TR_FUNCTIONS(DescriptionText)
};

// Used when the description has no valid "records" line.
constexpr int kDefaultRecords = 83;
// Bounds both the "records" count and the number in a "record.N.text" key.
constexpr int kMaxRecords = 1000;

// A quoted value keeps its spaces exactly; an unquoted one is trimmed and ends at a " #" comment.
QString Unquote(const QString& raw) {
    // The value ends at its last quote, so quotes inside it survive and a comment after it is
    // dropped: "a # b" # note gives a # b. A lone quote has its last quote at position 0 and is
    // read as unquoted text.
    const QString value = raw.trimmed();
    if (value.startsWith(u'"')) {
        const qsizetype close = value.lastIndexOf(u'"');
        if (close > 0) return value.mid(1, close - 1);
    }
    // Blank space is required before the "#", so a value such as C#5 is kept whole.
    static const QRegularExpression comment(QStringLiteral("\\s#.*$"));
    return QString(value).remove(comment).trimmed();
}

bool ParseNumber(const QString& text, double& out) {
    // Lower case lets "NaN" and "+Inf" match the words below. When the result is false, `out`
    // holds no usable value, and the caller stores it only on true.
    const QString t = text.trimmed().toLower();
    if (t == u"nan") {
        out = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    if (t == u"inf" || t == u"+inf") {
        out = std::numeric_limits<double>::infinity();
        return true;
    }
    if (t == u"-inf") {
        out = -std::numeric_limits<double>::infinity();
        return true;
    }
    bool ok = false;
    out = t.toDouble(&ok);
    return ok;
}

// The first character (one code point) of the text that windows-1251 cannot hold.
std::optional<QString> FirstOutsideCp1251(const QString& text) {
    // The encoder turns an unsupported character into "?", so the round trip changes the text
    // exactly when one is present; a real "?" comes back unchanged. The search below runs only
    // after that.
    if (DecodeCp1251(EncodeCp1251(text)) == text) return std::nullopt;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A surrogate pair is tested and reported as one character, otherwise the message would
        // show half of it.
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const QString c = text.mid(i, pair ? 2 : 1);
        if (DecodeCp1251(EncodeCp1251(c)) != c) return c;
        if (pair) ++i;
    }
    return std::nullopt;
}

QString CodePoints(const QString& c) {
    QStringList points;
    // Four is a minimum width: a short code is padded with zeros, as in U+00E9, and a longer one
    // keeps its five or six digits.
    for (const char32_t u : c.toUcs4())
        points << QStringLiteral("U+%1").arg(static_cast<uint>(u), 4, 16, QLatin1Char('0')).toUpper();
    return points.join(u' ');
}

} // namespace

QByteArray EncodeRecordText(int record, const QString& text) {
    // An empty result tells the caller that the text does not fit. An empty text in an ordinary
    // record is no such case, since it becomes a field full of spaces.
    const QByteArray plain = EncodeCp1251(text);
    if (record == kIdentifierRecord || record == kVersionRecord) return EncodeShiftField(plain);
    if (record >= kFirstGradeRecord && record <= kLastGradeRecord) return EncodeXorField(plain);
    // The limit is compared with encoded bytes, which in this code page equal the characters, one
    // byte each.
    if (plain.size() > kTextFieldSize) return {};
    return plain.leftJustified(kTextFieldSize, ' ');
}

QString GradeRowText(int threshold, const QString& word) {
    // The threshold is right-aligned in two places and padded to six, so the words start at the
    // seventh character: 5 gives " 5" and four spaces, 45 gives "45" and four spaces.
    return QStringLiteral("%1").arg(threshold, 2).leftJustified(6, u' ') + word;
}

// Works in two passes. The lines first fill maps keyed by record number, then the maps are written
// into the records, because a "records" line may stand anywhere and the count is known only at the
// end. A faulty line adds an error and reading goes on, so one run reports them all.
ConfigDescription ParseConfigDescription(const QString& text) {
    ConfigDescription out;
    std::map<int, double>& numbers = out.numbers;
    std::map<int, DescribedText>& texts = out.texts;
    // Counts accepted grade rows only, so a rejected row leaves no gap and the next one takes its
    // record.
    int grades = 0;
    int count = kDefaultRecords;
    static const QRegularExpression settingKey(QStringLiteral("^setting\\.(\\d+)$"));
    static const QRegularExpression recordKey(QStringLiteral("^record\\.(\\d+)\\.text$"));
    static const QRegularExpression gradeValue(QStringLiteral("^(\\d{1,2})\\s+(\\S.*)$"));
    const QStringList lines = SplitLines(text);
    for (int n = 0; n < lines.size(); ++n) {
        const QString& line = lines[n];
        // Skipped lines still advance n, which keeps the line numbers in the errors equal to those
        // in the editor.
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(u'#')) continue;
        const auto error = [&](const QString& what) {
            out.errors << DescriptionText::tr("ред %1: %2").arg(n + 1).arg(what);
        };
        // Splits at the first "=", so a value may itself contain more of them.
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0) {
            error(DescriptionText::tr("очаква се „ключ = стойност“"));
            continue;
        }
        const QString key = line.left(eq).trimmed();
        const QString value = Unquote(line.mid(eq + 1));
        // A text goes into the file as windows-1251 bytes, so it may hold only characters of that code page.
        const auto writable = [&](const QString& v) {
            // Reports the fault itself, so callers only skip storing when it returns false.
            const std::optional<QString> c = FirstOutsideCp1251(v);
            if (c) error(DescriptionText::tr("„%1“ (%2) не е знак от windows-1251").arg(*c, CodePoints(*c)));
            return !c;
        };
        QRegularExpressionMatch m;
        if (key == u"id") {
            // Shares the map with "record.N.text", so when two lines name the same record the
            // later one wins.
            if (writable(value)) texts[kIdentifierRecord] = {value};
        } else if (key == u"version") {
            if (writable(value)) texts[kVersionRecord] = {value};
        } else if ((m = settingKey.match(key)).hasMatch()) {
            // A number too large for int converts to 0, which the range check below rejects.
            const int setting = m.captured(1).toInt();
            double number = 0;
            if (setting < 1 || setting > kSettingRecords)
                error(DescriptionText::tr("настройките са с номера от 1 до 70"));
            else if (!ParseNumber(value, number))
                error(DescriptionText::tr("„%1“ не е число").arg(value));
            else
                numbers[setting] = number;
        } else if (key == u"grade") {
            // One or two digits keep the threshold within 0 to 99, and the words must follow after
            // blank space: "100 abc" does not match.
            m = gradeValue.match(value);
            if (!m.hasMatch()) {
                error(DescriptionText::tr("очаква се „grade = ПРАГ ДУМИ“ с праг от 0 до 99"));
            } else if (writable(value)) {
                const int threshold = m.captured(1).toInt();
                const QString row = GradeRowText(threshold, m.captured(2));
                // The length that counts is without trailing spaces. Six characters stand before
                // the words, so "ab" makes a row of 8 and is refused, while "abc" makes 9.
                const QString read = TrimTrailingSpaces(row); // what the program sees of the field
                if (!ParseGradeRow(read).accepted)
                    error(DescriptionText::tr(
                              "редът от скалата „%1“ има %2 знака, а се чете само ред, по-дълъг от 8: думите "
                              "трябва да са поне 3 знака")
                              .arg(read)
                              .arg(read.size()));
                else if (grades >= kLastGradeRecord - kFirstGradeRecord + 1)
                    error(DescriptionText::tr("най-много 13 реда от скалата"));
                else
                    texts[kFirstGradeRecord + grades++] = {
                        .text = row, .threshold = threshold, .words = TrimTrailingSpaces(m.captured(2))};
            }
        } else if ((m = recordKey.match(key)).hasMatch()) {
            // As with settings, an overflowing number becomes 0 and is refused.
            const int record = m.captured(1).toInt();
            if (record < 1 || record > kMaxRecords)
                error(DescriptionText::tr("записите са с номера от 1 до %1").arg(kMaxRecords));
            else if (writable(value))
                texts[record] = {value};
        } else if (key == u"records") {
            bool ok = false;
            // Text that is not a whole number clears `ok`; 0 is accepted and gives a description
            // without records. A refused value leaves the earlier count in force.
            const int c = value.toInt(&ok);
            if (!ok || c < 0 || c > kMaxRecords)
                error(DescriptionText::tr("records трябва да е брой от 0 до %1").arg(kMaxRecords));
            else
                count = c;
        } else {
            error(DescriptionText::tr("непознат ключ „%1“").arg(key));
        }
    }
    // Records that no line mentions keep the default values they are created with.
    out.records.resize(static_cast<std::size_t>(count));
    // Record numbers start at 1 and the vector at 0. A setting beyond the count is left out
    // without an error, though it stays in `numbers`.
    for (const auto& [record, number] : numbers)
        if (record <= count) out.records[record - 1].number = number;
    for (const auto& [record, described] : texts) {
        // Texts beyond the count are also left out, yet remain in `texts`; IdentityFaults
        // therefore compares with the size of `records` too.
        if (record > count) continue;
        const QByteArray field = EncodeRecordText(record, described.text);
        // The error names the record, not a line, since line numbers are not kept in the map. The
        // record's text then stays at its default.
        if (field.isEmpty())
            out.errors << DescriptionText::tr("запис %1: текстът „%2“ не се побира в полето си")
                              .arg(record)
                              .arg(described.text);
        else
            out.records[record - 1].text = field;
    }
    return out;
}

QStringList IdentityFaults(const ConfigDescription& description) {
    const auto given = [&](int record) {
        const auto it = description.texts.find(record);
        // A text made only of spaces counts as missing, and so does one whose record lies beyond
        // the count: with "records = 50" an id is given, but its record 54 does not exist, so the
        // fault is reported.
        return it != description.texts.end() && !it->second.text.trimmed().isEmpty() &&
               record <= static_cast<int>(description.records.size());
    };
    // Returned separately from the parse errors, so a caller can parse a description without
    // requiring an identity.
    QStringList faults;
    if (!given(kIdentifierRecord))
        faults << DescriptionText::tr(
            "няма код на теста („id = КОД“, запис 54): програмата не би приела файла");
    if (!given(kVersionRecord))
        faults << DescriptionText::tr(
            "няма версия („version = ВЕРСИЯ“, запис 58): програмата не би приела файла");
    return faults;
}

} // namespace izpit
