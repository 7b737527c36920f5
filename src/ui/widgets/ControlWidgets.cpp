// The widgets the toolkit lacks.
#include "ui/widgets/ControlWidgets.h"

#include "content/ContentBundle.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace izpit {

// The two system colours are looked up in the application's palette at each call, so the same
// Color can give another QColor once that palette changes. Other values are split into their red,
// green and blue parts.
QColor ToQColor(Color c) {
    if (c == kSystemMenuBar) return QApplication::palette().color(QPalette::Window);
    if (c == kSystemButtonFace) return QApplication::palette().color(QPalette::Button);
    return QColor(RedOf(c), GreenOf(c), BlueOf(c));
}

QFont ToQFont(const FontSpec& f) {
    QFont font(f.name);
    // Qt refuses a point size of zero or less, so a font without a usable size gets 12 points.
    font.setPointSizeF(f.size > 0 ? f.size : 12);
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    return font;
}

void SetBackColour(QWidget* w, Color c, bool transparent) {
    // The flag and `transparent` are opposites, so finding them equal means the flag has to flip:
    // with both false, the fill is switched on.
    if (w->autoFillBackground() == transparent) w->setAutoFillBackground(!transparent);
    const QColor colour = ToQColor(c);
    // Setting a palette causes a change event and a repaint even for the same colour, so an
    // unchanged colour ends here.
    if (w->palette().color(w->backgroundRole()) == colour) return;
    QPalette p = w->palette();
    p.setColor(w->backgroundRole(), colour);
    w->setPalette(p);
}

QIcon ArrowIcon(bool left, int size) {
    QPixmap pixmap(size, size);
    // A new pixmap holds undefined pixels; the fill makes everything around the arrow see-through.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 20, 20));
    const double s = size;
    QPainterPath arrow;
    // A shaft and a head pointing right; mirrored for the left arrow.
    arrow.moveTo(0.1 * s, 0.4 * s);
    arrow.lineTo(0.55 * s, 0.4 * s);
    arrow.lineTo(0.55 * s, 0.2 * s);
    arrow.lineTo(0.92 * s, 0.5 * s);
    arrow.lineTo(0.55 * s, 0.8 * s);
    arrow.lineTo(0.55 * s, 0.6 * s);
    arrow.lineTo(0.1 * s, 0.6 * s);
    arrow.closeSubpath();
    // The transform maps x to s - x: at size 20 the tip moves from 18.4 to 1.6 and the shaft's end
    // from 2 to 18, still inside the pixmap.
    if (left) p.setTransform(QTransform(-1, 0, 0, 1, s, 0));
    p.drawPath(arrow);
    return QIcon(pixmap);
}

// Each channel becomes two fifths of the colour and three fifths of a grey of 160. Pure red (255,
// 0, 0) gives (198, 96, 96), black gives 96 in each channel and white 198, so contrast shrinks but
// does not vanish.
QColor Dimmed(const QColor& c) {
    const QColor grey = QColor::fromHsv(0, 0, 160);
    const auto mix = [](int a, int b) { return (a * 2 + b * 3) / 5; };
    return QColor(mix(c.red(), grey.red()), mix(c.green(), grey.green()), mix(c.blue(), grey.blue()));
}

void CommandButtonWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const bool on = isEnabled();
    // The Active group is named because a disabled widget's palette otherwise answers with its
    // Disabled colours; the model's colour is read first and dimmed here when needed.
    const QColor modelFace = palette().color(QPalette::Active, QPalette::Button);
    const QColor face = on ? modelFace : Dimmed(modelFace);
    const QColor modelText = palette().color(QPalette::Active, QPalette::ButtonText);
    const QColor ink = on ? modelText : Dimmed(modelText);
    const QRect r = rect();
    p.fillRect(r, face);
    // The edge: light above and left, dark below and right; the other way round while pressed.
    const bool down = isDown() || isChecked();
    const QColor light = face.lighter(150), dark = face.darker(200);
    p.setPen(down ? dark : light);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    // These two lines come second, so the bottom left and top right corner pixels take their
    // colour.
    p.setPen(down ? light : dark);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    const QPoint shift = down ? QPoint(1, 1) : QPoint();
    if (!icon().isNull()) {
        const QPixmap pixmap = icon().pixmap(iconSize(), on ? QIcon::Normal : QIcon::Disabled);
        const QRect place(QPoint(), iconSize());
        // Moving one centre onto the other centres the icon: on a 100 by 40 button a 32 pixel icon
        // moves by (34, 4), leaving 34 pixels free on either side. A press adds the same shift as
        // for the text.
        p.drawPixmap(place.translated(r.center() - place.center() + shift), pixmap);
    }
    if (!text().isEmpty()) {
        p.setPen(ink);
        p.setFont(font());
        p.drawText(r.translated(shift), Qt::AlignCenter | Qt::TextShowMnemonic, this->text());
    }
    if (hasFocus()) {
        p.setPen(QPen(ink, 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        // An outline drawn with a one pixel pen reaches one pixel past the rectangle's width and
        // height, so taking 4 off the right and bottom leaves the same 3 pixel margin as on the
        // left and top.
        p.drawRect(r.adjusted(3, 3, -4, -4));
    }
}

void ShapeWidget::SetShape(ShapeKind kind, Color fill, BorderStyle border) {
    // PushControl calls this at every push of the state, so an unchanged shape must not ask for a
    // repaint.
    if (kind == m_kind && fill == m_fill && border == m_border) return;
    m_kind = kind;
    m_fill = fill;
    m_border = border;
    update();
}

void ShapeWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, m_kind != ShapeKind::Rectangle);
    p.setBrush(ToQColor(m_fill));
    if (m_border == BorderStyle::None)
        p.setPen(Qt::NoPen);
    else
        p.setPen(QPen(Qt::black, 1, m_border == BorderStyle::Dot ? Qt::DotLine : Qt::SolidLine));
    // A line is drawn on the pixel centres inside the edge; a fill alone covers every pixel, so that
    // borderless blocks that meet leave no seam.
    QRectF r = m_border == BorderStyle::None ? QRectF(rect()) : QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (m_kind == ShapeKind::Circle) {
        // A circle takes the shorter side as its diameter and sits in the middle: a borderless 100
        // by 60 box gives a circle of 60 starting at x = 20. Other round kinds fill the whole box
        // as an ellipse.
        const double d = std::min(r.width(), r.height());
        r = QRectF(r.center().x() - d / 2, r.center().y() - d / 2, d, d);
    }
    if (m_kind == ShapeKind::Rectangle)
        p.drawRect(r);
    else
        p.drawEllipse(r);
}

PictureWidget::PictureWidget(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    setAutoFillBackground(true);
}

// Only the pointer is stored and paintEvent reads through it later, so the picture must outlive
// its use here. The comparison is by address too: new contents at the same address cause no
// repaint.
void PictureWidget::SetCopy(const ContentPicture* picture, QRectF sourceTwips, QPointF destTwips,
                            double pixelsPerTwip) {
    if (picture == m_picture && sourceTwips == m_source && destTwips == m_dest &&
        pixelsPerTwip == m_pixelsPerTwip)
        return;
    m_picture = picture;
    m_source = sourceTwips;
    m_dest = destTwips;
    m_pixelsPerTwip = pixelsPerTwip;
    update();
}

void PictureWidget::SetCells(const std::vector<PictureBox::Cell>& cells) {
    // The list has grown when it is longer and begins with the cells already held. The size test
    // must come first, since std::equal reads as many elements of `cells` as m_cells has.
    const bool grown =
        cells.size() > m_cells.size() &&
        std::equal(m_cells.begin(), m_cells.end(), cells.begin(), [](const auto& a, const auto& b) {
            return a.from == b.from && a.destX == b.destX && a.destY == b.destY;
        });
    if (!grown && cells.size() == m_cells.size()) return;
    // Taken before m_cells is replaced: with 3 cells held and 5 passed, only those at index 3 and
    // 4 are repainted. A list that was cut short repaints the whole box, so that the dropped cells
    // disappear.
    const std::size_t known = grown ? m_cells.size() : 0;
    m_cells = cells;
    if (!grown) {
        update();
        return;
    }
    // A reveal adds a cell a tick: only the new cells are repainted.
    for (std::size_t i = known; i < m_cells.size(); ++i) {
        const PictureBox::Cell& c = m_cells[i];
        // The rectangle is widened outwards to whole pixels, so it holds every pixel that Copy's
        // rounding to the nearest can reach. The scale is the one SetCopy stored last, which is
        // why PushControl calls SetCopy before SetCells.
        update(QRectF(c.destX * m_pixelsPerTwip, c.destY * m_pixelsPerTwip, c.width * m_pixelsPerTwip,
                      c.height * m_pixelsPerTwip)
                   .toAlignedRect());
    }
}

// An image that failed to decode is kept as well, so it is not tried again at each paint. The
// returned reference stays good while other pictures are added, until hideEvent empties the map.
const QImage& PictureWidget::Pixels(const ContentPicture& picture) {
    auto known = m_decoded.find(&picture);
    if (known == m_decoded.end()) known = m_decoded.emplace(&picture, picture.Decode()).first;
    return known->second;
}

void PictureWidget::hideEvent(QHideEvent*) {
    // Frees the decoded pixels while nothing is shown; the next paint decodes again what it needs.
    m_decoded.clear();
}

void PictureWidget::Copy(QPainter& p, const ContentPicture& from, QRectF sourceTwips, QPointF destTwips) {
    const QImage& image = Pixels(from);
    if (image.isNull()) return;
    // Stored pictures are kPictureTwipsPerPixel twips a pixel; on screen a twip is m_pixelsPerTwip pixels.
    const double imagePixelsPerTwip = 1.0 / kPictureTwipsPerPixel;
    // The copy covers whole screen pixels, its edges rounded to the nearest: pieces that meet in twips
    // (the cells of a reveal) meet on screen too, with no seam of background between them, and each
    // screen pixel takes the picture's pixel that the whole picture at that place would show there.
    const QRectF exact(destTwips.x() * m_pixelsPerTwip, destTwips.y() * m_pixelsPerTwip,
                       sourceTwips.width() * m_pixelsPerTwip, sourceTwips.height() * m_pixelsPerTwip);
    // The right and bottom of a QRect are inclusive, hence the -1. At 1/15 pixel per twip, a piece
    // from 100 to 210 twips spans 6.67 to 14 pixels and fills pixels 7 to 13; its neighbour from
    // 210 twips starts at pixel 14.
    const QRect target(
        QPoint(static_cast<int>(std::lround(exact.left())), static_cast<int>(std::lround(exact.top()))),
        QPoint(static_cast<int>(std::lround(exact.right())) - 1,
               static_cast<int>(std::lround(exact.bottom())) - 1));
    // A piece too thin to reach a whole pixel after rounding draws nothing.
    if (target.isEmpty()) return;
    const double imagePerScreen = imagePixelsPerTwip / m_pixelsPerTwip;
    // The source moves by the same fraction of a pixel that rounding moved the target, and takes
    // its size from the rounded target. Using the unrounded source would stretch or squeeze each
    // piece a little.
    const QRectF source(sourceTwips.x() * imagePixelsPerTwip +
                            (target.left() - exact.left()) * imagePerScreen,
                        sourceTwips.y() * imagePixelsPerTwip + (target.top() - exact.top()) * imagePerScreen,
                        target.width() * imagePerScreen, target.height() * imagePerScreen);
    p.drawImage(QRectF(target), image, source);
}

void PictureWidget::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter p(this);
    // Destinations count from the widget's own corner, not from inside the border, so the clip
    // keeps the pictures from painting over the frame.
    p.setClipRect(contentsRect());
    if (m_picture) Copy(p, *m_picture, m_source, m_dest);
    // Cells go over the picture in list order, a later one covering an earlier one where they
    // overlap.
    for (const PictureBox::Cell& c : m_cells)
        if (c.from)
            Copy(p, *c.from, QRectF(c.sourceX, c.sourceY, c.width, c.height), QPointF(c.destX, c.destY));
}

void PictureWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) m_pressed = true;
    event->accept();
}

void PictureWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // Qt sends the release to the widget that took the press even when the pointer has left it, so
    // the position has to be tested.
    const bool click = m_pressed && rect().contains(event->position().toPoint());
    // Cleared before onClick runs, so the handler finds no press still pending.
    m_pressed = false;
    event->accept();
    if (click && onClick) onClick();
}

void PictureWidget::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Space) {
        QFrame::keyPressEvent(event);
        return;
    }
    event->accept();
    if (onClick) onClick();
}

PictureWindowView::PictureWindowView(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("Test_GraO"));
    setAutoFillBackground(true);
}

void PictureWindowView::SetPicture(const ContentPicture* picture, double pixelsPerTwip) {
    // The picture is decoded at once and its pointer not kept. hideEvent drops the image, so this
    // must be called again before each showing, as PushState does; a null picture leaves just the
    // background.
    m_image = picture ? picture->Decode() : QImage();
    m_pixelsPerTwip = pixelsPerTwip;
    update();
}

void PictureWindowView::paintEvent(QPaintEvent*) {
    if (m_image.isNull()) return;
    QPainter p(this);
    const double scale = m_pixelsPerTwip * kPictureTwipsPerPixel;
    p.drawImage(QRectF(0, 0, m_image.width() * scale, m_image.height() * scale), m_image);
}

void PictureWindowView::keyPressEvent(QKeyEvent* event) {
    // close() goes through closeEvent, so Escape also reaches onClose and the model learns that
    // the window is gone.
    if (event->key() == Qt::Key_Escape)
        close();
    else
        QWidget::keyPressEvent(event);
}

void PictureWindowView::closeEvent(QCloseEvent* event) {
    if (onClose) onClose();
    QWidget::closeEvent(event);
}

void ClientArea::DrawPoints(const std::vector<BackgroundPoint>& points, int widthPixels) {
    // Stored before the drawing below: when RedrawWhenChanged rebuilds the picture it draws all
    // stored points, the new ones included, and they must not be drawn again. Otherwise only the
    // new ones are added to the existing picture.
    m_points.insert(m_points.end(), points.begin(), points.end());
    m_pointWidth = widthPixels;
    // The points go into one picture of the background in one pass, and that picture to the screen
    // with one paint of the background that the opaque controls leave uncovered.
    if (!RedrawWhenChanged()) DrawOnto(m_drawn, points);
    repaint(UncoveredRegion()); // on screen before the caller goes on
}

bool ClientArea::RedrawWhenChanged() {
    const QColor background = palette().color(QPalette::Window);
    // After Clear the picture is null and its size is 0 by 0, so for an area of any real size this
    // test fails and the picture is made anew.
    if (m_drawn.size() == size() && m_drawnOn == background) return false;
    // DrawOnto writes whole QRgb values into the lines, so the format must stay at 32 bits a
    // pixel.
    m_drawn = QImage(size(), QImage::Format_RGB32);
    m_drawn.fill(background);
    m_drawnOn = background;
    DrawOnto(m_drawn, m_points);
    return true;
}

void ClientArea::DrawOnto(QImage& image, const std::vector<BackgroundPoint>& points) const {
    const double pixelsPerTwip = logicalDpiX() / 1440.0;
    // A point of width n is an n × n square centred on its place, its edges rounded to whole pixels
    // as the painter rounds a filled rectangle.
    const double half = m_pointWidth / 2.0;
    const QRect bounds = image.rect();
    uchar* const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (const BackgroundPoint& point : points) {
        const double left = point.x * pixelsPerTwip - half, top = point.y * pixelsPerTwip - half;
        // At 96 dpi a point at 160 twips with width 3 has its left edge at 9.17 and its right at
        // 12.17, and fills pixels 9 to 11. The cut with the image's bounds keeps the direct writes
        // below inside its memory.
        const QRect square = QRect(QPoint(qRound(left), qRound(top)),
                                   QPoint(qRound(left + m_pointWidth) - 1, qRound(top + m_pointWidth) - 1)) &
                             bounds;
        if (square.isEmpty()) continue;
        const QRgb color = IsSystemColor(point.color)
                               ? ToQColor(point.color).rgb()
                               : qRgb(RedOf(point.color), GreenOf(point.color), BlueOf(point.color));
        QRgb* line = reinterpret_cast<QRgb*>(bits + square.top() * stride) + square.left();
        // The stride is in bytes and `line` counts pixels, hence the division.
        for (int y = 0; y < square.height(); ++y, line += stride / sizeof(QRgb))
            std::fill_n(line, square.width(), color);
    }
}

QRegion ClientArea::UncoveredRegion() const {
    QRegion region(rect());
    // A control that fills its background with an opaque colour hides the points under it wholly.
    const auto cover = [&](const auto& self, const QWidget* parent, const QRect& clip) -> void {
        for (QObject* child : parent->children()) {
            auto* w = qobject_cast<QWidget*>(child);
            if (!w || w->isWindow() || !w->isVisible()) continue;
            // A child cannot paint outside its parent, so its area is cut to the parent's at each
            // level, in the client area's coordinates. One that is not opaque is searched further,
            // since an opaque child inside it still hides the background.
            const QRect area = QRect(w->mapTo(this, QPoint(0, 0)), w->size()) & clip;
            if (w->autoFillBackground() && w->mask().isEmpty() &&
                w->palette().brush(w->backgroundRole()).isOpaque())
                region -= area;
            else
                self(self, w, area);
        }
    };
    cover(cover, this, rect());
    return region;
}

void ClientArea::Clear() {
    m_points.clear();
    m_drawn = QImage();
    repaint(UncoveredRegion());
}

void ClientArea::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    // Without points a plain fill is enough, and no picture of the whole area has to be kept.
    if (m_points.empty()) {
        p.fillRect(event->rect(), palette().color(QPalette::Window));
        return;
    }
    // The size or background colour may have changed since the last drawing; the copy below needs
    // a picture that matches the widget, as it uses one rectangle for both source and target.
    RedrawWhenChanged();
    p.drawImage(event->rect(), m_drawn, event->rect());
}

void ClientArea::mousePressEvent(QMouseEvent* event) {
    if (onPress) onPress(event);
    event->accept();
}

void ClientArea::resizeEvent(QResizeEvent*) {
    // The picture of the points is not remade here: the next paint or DrawPoints notices the new
    // size.
    if (onResize) onResize();
}

} // namespace izpit
