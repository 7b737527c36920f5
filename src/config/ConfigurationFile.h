// The configuration file: its 48-byte records, the two descramblers and their encoders, and the reader.
#pragma once

#include "model/Settings.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

#include "config/RecordLayout.h"

namespace izpit {

class Test_Nach;

inline constexpr int kTextFieldOffset = 12;
inline constexpr int kTextFieldSize = 36;
inline constexpr int kIdentifierRecord = 54;
inline constexpr int kVersionRecord = 58;
inline constexpr int kFirstGradeRecord = 71;
inline constexpr int kLastGradeRecord = 83;
inline constexpr int kSettingRecords = 70;
// Records after the last grade row are never read: the reader reads at most this many bytes.
inline constexpr qint64 kConfigurationBytesRead = qint64{kLastGradeRecord} * kRecordSize;

// One record as the file holds it: the number and the 36 bytes of the text field (8-bit codes).
struct ConfigRecord {
    double number = 0;
    QByteArray text = QByteArray(kTextFieldSize, ' ');
};

// Splits a file into its records; a partial record at the end is not a record.
std::vector<ConfigRecord> ParseConfigurationFile(const QByteArray& bytes);
QByteArray BuildConfigurationFile(const std::vector<ConfigRecord>& records);

// Decoders work on the 8-bit codes of a text field. A position-shift length outside 0..n decodes to
// the empty text, so that the identifier or version check refuses such a field.
QByteArray Fn_Unshift(const QByteArray& text, int n);
QByteArray Fn_Decrypt(const QByteArray& Tekst_za_dekodirane);
QString TrimTrailingSpaces(const QString& text);

// Encoders for whatever prepares configuration files. They return nothing (an empty array) when the
// text does not fit the field: at most 34 characters for the position-shift form, 35 for the XOR form.
QByteArray EncodeShiftField(const QByteArray& plain);
QByteArray EncodeXorField(const QByteArray& plain);

// A decoded grade-scale text: a row when it is longer than 8 characters and does not begin with three spaces.
struct GradeRow {
    bool accepted = false;
    uint8_t threshold = 0;
    QString word;
};
GradeRow ParseGradeRow(const QString& decoded);

// One grade record (71..83) as read: its decoded text without trailing spaces, and the row it gives.
struct GradeRecord {
    int record = 0;
    QString text;
    GradeRow row;
};

// Everything the program takes from a configuration file, decided in one place: the reader and the
// report of izpit-cfg both stand on it. Only records up to the last grade row count.
struct DecodedConfiguration {
    int records = 0;                       // whole records in the bytes, at most the last grade row
    Settings settings;                     // records 1..70 rounded, before the start-up corrections
    std::optional<QString> identifier;     // record 54 decoded, when the file has it
    std::optional<QString> version;        // record 58 decoded, when the file has it
    std::vector<GradeRecord> gradeRecords; // the records 71..83 the file has, in order
    bool wrongTest = false;                // record 54 names another test (message 54)
    bool wrongVersion = false;             // record 58 names another program version (message 58)
    bool lacksIdentifier = false;          // the file ends before record 54 (message 54)
    bool lacksVersion = false;             // the file ends before record 58 (message 58 when 54 is there)
    uint8_t refusal = 0;   // the message the program ends with (58 over 54, 54 without record 54); 0: accepts
    QByteArray lastRecord; // the last record read, rebuilt with its reserved bytes zero
};

// The version that record 58 must name exactly for a test that names none of its own ("1.36"); a test's
// own is ContentBundle::ConfigurationVersion().
QString RequiredConfigurationVersion();

// Decodes the bytes of a configuration file. `testId` is compared with record 54 regardless of case;
// without one the identifier is not checked. Pure: no file, no window.
DecodedConfiguration DecodeConfiguration(const QByteArray& bytes, const std::optional<QString>& testId,
                                         const QString& requiredVersion = RequiredConfigurationVersion());

// Reads and checks the configuration file `path`; may end the program with message 1, 54, 58 or 20.
void ReadConfiguration(Test_Nach& w, const QString& path);

} // namespace izpit
