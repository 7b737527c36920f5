// Small test sources for the format's tests: five questions around one question and extra lines.
#pragma once

#include "content/Payload.h"
#include "testsource/SourceContent.h"
#include "testsource/SvgPicture.h"

#include <QBuffer>
#include <QImage>
#include <map>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace izpit::testing {

// A source: `head` (lines 1 and 2 by default), "въпроси:" (line 3), question 1 from line 4 written as
// "  - " + q1, then questions 2..`questions` of three lines each (the last followed by `last`), then `tail`.
struct SourceText {
    QString head = QStringLiteral("заглавие: Тест\nкод: ABC\n");
    QString q1 = QStringLiteral("въпрос: Първи\n    отговори: [да, не]\n    верни: 1\n");
    int questions = 5;
    QString last;
    QString tail;

    QByteArray Bytes() const {
        if (questions == 0) return (head + tail).toUtf8(); // the head says everything
        QString s = head + QStringLiteral("въпроси:\n  - ") + q1;
        for (int q = 2; q <= questions; ++q) {
            s += QStringLiteral("  - въпрос: Въпрос %1\n    отговори: [да, не]\n    верни: 2\n").arg(q);
            if (q == questions) s += last;
        }
        return (s + tail).toUtf8();
    }
};

inline QByteArray PngBytes(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return buffer.data();
}

inline QByteArray JpegBytes(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return buffer.data();
}

// Pictures by name for the sources of the tests.
inline PictureLookup TestPictures() {
    static const std::map<QString, QByteArray> files{
        {QStringLiteral("a.png"), PngBytes(20, 10)},
        {QStringLiteral("b.svg"),
         QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"30\" height=\"40\"><rect width=\"30\" "
                    "height=\"40\" fill=\"red\"/><text x=\"2\" y=\"20\">1</text></svg>")},
        {QStringLiteral("empty.png"), QByteArray()},
        {QStringLiteral("broken.png"), QByteArray("this is not a picture")},
        {QStringLiteral("broken.svg"), QByteArray("<svg")},
        {QStringLiteral("huge.png"), PngBytes(8001, 2)},
        {QStringLiteral("photo.png"), JpegBytes(20, 10)},
        {QStringLiteral("photo.jpg"), JpegBytes(20, 10)},
        {QStringLiteral("big.svg"),
         QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"7000\" height=\"7000\"/>")},
    };
    return [](const QString& name) -> std::variant<QByteArray, QString> {
        const auto it = files.find(name);
        if (it == files.end()) return MissingPictureText(name);
        return it->second;
    };
}

// Pictures by name from a list of files (the example's, say).
inline PictureLookup FilePictures(const std::vector<PayloadEntry>& files) {
    return [files](const QString& name) -> std::variant<QByteArray, QString> {
        for (const PayloadEntry& f : files)
            if (f.name == name) return f.data;
        return MissingPictureText(name);
    };
}

// A source compiled as izpit-pack compiles it, SVG pictures drawn.
inline SourceBuild Compile(const QByteArray& bytes, const QString& fileName, const PictureLookup& pictures) {
    return CompileTestSource(bytes, fileName, pictures, SvgPictureRenderer());
}

inline QString FaultList(const SourceFaults& faults) {
    QStringList lines;
    for (const SourceFault& f : faults)
        lines << f.Text();
    return lines.join(u'\n');
}

} // namespace izpit::testing
