// The configuration file: records, descramblers, encoders and the reader.
#include "config/ConfigurationFile.h"

#include "common/Cp1251.h"
#include "common/Numbers.h"
#include "config/RunGuards.h"
#include "config/ScramblerConstants.h"
#include "messages/MessageCatalogue.h"
#include "model/Test_Nach.h"

#include <QtEndian>
#include <algorithm>
#include <cstring>

namespace izpit {

std::vector<ConfigRecord> ParseConfigurationFile(const QByteArray& bytes) {
    std::vector<ConfigRecord> records;
    const qsizetype count = bytes.size() / kRecordSize;
    records.reserve(static_cast<std::size_t>(count));
    for (qsizetype i = 0; i < count; ++i) {
        const char* data = bytes.constData() + i * kRecordSize;
        ConfigRecord r;
        quint64 raw = 0;
        std::memcpy(&raw, data, sizeof raw);
        raw = qFromLittleEndian(raw);
        std::memcpy(&r.number, &raw, sizeof raw);
        r.text = QByteArray(data + kTextFieldOffset, kTextFieldSize);
        records.push_back(r);
    }
    return records;
}

QByteArray BuildConfigurationFile(const std::vector<ConfigRecord>& records) {
    QByteArray out;
    out.reserve(static_cast<qsizetype>(records.size()) * kRecordSize);
    for (const ConfigRecord& r : records) {
        quint64 raw = 0;
        std::memcpy(&raw, &r.number, sizeof raw);
        raw = qToLittleEndian(raw);
        char record[kRecordSize] = {};
        std::memcpy(record, &raw, sizeof raw);
        const QByteArray text = r.text.leftJustified(kTextFieldSize, ' ', true);
        std::memcpy(record + kTextFieldOffset, text.constData(), kTextFieldSize);
        out.append(record, kRecordSize);
    }
    return out;
}

QByteArray Fn_Unshift(const QByteArray& text, int n) {
    if (n < 2 || n > text.size()) return {};
    // Character n - 1 (counted from 1) holds the length plus the length offset.
    const int length = static_cast<unsigned char>(text[n - 2]) - scrambler::kLengthOffset;
    if (length < 0 || length > n) return {};
    QByteArray unshifted;
    unshifted.reserve(length);
    for (int i = 1; i <= length; ++i) {
        int c = static_cast<unsigned char>(text[i - 1]) - (scrambler::kBaseOffset + scrambler::kStep * i);
        if (c < 0) c += scrambler::kWrapAddend;
        unshifted.append(static_cast<char>(c));
    }
    std::reverse(unshifted.begin(), unshifted.end());
    return unshifted;
}

QByteArray Fn_Decrypt(const QByteArray& Tekst_za_dekodirane) {
    QByteArray text = Tekst_za_dekodirane;
    std::reverse(text.begin(), text.end());
    while (!text.isEmpty() && text.back() == ' ')
        text.chop(1);
    if (!text.isEmpty()) text.chop(1); // the marker
    for (char& c : text)
        c = static_cast<char>(static_cast<unsigned char>(c) ^ scrambler::kXorKey);
    return text;
}

QString TrimTrailingSpaces(const QString& text) {
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == u' ')
        --end;
    return text.left(end);
}

QByteArray EncodeShiftField(const QByteArray& plain) {
    const int length = static_cast<int>(plain.size());
    if (length > kTextFieldSize - 2) return {};
    QByteArray field(kTextFieldSize, ' ');
    for (int i = 1; i <= length; ++i) {
        const int code = static_cast<unsigned char>(plain[length - i]); // stored in reverse order
        field[i - 1] = static_cast<char>((code + scrambler::kBaseOffset + scrambler::kStep * i) % 256);
    }
    field[kTextFieldSize - 2] = static_cast<char>(length + scrambler::kLengthOffset);
    return field;
}

QByteArray EncodeXorField(const QByteArray& plain) {
    if (plain.size() > kTextFieldSize - 1) return {};
    QByteArray tail = plain;
    for (char& c : tail)
        c = static_cast<char>(static_cast<unsigned char>(c) ^ scrambler::kXorKey);
    std::reverse(tail.begin(), tail.end());
    const QByteArray marker("*");
    return QByteArray(kTextFieldSize - 1 - tail.size(), ' ') + marker + tail;
}

GradeRow ParseGradeRow(const QString& decoded) {
    GradeRow row;
    if (decoded.size() <= 8 || decoded.left(3) == QStringLiteral("   ")) return row;
    row.accepted = true;
    row.threshold = ToUInt8(LeadingNumber(decoded.left(2)));
    row.word = decoded.mid(6);
    return row;
}

void ReadConfiguration(Test_Nach& w, const QString& path) {
    RunRecord& run = w.run;
    run.ConfigError = 0;
    const std::optional<QByteArray> bytes = w.services.files.ReadAll(path);
    // The presence check has just seen the file; one that cannot be read now is as good as missing.
    if (!bytes) Greska_Kraj(w, 1);
    const std::vector<ConfigRecord> records = ParseConfigurationFile(*bytes);
    for (std::size_t n = 0; n < records.size(); ++n) {
        const int i = static_cast<int>(n) + 1;
        const ConfigRecord& record = records[n];
        run.ConfigRecord = BuildConfigurationFile({record});
        if (i <= kSettingRecords) run.settings.Set(i, ToInt16(record.number));
        if (i == kIdentifierRecord || i == kVersionRecord) {
            const QString decoded = DecodeCp1251(Fn_Unshift(record.text, kTextFieldSize));
            run.ConfigStrings[i - 50] = decoded;
            if (i == kIdentifierRecord && decoded.toUpper() != run.TestId.toUpper()) run.ConfigError = 54;
            if (i == kVersionRecord && decoded != QString::fromLatin1(kProgramVersion)) run.ConfigError = 58;
        }
        if (i >= kFirstGradeRecord && i <= kLastGradeRecord) {
            const GradeRow row = ParseGradeRow(TrimTrailingSpaces(DecodeCp1251(Fn_Decrypt(record.text))));
            if (row.accepted && run.grades.count < 15) {
                ++run.grades.count;
                run.grades.thresholds[run.grades.count] = row.threshold;
                run.grades.words[run.grades.count] = row.word;
            }
        }
    }
    const int16_t mandatory = run.settings.Mandatory();
    int count = mandatory > 5 ? mandatory : 5;
    if (run.QuestionCount < mandatory) count = run.QuestionCount;
    run.MandatoryCount = ToUInt8(count);
    if (run.ConfigError != 0) Greska_Kraj(w, run.ConfigError);
    if (run.settings.FirstQuestion() < 1) run.settings.Set(31, 1);
    if (!run.settings.AppearanceMenu()) w.mnu_cwiat_fint.enabled = false;
    if (!run.OnFixedDisk()) run.settings.Set(37, 0);
    if (run.settings.ResultsOn()) ApplyRetakeLock(w);
}

} // namespace izpit
