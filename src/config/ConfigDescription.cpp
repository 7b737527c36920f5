// The readable description of a configuration file.
#include "config/ConfigDescription.h"

#include "common/Cp1251.h"

#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace izpit {
namespace {

constexpr int kDefaultRecords = 83;
constexpr int kMaxRecords = 1000;

// A quoted value keeps its spaces exactly; an unquoted one is trimmed and ends at a " #" comment.
QString Unquote(const QString& raw) {
    const QString value = raw.trimmed();
    if (value.startsWith(u'"')) {
        const qsizetype close = value.lastIndexOf(u'"');
        if (close > 0) return value.mid(1, close - 1);
    }
    static const QRegularExpression comment(QStringLiteral("\\s#.*$"));
    return QString(value).remove(comment).trimmed();
}

bool ParseNumber(const QString& text, double& out) {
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

} // namespace

QByteArray EncodeRecordText(int record, const QString& text) {
    const QByteArray plain = EncodeCp1251(text);
    if (record == kIdentifierRecord || record == kVersionRecord) return EncodeShiftField(plain);
    if (record >= kFirstGradeRecord && record <= kLastGradeRecord) return EncodeXorField(plain);
    if (plain.size() > kTextFieldSize) return {};
    return plain.leftJustified(kTextFieldSize, ' ');
}

QString GradeRowText(int threshold, const QString& word) {
    return QStringLiteral("%1").arg(threshold, 2).leftJustified(6, u' ') + word;
}

ConfigDescription ParseConfigDescription(const QString& text) {
    ConfigDescription out;
    std::map<int, double> numbers;
    std::map<int, QString> texts;
    int grades = 0;
    int count = kDefaultRecords;
    static const QRegularExpression settingKey(QStringLiteral("^setting\\.(\\d+)$"));
    static const QRegularExpression recordKey(QStringLiteral("^record\\.(\\d+)\\.text$"));
    static const QRegularExpression gradeValue(QStringLiteral("^(\\d{1,2})\\s+(\\S.*)$"));
    const QStringList lines = text.split(u'\n');
    for (int n = 0; n < lines.size(); ++n) {
        QString line = lines[n];
        if (line.endsWith(u'\r')) line.chop(1);
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(u'#')) continue;
        const auto error = [&](const QString& what) {
            out.errors << QStringLiteral("line %1: %2").arg(n + 1).arg(what);
        };
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0) {
            error(QStringLiteral("expected \"key = value\""));
            continue;
        }
        const QString key = line.left(eq).trimmed();
        const QString value = Unquote(line.mid(eq + 1));
        QRegularExpressionMatch m;
        if (key == u"id") {
            texts[kIdentifierRecord] = value;
        } else if (key == u"version") {
            texts[kVersionRecord] = value;
        } else if ((m = settingKey.match(key)).hasMatch()) {
            const int setting = m.captured(1).toInt();
            double number = 0;
            if (setting < 1 || setting > kSettingRecords)
                error(QStringLiteral("settings are numbered 1..70"));
            else if (!ParseNumber(value, number))
                error(QStringLiteral("\"%1\" is not a number").arg(value));
            else
                numbers[setting] = number;
        } else if (key == u"grade") {
            m = gradeValue.match(value);
            if (!m.hasMatch())
                error(QStringLiteral("expected \"grade = THRESHOLD WORDS\" with a threshold 0..99"));
            else if (grades >= kLastGradeRecord - kFirstGradeRecord + 1)
                error(QStringLiteral("at most 13 grade rows"));
            else
                texts[kFirstGradeRecord + grades++] = GradeRowText(m.captured(1).toInt(), m.captured(2));
        } else if ((m = recordKey.match(key)).hasMatch()) {
            const int record = m.captured(1).toInt();
            if (record < 1 || record > kMaxRecords)
                error(QStringLiteral("records are numbered 1..%1").arg(kMaxRecords));
            else
                texts[record] = value;
        } else if (key == u"records") {
            bool ok = false;
            const int c = value.toInt(&ok);
            if (!ok || c < 0 || c > kMaxRecords)
                error(QStringLiteral("records must be a count 0..%1").arg(kMaxRecords));
            else
                count = c;
        } else {
            error(QStringLiteral("unknown key \"%1\"").arg(key));
        }
    }
    out.records.resize(static_cast<std::size_t>(count));
    for (const auto& [record, number] : numbers)
        if (record <= count) out.records[record - 1].number = number;
    for (const auto& [record, value] : texts) {
        if (record > count) continue;
        const QByteArray field = EncodeRecordText(record, value);
        if (field.isEmpty())
            out.errors
                << QStringLiteral("record %1: the text \"%2\" does not fit its field").arg(record).arg(value);
        else
            out.records[record - 1].text = field;
    }
    return out;
}

} // namespace izpit
