// The widgets the toolkit lacks: shapes, the picture viewer, the client area and the twips scale (the
// multi-line text box is widgets/PlainTextBox.h, shared with the teacher's window).
#pragma once

#include "model/Controls.h"
#include "platform/Services.h"

#include <QFrame>
#include <QIcon>
#include <QImage>
#include <QPushButton>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <map>
#include <vector>

namespace izpit {

struct ContentPicture;

QColor ToQColor(Color c); // system colours become the desktop's current ones
QIcon ArrowIcon(bool left, int size);
QFont ToQFont(const FontSpec& f);
// Gives a widget a back colour in the role its style fills the background from (buttons, option
// buttons and check boxes fill from Button, labels and frames from Window); transparent: no fill.
void SetBackColour(QWidget* w, Color c, bool transparent = false);

// Twips and pixels of one widget's screen: 1440 twips per logical inch.
class TwipScale {
  public:
    explicit TwipScale(double logicalDpi = 96) : m_pixelsPerTwip(logicalDpi / 1440.0) {}
    int Pixels(float twips) const { return static_cast<int>(std::lround(twips * m_pixelsPerTwip)); }
    float Twips(int pixels) const { return static_cast<float>(pixels / m_pixelsPerTwip); }
    double PixelsPerTwip() const { return m_pixelsPerTwip; }
    // A place in pixels with each edge rounded on its own: places that meet in twips meet in pixels,
    // with no seam and no overlap between them. At least one pixel wide and high.
    QRect Place(float left, float top, float width, float height) const {
        const int x = Pixels(left), y = Pixels(top);
        return QRect(x, y, std::max(1, Pixels(left + width) - x), std::max(1, Pixels(top + height) - y));
    }

  private:
    double m_pixelsPerTwip;
};

// A colour as a disabled control shows it: its hue kept, paler and greyer, so that it reads as not
// clickable at a glance.
QColor Dimmed(const QColor& c);

// A command button in the graphical style: its face exactly the model's colour with a raised edge,
// sunken while pressed; dimmed face and text while disabled; a dotted focus frame in the text colour.
class CommandButtonWidget : public QPushButton {
  public:
    explicit CommandButtonWidget(QWidget* parent) : QPushButton(parent) {}

  protected:
    void paintEvent(QPaintEvent*) override;
};

class ShapeWidget : public QWidget {
  public:
    explicit ShapeWidget(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void SetShape(ShapeKind kind, Color fill, BorderStyle border);

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    ShapeKind m_kind = ShapeKind::Rectangle;
    Color m_fill = 0;
    BorderStyle m_border = BorderStyle::Solid;
};

// The picture box: its background colour, a sunken border and a 1:1 copy of part of a picture.
class PictureWidget : public QFrame {
  public:
    explicit PictureWidget(QWidget* parent);
    void SetCopy(const ContentPicture* picture, QRectF sourceTwips, QPointF destTwips, double pixelsPerTwip);
    void SetCells(const std::vector<PictureBox::Cell>& cells);
    std::function<void()> onClick;

  protected:
    void paintEvent(QPaintEvent*) override;
    // A click is a left press and its release inside the viewer.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // Enter or Space on the focused viewer is its click.
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent*) override;

  private:
    void Copy(QPainter& p, const ContentPicture& from, QRectF sourceTwips, QPointF destTwips);
    // The pixels of a picture this box shows (its picture, the pictures of its cells), decoded when first
    // painted and kept while the box is shown.
    const QImage& Pixels(const ContentPicture& picture);

    const ContentPicture* m_picture = nullptr;
    std::map<const ContentPicture*, QImage> m_decoded;
    std::vector<PictureBox::Cell> m_cells;
    QRectF m_source;
    QPointF m_dest;
    double m_pixelsPerTwip = 1.0 / 15;
    bool m_pressed = false;
};

// The full-size picture window: the whole picture at its natural size on the window's background.
class PictureWindowView : public QWidget {
  public:
    explicit PictureWindowView(QWidget* parent);
    void SetPicture(const ContentPicture* picture, double pixelsPerTwip);
    std::function<void()> onClose;

  protected:
    void paintEvent(QPaintEvent*) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override; // Escape closes the window
    void hideEvent(QHideEvent*) override { m_image = QImage(); }

  private:
    QImage m_image; // decoded when the window is given its picture, kept while it shows it
    double m_pixelsPerTwip = 1.0 / 15;
};

// The client area: the window's background, points drawn on it, and presses that reach no control.
class ClientArea : public QWidget, public BackgroundCanvas {
  public:
    // It paints all of its background itself, so nothing under it needs painting first.
    explicit ClientArea(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }
    void DrawPoints(const std::vector<BackgroundPoint>& points, int widthPixels) override;
    void Clear() override;
    std::function<void(QMouseEvent*)> onPress;
    std::function<void()> onResize;
    const std::vector<BackgroundPoint>& Points() const { return m_points; }

  protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent*) override;

  private:
    void DrawOnto(QImage& image, const std::vector<BackgroundPoint>& points) const;
    // Makes the picture of the points anew for a new size or background colour; true when it did.
    bool RedrawWhenChanged();
    // The part of the client area where the background shows: points under opaque controls are hidden.
    QRegion UncoveredRegion() const;

    std::vector<BackgroundPoint> m_points;
    QImage m_drawn;   // the background with the points drawn so far, the client area's size
    QColor m_drawnOn; // the background colour of m_drawn
    int m_pointWidth = 1;
};

// The canvas service of the program: forwards to the client area once the window exists.
class WindowCanvas : public BackgroundCanvas {
  public:
    void SetTarget(BackgroundCanvas* target) { m_target = target; }
    void DrawPoints(const std::vector<BackgroundPoint>& points, int widthPixels) override {
        if (m_target) m_target->DrawPoints(points, widthPixels);
    }
    void Clear() override {
        if (m_target) m_target->Clear();
    }

  private:
    BackgroundCanvas* m_target = nullptr;
};

} // namespace izpit
