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

// Converts between the bytes of a configuration file, its records and the values a run uses.
// Decoding goes from ParseConfigurationFile through the two descramblers to DecodeConfiguration,
// which only fills a result; ReadConfiguration then copies that result into the run, ends the
// program on a refusal and applies the start-up corrections. The encoders are the inverses of the
// descramblers, so a change to one side must be matched on the other.
std::vector<ConfigRecord> ParseConfigurationFile(const QByteArray& bytes) {
    std::vector<ConfigRecord> records;
    // Integer division drops a partial record at the end: 100 bytes give 2 records.
    const qsizetype count = bytes.size() / kRecordSize;
    records.reserve(static_cast<std::size_t>(count));
    for (qsizetype i = 0; i < count; ++i) {
        const char* data = bytes.constData() + i * kRecordSize;
        ConfigRecord r;
        quint64 raw = 0;
        // The number is copied as raw bits and put in the machine's byte order before it is taken
        // as a double, so neither alignment nor processor matters.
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
        // Zeroed first, so bytes 8 to 11, between the number and the text, are written as zeros.
        char record[kRecordSize] = {};
        std::memcpy(record, &raw, sizeof raw);
        // The last argument also cuts a longer text, so the copy below has exactly 36 bytes to
        // take.
        const QByteArray text = r.text.leftJustified(kTextFieldSize, ' ', true);
        std::memcpy(record + kTextFieldOffset, text.constData(), kTextFieldSize);
        out.append(record, kRecordSize);
    }
    return out;
}

// Undoes the position shift: reads the length from position n - 1, subtracts from each code an
// amount that grows with its position, then turns the result round because the text is stored
// backwards.
QByteArray Fn_Unshift(const QByteArray& text, int n) {
    if (n < 2 || n > text.size()) return {};
    // Character n - 1 (counted from 1) holds the length plus the length offset.
    const int length = static_cast<unsigned char>(text[n - 2]) - scrambler::kLengthOffset;
    // A damaged length byte must not lead the loop past the n positions known to exist.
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

// Undoes the XOR form. Once reversed, the field is the enciphered text, the marker, then the
// padding, so padding and marker can be cut from the end. They must go before the XOR, as neither
// is enciphered; the marker also protects an enciphered last character that happens to equal a
// space. A field of spaces gives an empty text.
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

// Leading spaces stay, because the grade rows are read by column.
QString TrimTrailingSpaces(const QString& text) {
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == u' ')
        --end;
    return text.left(end);
}

// Writes the last character first, each code raised by its position's shift and kept within a
// byte. Position 35 holds the length and 36 stays a space, which leaves 34 for text. An empty text
// still gives a full field, so an empty result can only mean "too long".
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

// The field is filled from the right: a text of 5 characters gives 30 spaces, the marker and 5
// codes. One place is kept for the marker, without which Fn_Decrypt would cut a real character.
QByteArray EncodeXorField(const QByteArray& plain) {
    if (plain.size() > kTextFieldSize - 1) return {};
    QByteArray tail = plain;
    for (char& c : tail)
        c = static_cast<char>(static_cast<unsigned char>(c) ^ scrambler::kXorKey);
    std::reverse(tail.begin(), tail.end());
    const QByteArray marker("*");
    return QByteArray(kTextFieldSize - 1 - tail.size(), ' ') + marker + tail;
}

// Reads by column: "54", four spaces and "Добър" give threshold 54 and the word from the seventh
// character on. A word of two characters makes the row only 8 long, and it is not accepted.
GradeRow ParseGradeRow(const QString& decoded) {
    GradeRow row;
    if (decoded.size() <= 8 || decoded.left(3) == QStringLiteral("   ")) return row;
    row.accepted = true;
    row.threshold = ToUInt8(LeadingNumber(decoded.left(2)));
    row.word = decoded.mid(6);
    return row;
}

QString RequiredConfigurationVersion() {
    return QString::fromLatin1(kDefaultConfigurationVersion);
}

DecodedConfiguration DecodeConfiguration(const QByteArray& bytes, const std::optional<QString>& testId,
                                         const QString& requiredVersion) {
    DecodedConfiguration d;
    // Cut here as well as in ReadConfiguration, because the report passes the whole file.
    const std::vector<ConfigRecord> records = ParseConfigurationFile(bytes.left(kConfigurationBytesRead));
    d.records = static_cast<int>(records.size());
    for (int i = 1; i <= d.records; ++i) {
        const ConfigRecord& record = records[static_cast<std::size_t>(i - 1)];
        if (i <= kSettingRecords) d.settings.Set(i, ToInt16(record.number));
        if (i == kIdentifierRecord || i == kVersionRecord) {
            const QString decoded = DecodeCp1251(Fn_Unshift(record.text, kTextFieldSize));
            if (i == kIdentifierRecord) {
                d.identifier = decoded;
                d.wrongTest = testId && decoded.toUpper() != testId->toUpper();
            } else {
                d.version = decoded;
                // Unlike the test id, the version is compared exactly, case included.
                d.wrongVersion = decoded != requiredVersion;
            }
        }
        if (i >= kFirstGradeRecord && i <= kLastGradeRecord) {
            const QString text = TrimTrailingSpaces(DecodeCp1251(Fn_Decrypt(record.text)));
            d.gradeRecords.push_back({i, text, ParseGradeRow(text)});
        }
    }
    // A file that ends before record 54 or 58 (copied only in part) is refused as well: a run under it
    // could not be told apart from one under the teacher's file, and its results would not be saved.
    // Without record 54 the file is not the one made ("restore the original", message 54); with 54
    // but without 58 it fails the version check (message 58). A later failing check overwrites an
    // earlier one.
    d.lacksIdentifier = !d.identifier;
    d.lacksVersion = !d.version;
    // The missing identifier is tested first: a file without record 54 also lacks 58 and would
    // otherwise be given the version message.
    d.refusal = d.lacksIdentifier                  ? msg::ConfigurationAltered
                : d.wrongVersion || d.lacksVersion ? msg::VersionMismatch
                : d.wrongTest                      ? msg::ConfigurationAltered
                                                   : 0;
    if (!records.empty()) d.lastRecord = BuildConfigurationFile({records.back()});
    return d;
}

// Results go into the run before the refusal is acted on, and the corrections come last, so the
// decoded settings that izpit-cfg reports remain those of the file.
void ReadConfiguration(Test_Nach& w, const QString& path) {
    RunRecord& run = w.run;
    run.ConfigError = 0;
    // The dereference further down relies on Greska_Kraj not returning.
    const std::optional<QByteArray> bytes = w.services.files.ReadBytes(path, kConfigurationBytesRead);
    // The presence check has just seen the file; one that cannot be read now is as good as missing.
    if (!bytes) Greska_Kraj(w, msg::ConfigurationMissing);
    const DecodedConfiguration d = DecodeConfiguration(*bytes, run.TestId, w.content.ConfigurationVersion());
    run.settings = d.settings;
    if (d.identifier) run.ConfigString(kIdentifierRecord) = *d.identifier;
    if (d.version) run.ConfigString(kVersionRecord) = *d.version;
    for (const GradeRecord& g : d.gradeRecords) {
        // Rows that are not accepted leave no gap. The count is raised before storing, so the
        // first row lands at index 1.
        if (g.row.accepted && run.grades.count < 15) {
            ++run.grades.count;
            run.grades.thresholds[run.grades.count] = g.row.threshold;
            run.grades.words[run.grades.count] = g.row.word;
        }
    }
    if (!d.lastRecord.isEmpty()) run.ConfigRecord = d.lastRecord;
    run.ConfigError = d.refusal;
    const int16_t mandatory = run.settings.Mandatory();
    // At least 5, unless the test has fewer questions than the setting asks for: 3 gives 5, 8
    // gives 8, and 12 in a test of 10 questions gives 10.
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
