// The program's style copies a scroll bar it has drawn before from a picture of that drawing: the copy
// looks exactly as the toolkit's own drawing, for each look, also where two looks differ only in colour.
#include "ui/widgets/WindowStyle.h"

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <gtest/gtest.h>

#include <memory>

namespace izpit {
namespace {

struct BarCase {
    const char* name;
    Qt::Orientation orientation;
    QSize size;
    int maximum; // 0: nothing to scroll
    int value;
    bool enabled;
    QColor button; // the palette's button colour; invalid: the application's
};

void PrintTo(const BarCase& c, std::ostream* os) {
    *os << c.name;
}

class ScrollBarLook : public ::testing::TestWithParam<BarCase> {};

void Prepare(QScrollBar& bar, const BarCase& c) {
    bar.setOrientation(c.orientation);
    bar.setRange(0, c.maximum);
    bar.setPageStep(10);
    bar.setValue(c.value);
    bar.setEnabled(c.enabled);
    if (c.button.isValid()) {
        QPalette p = bar.palette();
        p.setColor(QPalette::Button, c.button);
        bar.setPalette(p);
    }
    bar.resize(c.size);
}

TEST_P(ScrollBarLook, IsTheToolkitsOwnDrawing) {
    const BarCase& c = GetParam();
    ASSERT_TRUE(QApplication::style()->inherits("QProxyStyle")) << "the program's style is not in use";
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    // Bars of the same size are drawn first, one with nothing to scroll and one in the usual colours: a
    // look that the picture's key left out would be copied from one of them.
    for (const BarCase& before : {BarCase{"", c.orientation, c.size, 0, 0, true, {}},
                                  BarCase{"", c.orientation, c.size, c.maximum, c.value, c.enabled, {}}}) {
        QScrollBar bar;
        Prepare(bar, before);
        bar.grab();
    }
    QScrollBar drawn, copied;
    drawn.setStyle(fusion.get());
    Prepare(drawn, c);
    Prepare(copied, c);
    const QImage expected = drawn.grab().toImage();
    const QImage first = copied.grab().toImage(), again = copied.grab().toImage();
    EXPECT_TRUE(first == expected) << "drawn into the picture";
    EXPECT_TRUE(again == expected) << "copied from the picture";
}

INSTANTIATE_TEST_SUITE_P(
    Looks, ScrollBarLook,
    ::testing::Values(BarCase{"NothingToScroll", Qt::Vertical, {18, 158}, 0, 0, true, {}},
                      BarCase{"Scrolled", Qt::Vertical, {18, 158}, 40, 25, true, {}},
                      BarCase{
                          "ScrolledOtherColour", Qt::Vertical, {18, 158}, 40, 25, true, QColor(200, 40, 40)},
                      BarCase{"Disabled", Qt::Vertical, {18, 158}, 40, 25, false, {}},
                      BarCase{"Horizontal", Qt::Horizontal, {385, 18}, 1405, 700, true, {}}),
    [](const ::testing::TestParamInfo<BarCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace izpit
