// The size a one-line text is shown at.
#include "ui/widgets/TextFit.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

namespace izpit {

QFont FittedFont(const QString& text, QSizeF room, QFont font) {
    if (text.isEmpty()) return font;
    const double design = font.pointSizeF();
    // Measuring at a size loads a font engine for it, and each engine costs the system's font
    // configuration a match: the size is estimated from one measurement and then corrected, instead of
    // measuring every half point on the way down.
    double widthThere = 0, lineThere = 0;
    const auto fits = [&](double points) {
        QFont f = font;
        f.setPointSizeF(points);
        const QFontMetricsF metrics(f);
        widthThere = metrics.horizontalAdvance(text);
        lineThere = metrics.lineSpacing();
        return widthThere <= room.width() && lineThere <= room.height();
    };
    if (fits(design)) return font;
    const double largest = std::floor(design * 2) / 2 - 0.5; // the sizes tried: below the design's
    if (largest <= 1) {
        font.setPointSizeF(1);
        return font;
    }
    // Width and line height grow about in proportion to the size.
    const double scale = std::min(widthThere > 0 ? room.width() / widthThere : 1.0,
                                  lineThere > 0 ? room.height() / lineThere : 1.0);
    double points = std::clamp(std::floor(design * std::max(scale, 0.0) * 2) / 2, 1.0, largest);
    if (fits(points)) {
        while (points + 0.5 <= largest && fits(points + 0.5))
            points += 0.5;
    } else {
        while (points > 1 && !fits(points - 0.5))
            points -= 0.5;
        points = std::max(1.0, points - 0.5);
    }
    font.setPointSizeF(points);
    return font;
}

} // namespace izpit
