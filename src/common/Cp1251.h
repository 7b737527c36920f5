// The windows-1251 code page at the file edge: configuration text fields, marker and results files.
#pragma once

#include <QByteArray>
#include <QString>

namespace izpit {

// Decodes windows-1251 bytes. Every byte maps to one character; the one byte the code page leaves
// undefined (0x98) maps to U+0098 so that decoding never loses a byte.
QString DecodeCp1251(const QByteArray& bytes);

// Encodes to windows-1251; a character the code page cannot hold becomes "?".
QByteArray EncodeCp1251(const QString& text);

} // namespace izpit
