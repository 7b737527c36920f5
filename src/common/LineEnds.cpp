// Line ends as teachers' editors write them.
#include "common/LineEnds.h"

namespace izpit {
namespace {

template <typename Text> Text Normalised(const Text& text) {
    if (!text.contains('\r')) return text;
    Text out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            out += text[i];
            continue;
        }
        out += '\n';
        if (i + 1 < text.size() && text[i + 1] == '\n') ++i; // CR LF is one line end
    }
    return out;
}

} // namespace

QByteArray WithLfLineEnds(const QByteArray& bytes) {
    return Normalised(bytes);
}

QString WithLfLineEnds(const QString& text) {
    return Normalised(text);
}

QStringList SplitLines(const QString& text) {
    return WithLfLineEnds(text).split(u'\n');
}

} // namespace izpit
