// Number conversions shared by every subsystem: leading-number reading, rounding, saturation, sign-slot form.
#pragma once

#include <QString>
#include <cstdint>

namespace izpit {

// Reads the number at the start of a text: blanks skipped, "." as decimal separator, reading stops at
// the first character that cannot continue the number; no number gives 0.
double LeadingNumber(const QString& text);

// Rounds to the nearest whole number, ties to even (2.5 -> 2, 3.5 -> 4). NaN gives 0.
double RoundHalfEven(double value);

// Rounds half to even, then saturates into the field: values beyond the range become its bound,
// NaN becomes 0. Every conversion of a number into an integer field goes through these.
int16_t ToInt16(double value);
uint8_t ToUInt8(double value);
int32_t ToInt32(double value);

// A length rounded to whole twips, integer-divided by a count (the remainder dropped); 0 for no count.
// The steps of the bars and the cells of a reveal effect are measured so.
float WholeTwipsDivided(float twips, int count);

// Sign-slot form: one space before a value that is not negative, "-" before a negative one.
QString SignSlot(qint64 value);

// Fixed-width text: padded on the right with spaces, cut when longer.
QString FixedWidth(const QString& text, int width);

} // namespace izpit
