// The reveal effect as the pupil sees it: the viewer's pixels, cell by cell, in the table's order.
#include "widgets/ViewFixture.h"

#include <QPainter>
#include <QPushButton>

namespace izpit {
namespace {

class RevealPixels : public test::ViewTest {
  protected:
    // Content question 2 has an explanation picture; "Обясни" after answering starts its effect.
    void SetUp() override {
        Start(QStringLiteral("setting.5 = 1\nsetting.18 = 1\nsetting.31 = 2\n"));
        h.Register();
        view->PushState();
        ASSERT_EQ(h.window->run.Counter(Current), 2);
        h.AnswerCorrectly();
        view->PushState();
        QTest::mouseClick(W("cmdTest_2"), Qt::LeftButton);
        ASSERT_TRUE(h.window->Timer2.enabled);
        picture = h.content.Picture(PictureStore::Test_GraO, 2);
        ASSERT_NE(picture, nullptr);
    }
    // The step at which cell i appears, from the effect table in use.
    int StepOf(int cell) const {
        return h.content.Row(tables::Rev_Graf, h.window->run.CurrentEffect, cell).toInt();
    }
    // Cell i of the grid on the viewer, in the viewer's pixels.
    QRect CellOnViewer(int cell) const {
        const Test_Nach& w = *h.window;
        const double s = Scale().PixelsPerTwip();
        const int cw = static_cast<int>(std::min(w.Picture_T.width, picture->width)) / 10;
        const int ch = static_cast<int>(std::min(w.Picture_T.height, picture->height)) / 10;
        return QRectF((w.VScroll_T.width + cw * (cell % 10)) * s, (w.HScroll_T.height + ch * (cell / 10)) * s,
                      cw * s, ch * s)
            .toAlignedRect()
            .adjusted(1, 1, -1, -1) // inner pixels only: no rounding at the edges
            .intersected(
                view->WidgetOf(QStringLiteral("Picture_T"))->contentsRect()); // the border cuts the rest
    }
    // The same cell in the stored picture's pixels (the viewer shows it 1:1 at 96 dpi).
    QRect CellInPicture(int cell) const {
        const QRect onViewer = CellOnViewer(cell);
        const double s = Scale().PixelsPerTwip();
        return onViewer.translated(-static_cast<int>(h.window->VScroll_T.width * s),
                                   -static_cast<int>(h.window->HScroll_T.height * s));
    }
    static bool AllOf(const QImage& image, const QRect& r, const QColor& c) {
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (image.pixelColor(x, y) != c) return false;
        return true;
    }
    // The region of `a` equals that of `b`, allowing the copy to sit up to one pixel off (the cells
    // start at fractions of a pixel).
    static bool Same(const QImage& a, const QRect& ra, const QImage& b, const QRect& rb) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const QRect shifted = rb.translated(dx, dy);
                if (!b.rect().contains(shifted)) continue;
                if (a.copy(ra) == b.copy(shifted)) return true;
            }
        return false;
    }
    // The moments side by side, for looking at.
    static void SaveStrip(const std::vector<QImage>& moments, const QString& path) {
        const QSize one = moments.front().size();
        QImage strip(static_cast<int>(moments.size()) * (one.width() + 8) - 8, one.height(),
                     QImage::Format_RGB32);
        strip.fill(Qt::white);
        QPainter p(&strip);
        for (std::size_t i = 0; i < moments.size(); ++i)
            p.drawImage(static_cast<int>(i) * (one.width() + 8), 0, moments[i]);
        p.end();
        strip.save(path);
    }
    void Tick() {
        h.window->Timer2_Timer();
        view->PushState();
    }

    const ContentPicture* picture = nullptr;
};

TEST_F(RevealPixels, TheViewerStartsEmptyAndGainsOneCellATickAtItsPlace) {
    ASSERT_EQ(Scale().PixelsPerTwip(), 1.0 / 15); // the stored pictures are 96 dpi as the screen
    QWidget* viewer = W("Picture_T");
    ASSERT_TRUE(viewer->isVisible());
    const QColor background = ToQColor(h.window->Picture_T.backColor);
    const QImage source = picture->Decode().convertToFormat(QImage::Format_RGB32);
    // No cell of the picture is the viewer's background all over, so a drawn cell always shows.
    // Cells beyond the viewer's border are cut off; most of the grid shows.
    int visible = 0;
    for (int cell = 0; cell < 100; ++cell) {
        if (CellOnViewer(cell).isEmpty()) continue;
        ++visible;
        ASSERT_FALSE(AllOf(source, CellInPicture(cell), background)) << cell;
    }
    ASSERT_GE(visible, 81);

    std::vector<QImage> moments;
    int step = 0;
    for (int checkpoint : {0, 1, 2, 3, 10, 37, 50, 99}) {
        while (step < checkpoint) {
            Tick();
            ++step;
        }
        const QImage shown = viewer->grab().toImage().convertToFormat(QImage::Format_RGB32);
        moments.push_back(shown);
        int drawn = 0;
        for (int cell = 0; cell < 100; ++cell) {
            const bool due = StepOf(cell) <= step;
            if (due) {
                EXPECT_TRUE(Same(shown, CellOnViewer(cell), source, CellInPicture(cell)))
                    << "cell " << cell << " after " << step << " ticks";
                ++drawn;
            } else {
                EXPECT_TRUE(AllOf(shown, CellOnViewer(cell), background))
                    << "cell " << cell << " after " << step << " ticks";
            }
        }
        EXPECT_EQ(drawn, step);
    }
    // Step 100 ends the effect: the whole picture at the bars' positions, enabled again.
    Tick();
    EXPECT_FALSE(h.window->Timer2.enabled);
    EXPECT_TRUE(viewer->isEnabled());
    const QImage whole = viewer->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (int cell : {0, 9, 90, 99})
        EXPECT_TRUE(Same(whole, CellOnViewer(cell), source, CellInPicture(cell))) << cell;
    moments.push_back(whole);
    if (const char* strip = std::getenv("IZPIT_REVEAL_STRIP"))
        SaveStrip(moments, QString::fromLocal8Bit(strip));
}

// The cells drawn so far join into the picture as the last step shows it: no pixel of a seam between
// them differs from the whole picture at the same place.
TEST_F(RevealPixels, CellsDrawnSoFarShowThePictureWithoutSeams) {
    QWidget* viewer = W("Picture_T");
    for (int step = 0; step < 99; ++step)
        Tick();
    const QImage cells = viewer->grab().toImage().convertToFormat(QImage::Format_RGB32);
    Tick();
    ASSERT_FALSE(h.window->Timer2.enabled);
    ASSERT_EQ(h.window->HScroll_T.value, 0); // the whole picture from its top-left corner, as the cells
    ASSERT_EQ(h.window->VScroll_T.value, 0);
    const QImage whole = viewer->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The grid of drawn cells in screen pixels: from the grid's first edge to the last cell's far edge,
    // without the cell still to come; the border cuts the rest.
    const Test_Nach& w = *h.window;
    const double s = Scale().PixelsPerTwip();
    const int cw = static_cast<int>(std::min(w.Picture_T.width, picture->width)) / 10;
    const int ch = static_cast<int>(std::min(w.Picture_T.height, picture->height)) / 10;
    const auto edge = [s](double twips) { return static_cast<int>(std::lround(twips * s)); };
    int last = 0;
    for (int cell = 0; cell < 100; ++cell)
        if (StepOf(cell) == 100) last = cell;
    int differing = 0, compared = 0;
    const QRect inside = viewer->contentsRect();
    for (int cell = 0; cell < 100; ++cell) {
        if (cell == last) continue;
        const double x0 = w.VScroll_T.width + cw * (cell % 10), y0 = w.HScroll_T.height + ch * (cell / 10);
        const QRect r = QRect(QPoint(edge(x0), edge(y0)), QPoint(edge(x0 + cw) - 1, edge(y0 + ch) - 1))
                            .intersected(inside);
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                ++compared;
                if (cells.pixel(x, y) != whole.pixel(x, y)) ++differing;
            }
    }
    ASSERT_GT(compared, 0);
    EXPECT_EQ(differing, 0) << "of " << compared << " pixels";
}

} // namespace
} // namespace izpit
