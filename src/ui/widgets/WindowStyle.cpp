// A scroll bar that is drawn as it was drawn before is copied from a picture of that drawing. The
// window repaints its boxes whole, scroll bars included, whenever the picture viewer moves them, and the
// toolkit's painter hands every tall fill of a scroll bar to its thread pool: drawing such a bar costs
// far more than copying it.
#include "ui/widgets/WindowStyle.h"

#include "content/PictureDecode.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionSlider>

namespace izpit {
namespace {

// Everything the look of a scroll bar depends on.
QString LookOf(const QStyleOptionSlider& bar, qreal pixelRatio) {
    return QStringLiteral("izpit-scroll-bar %1x%2 %3 %4 %5 %6 %7 %8 %9 %10 %11 %12 %13 %14 %15 %16")
        .arg(bar.rect.width())
        .arg(bar.rect.height())
        .arg(static_cast<int>(bar.state))
        .arg(static_cast<int>(bar.subControls))
        .arg(static_cast<int>(bar.activeSubControls))
        .arg(static_cast<int>(bar.orientation))
        .arg(bar.minimum)
        .arg(bar.maximum)
        .arg(bar.sliderPosition)
        .arg(bar.sliderValue)
        .arg(bar.singleStep)
        .arg(bar.pageStep)
        .arg(bar.upsideDown ? 1 : 0)
        .arg(static_cast<int>(bar.direction))
        .arg(bar.palette.cacheKey())
        .arg(pixelRatio);
}

// A picture that covers all of its rectangle is kept without its alpha channel: copying it is then a
// plain copy of memory, not a blend.
QPixmap Opaque(const QPixmap& picture) {
    const QImage image = picture.toImage();
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(line[x]) != 255) return picture;
    }
    QPixmap opaque = QPixmap::fromImage(image.convertToFormat(QImage::Format_RGB32));
    opaque.setDevicePixelRatio(picture.devicePixelRatio());
    return opaque;
}

class WindowStyle : public QProxyStyle {
  public:
    explicit WindowStyle(QStyle* base) : QProxyStyle(base) {}

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override {
        const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
        if (control != CC_ScrollBar || !bar || bar->rect.isEmpty() || !painter->device()) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        const qreal ratio = painter->device()->devicePixelRatio();
        const QString look = LookOf(*bar, ratio);
        QPixmap drawn;
        if (!QPixmapCache::find(look, &drawn)) {
            drawn = QPixmap(bar->rect.size() * ratio);
            drawn.setDevicePixelRatio(ratio);
            drawn.fill(Qt::transparent);
            QStyleOptionSlider atOrigin = *bar;
            atOrigin.rect.moveTo(0, 0);
            QPainter onPicture(&drawn);
            QProxyStyle::drawComplexControl(control, &atOrigin, &onPicture, widget);
            onPicture.end();
            drawn = Opaque(drawn);
            QPixmapCache::insert(look, drawn);
        }
        painter->drawPixmap(bar->rect.topLeft(), drawn);
    }

    // The menu bar asks for its extension button's icon as it is made: the toolkit's own pictures,
    // read as PNG.
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                       const QWidget* widget) const override {
        const bool rtl = option ? option->direction == Qt::RightToLeft : QGuiApplication::isRightToLeft();
        const auto pictures = [](const char* name, std::initializer_list<int> sizes) {
            QStringList files;
            for (const int size : sizes)
                files << QStringLiteral(":/qt-project.org/styles/commonstyle/images/%1-%2.png")
                             .arg(QLatin1String(name))
                             .arg(size);
            return IconOfPictures(files);
        };
        if (icon == SP_ToolBarHorizontalExtensionButton && !rtl)
            return pictures("toolbar-ext-h", {8, 16, 32});
        if (icon == SP_ToolBarVerticalExtensionButton) return pictures("toolbar-ext-v", {5, 10, 20});
        return QProxyStyle::standardIcon(icon, option, widget);
    }
};

} // namespace

QIcon IconOfPictures(const QStringList& files) {
    QIcon icon;
    for (const QString& name : files) {
        QFile file(name);
        const QImage picture =
            file.open(QIODevice::ReadOnly) ? PictureReader(file.readAll())->read() : QImage();
        if (!picture.isNull()) icon.addPixmap(QPixmap::fromImage(picture));
    }
    return icon;
}

void UseWindowStyle() {
    QApplication::setStyle(new WindowStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
}

} // namespace izpit
