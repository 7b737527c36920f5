// Number conversions shared by every subsystem.
#include "common/Numbers.h"

#include <cmath>
#include <limits>

namespace izpit {

// Copies the characters that can belong to the number into `digits` and converts them at the end:
// "  12.5abc" gives 12.5, "-.5" gives -0.5, and "3e+x" gives 3. isDigit also accepts digits of
// other scripts, so the limit of 128 keeps to ASCII.
double LeadingNumber(const QString& text) {
    int i = 0;
    const int n = text.size();
    while (i < n && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    QString digits;
    if (i < n && (text[i] == u'-' || text[i] == u'+')) digits += text[i++];
    bool any = false;
    while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
        digits += text[i++];
        any = true;
    }
    if (i < n && text[i] == u'.') {
        digits += text[i++];
        while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
            digits += text[i++];
            any = true;
        }
    }
    // A lone sign or point has been collected by now but is no number.
    if (!any) return 0.0;
    // An exponent continues the number only when at least one digit follows it.
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        int j = i + 1;
        QString exponent = QStringLiteral("e");
        if (j < n && (text[j] == u'-' || text[j] == u'+')) exponent += text[j++];
        bool expDigits = false;
        while (j < n && text[j].isDigit() && text[j].unicode() < 128) {
            exponent += text[j++];
            expDigits = true;
        }
        if (expDigits) digits += exponent;
    }
    bool ok = false;
    const double value = digits.toDouble(&ok);
    // A value too large for a double, such as "1e999", also ends as 0, so callers never receive an
    // infinity.
    return ok && std::isfinite(value) ? value : 0.0;
}

double RoundHalfEven(double value) {
    if (std::isnan(value)) return 0.0;
    if (std::isinf(value)) return value;
    return std::nearbyint(value); // the default rounding mode is round-half-to-even
}

namespace {
// The bounds are compared as doubles before the cast, because casting a double outside the range
// of T is undefined. For int16_t 40000 gives 32767, and an infinity gives the bound on its side.
template <typename T> T Saturate(double value) {
    if (std::isnan(value)) return 0;
    const double r = RoundHalfEven(value);
    if (r <= static_cast<double>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
    if (r >= static_cast<double>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
    return static_cast<T>(r);
}
} // namespace

int16_t ToInt16(double value) {
    return Saturate<int16_t>(value);
}
uint8_t ToUInt8(double value) {
    return Saturate<uint8_t>(value);
}
int32_t ToInt32(double value) {
    return Saturate<int32_t>(value);
}

// Rounding comes before the division: 99.6 twips over 3 becomes 100 / 3 = 33.
float WholeTwipsDivided(float twips, int count) {
    if (count <= 0) return 0;
    return static_cast<float>(ToInt32(twips) / count);
}

QString SignSlot(qint64 value) {
    return value < 0 ? QString::number(value) : QStringLiteral(" ") + QString::number(value);
}

QString FixedWidth(const QString& text, int width) {
    return text.size() >= width ? text.left(width) : text + QString(width - text.size(), u' ');
}

} // namespace izpit
