// Pictures from outside files.
#include "content/PictureDecode.h"

namespace izpit {

// Tells a picture's format from its leading bytes and, separately, from its name's ending, and
// decodes a picture only when the two agree on PNG or JPEG. DecodeCheckedPicture runs the whole
// path: file length, format, size in pixels, then the decode. It returns either the image or the
// first refusal as a text for the teacher. PictureReader ties the Qt reader to a buffer of its own
// and fixes the format before anything is read.
PictureFormat FormatOfBytes(const QByteArray& bytes) {
    if (bytes.startsWith("\x89PNG\r\n\x1a\n")) return PictureFormat::Png;
    if (bytes.startsWith("\xFF\xD8\xFF")) return PictureFormat::Jpeg;
    QByteArrayView text(bytes);
    // A UTF-8 byte order mark is not whitespace, so trimmed() would leave it standing in front of
    // the "<".
    if (text.startsWith("\xEF\xBB\xBF")) text = text.sliced(3);
    text = text.trimmed();
    if (text.startsWith('<')) return PictureFormat::Svg;
    return PictureFormat::Other;
}

PictureFormat FormatOfName(const QString& name) {
    const QString lower = name.toLower();
    if (lower.endsWith(u".png")) return PictureFormat::Png;
    if (lower.endsWith(u".jpg") || lower.endsWith(u".jpeg")) return PictureFormat::Jpeg;
    if (lower.endsWith(u".svg")) return PictureFormat::Svg;
    return PictureFormat::Other;
}

QString FormatName(PictureFormat format) {
    switch (format) {
    case PictureFormat::Png:
        return QStringLiteral("PNG");
    case PictureFormat::Jpeg:
        return QStringLiteral("JPEG");
    case PictureFormat::Svg:
        return QStringLiteral("SVG");
    case PictureFormat::Other:
        break;
    }
    return QStringLiteral("непознат вид");
}

PictureReader::PictureReader(const QByteArray& bytes) {
    // The bytes go in before setDevice, because the reader opens the buffer and an open QBuffer
    // ignores setData.
    m_buffer.setData(bytes);
    m_reader.setDevice(&m_buffer);
    const PictureFormat format = FormatOfBytes(bytes);
    // For other bytes the reader keeps its automatic detection switched on.
    if (format != PictureFormat::Png && format != PictureFormat::Jpeg) return;
    m_reader.setFormat(format == PictureFormat::Png ? "png" : "jpeg");
    m_reader.setAutoDetectImageFormat(false);
}

// An invalid size of -1 x -1 passes both tests and gives no fault, so the caller must check
// isValid() itself.
QString PictureSizeFault(QSize size, const QString& name) {
    using namespace picturelimits;
    if (size.width() > kMaxSide || size.height() > kMaxSide)
        return QStringLiteral("картината „%1“ е твърде голяма: %2 x %3 точки, а може най-много %4 x %4")
            .arg(name)
            .arg(size.width())
            .arg(size.height())
            .arg(kMaxSide);
    // 5000 x 6000 is 30,000,000 and passes the limit of 33,554,432; 8000 x 8000 keeps the side
    // limit but is refused here, as 64 million against 32.
    if (qint64(size.width()) * size.height() > kMaxPixels)
        return QStringLiteral("картината „%1“ е твърде голяма: %2 x %3 точки са %4 милиона точки, а може "
                              "най-много %5 милиона (например 5000 x 6000)")
            .arg(name)
            .arg(size.width())
            .arg(size.height())
            .arg(qint64(size.width()) * size.height() / 1000000)
            .arg(kMaxPixels / (1024 * 1024));
    return QString();
}

std::variant<QImage, QString> DecodeCheckedPicture(const QByteArray& bytes, const QString& name) {
    using namespace picturelimits;
    if (bytes.isEmpty()) return QStringLiteral("картината „%1“ е празен файл").arg(name);
    if (bytes.size() > kMaxBytes)
        return QStringLiteral("картината „%1“ е твърде голяма: повече от %2 MB")
            .arg(name)
            .arg(kMaxBytes / (1024 * 1024));
    const PictureFormat real = FormatOfBytes(bytes);
    const PictureFormat named = FormatOfName(name);
    // The name only picks the word in this refusal: JPEG for a .jpg name, PNG for all others, .svg
    // included.
    if (real == PictureFormat::Other || real == PictureFormat::Svg)
        return QStringLiteral(
                   "картината „%1“ не може да се прочете като %2: файлът не е картина PNG или JPEG")
            .arg(name, FormatName(named == PictureFormat::Jpeg ? named : PictureFormat::Png));
    if (real != named)
        return QStringLiteral("картината „%1“ всъщност е %2, а името ѝ е на %3; преименувайте файла така, "
                              "че да завършва на %4")
            .arg(name, FormatName(real), FormatName(named),
                 real == PictureFormat::Png ? QStringLiteral(".png") : QStringLiteral(".jpg"));
    PictureReader reader(bytes);
    const QSize size = reader->size();
    if (!size.isValid())
        return QStringLiteral("картината „%1“ не може да се прочете като %2").arg(name, FormatName(real));
    // The size is judged before read(), so an oversized picture is refused without being decoded.
    if (const QString fault = PictureSizeFault(size, name); !fault.isEmpty()) return fault;
    const QImage image = reader->read();
    // isValid() accepts a side of 0, and a readable header may precede broken data; both end here.
    if (image.isNull() || image.width() < 1 || image.height() < 1)
        return QStringLiteral("картината „%1“ не може да се прочете като %2: файлът е повреден")
            .arg(name, FormatName(real));
    return image;
}

} // namespace izpit
