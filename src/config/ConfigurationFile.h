// The configuration file: its 48-byte records, the two descramblers and their encoders, and the reader.
#pragma once

#include <QByteArray>
#include <QString>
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

// Reads and checks the configuration file `path`; may end the program with message 1, 54, 58 or 20.
void ReadConfiguration(Test_Nach& w, const QString& path);

} // namespace izpit
