// SVG pictures drawn with Qt Svg.
#include "testsource/SvgPicture.h"

#include "content/PictureDecode.h"

#include <QPainter>
#include <QSvgRenderer>

namespace izpit {

// Builds a function that turns SVG bytes into an image, or into a message naming the picture;
// validity, size limits and allocation are checked in that order before anything is painted.
SvgRenderer SvgPictureRenderer() {
    return [](const QByteArray& bytes, const QString& name) -> std::variant<QImage, QString> {
        QSvgRenderer svg(bytes);
        const QSize size = svg.defaultSize();
        if (!svg.isValid() || size.isEmpty())
            return QStringLiteral("картината „%1“ не може да се прочете като SVG").arg(name);
        if (const QString fault = PictureSizeFault(size, name); !fault.isEmpty()) return fault;
        QImage image(size, QImage::Format_RGB32);
        if (image.isNull())
            return QStringLiteral("картината „%1“ е твърде голяма, за да бъде нарисувана").arg(name);
        // A new QImage holds uninitialised pixels, so without this fill the transparent parts of
        // the SVG would show random colours.
        image.fill(Qt::white);
        QPainter painter(&image);
        svg.render(&painter);
        return image;
    };
}

} // namespace izpit
