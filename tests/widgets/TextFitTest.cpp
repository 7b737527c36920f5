// A one-line text's size: the largest half point below the design's that its room holds, found with a
// few measurements however far below the design it lies.
#include "ui/widgets/TextFit.h"

#include <QFontMetricsF>
#include <gtest/gtest.h>

#include <cmath>

namespace izpit {
namespace {

bool Holds(const QString& text, QSizeF room, const QFont& f) {
    const QFontMetricsF metrics(f);
    return metrics.horizontalAdvance(text) <= room.width() && metrics.lineSpacing() <= room.height();
}

// What the size must be, by trying every half point down from the design's.
double SizeByEveryStep(const QString& text, QSizeF room, QFont font) {
    if (Holds(text, room, font)) return font.pointSizeF();
    double points = std::floor(font.pointSizeF() * 2) / 2;
    while (points > 1) {
        points -= 0.5;
        font.setPointSizeF(points);
        if (Holds(text, room, font)) break;
    }
    return points;
}

struct FitCase {
    const char* name;
    const char* text;
    double width, height; // the room, in pixels
    double points;        // the design's size
    bool bold;
};
void PrintTo(const FitCase& c, std::ostream* os) {
    *os << c.name;
}

class TextFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(TextFit, IsTheLargestHalfPointTheRoomHolds) {
    const FitCase& c = GetParam();
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPointSizeF(c.points);
    font.setBold(c.bold);
    const QString text = QString::fromUtf8(c.text);
    const QSizeF room(c.width, c.height);
    const QFont fitted = FittedFont(text, room, font);
    EXPECT_EQ(fitted.pointSizeF(), SizeByEveryStep(text, room, font));
    // Only the size changes.
    EXPECT_EQ(fitted.family(), font.family());
    EXPECT_EQ(fitted.bold(), c.bold);
    if (fitted.pointSizeF() > 1) {
        EXPECT_TRUE(Holds(text, room, fitted));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rooms, TextFit,
    ::testing::Values(
        FitCase{"HeldAtTheDesignSize", "Оцени", 400, 60, 12, false},
        FitCase{"AFractionalDesignSizeHeld", "Оцени", 400, 60, 12.3, false},
        FitCase{"ALittleTooNarrow", "Предишен въпрос", 95, 60, 12, false},
        FitCase{"FarTooNarrow", "Допълнителна помощ за въпроса", 60, 60, 24, true},
        FitCase{"TooLow", "Ág", 1e9, 9, 12, false},
        FitCase{"TooLowAndTooNarrow", "Номер на въпроса", 70, 14, 16, false},
        FitCase{"BoldAtTwiceTheDesign", "Време на теста: 20 минути", 180, 40, 24, true},
        // Lines do not shrink quite in proportion: the size the first measurement suggests is too large.
        FitCase{"TinyAndSmallerThanItsProportion", "Предишен въпрос", 38, 6, 12, false},
        FitCase{"NothingHolds", "Оцени", 1, 1, 12, false}),
    [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

TEST(TextFitOfNothing, KeepsTheDesignSize) {
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPointSizeF(12);
    EXPECT_EQ(FittedFont(QString(), QSizeF(1, 1), font).pointSizeF(), 12);
}

} // namespace
} // namespace izpit
