// The question picture viewer.
#include "ui/PictureViewer.h"

#include "common/Numbers.h"
#include "model/Test_Nach.h"

#include <cmath>

namespace izpit {
namespace {

// Fits the two scroll bars to the part of the picture that overhangs the viewer, then turns their
// values into the rectangle to copy. PictureKind selects the picture, and 0 stops both painting
// and the full-size window. PrepareViewer may pull a scroll value back, so PaintViewer has to run
// after it.
float InnerWidth(const PictureBox& box) {
    return box.width - 2 * kPictureBorderTwips;
}
float InnerHeight(const PictureBox& box) {
    return box.height - 2 * kPictureBorderTwips;
}

// A difference of 4000 gives a max of 4000 and steps of 400; 10 or less, negatives included, gives
// 0 to 10 in steps of 1. A value within the new range stays, so the scroll position can carry over
// from the picture before.
void SetRange(ScrollBar& bar, double difference) {
    if (difference > 10) {
        bar.max = ToInt32(std::fabs(difference));
        bar.smallChange = bar.max / 10;
        bar.largeChange = bar.max / 10;
    } else {
        bar.max = 10;
        bar.smallChange = 1;
        bar.largeChange = 1;
    }
    bar.min = 0;
    if (bar.value > bar.max) bar.value = bar.max;
}

} // namespace

const ContentPicture* CurrentPicture(const Test_Nach& w) {
    const int current = w.run.Counter(Current);
    switch (w.run.PictureKind) {
    case 1:
        return w.content.Picture(PictureStore::Test_GraW, current);
    case 2:
        return w.content.Picture(PictureStore::Test_GraO, current);
    default:
        return nullptr;
    }
}

void ShowQuestionPicture(Test_Nach& w) {
    w.Picture_T.visible = false;
    w.run.PictureKind = 0;
    const int current = w.run.Counter(Current);
    if (LeadingNumber(w.content.Row(tables::Grafika_Spi_W, 0, current)) > 0) {
        // CurrentPicture reads PictureKind, so it must be set before PrepareViewer looks the
        // picture up.
        w.run.PictureKind = 1;
        PrepareViewer(w);
        PaintViewer(w);
        w.Picture_T.visible = true;
    }
}

void PrepareViewer(Test_Nach& w) {
    const ContentPicture* picture = CurrentPicture(w);
    w.Picture_T.picture = picture;
    w.Picture_T.cells.clear();
    if (!picture) {
        SetRange(w.HScroll_T, 0);
        SetRange(w.VScroll_T, 0);
        return;
    }
    SetRange(w.HScroll_T, picture->innerWidth - InnerWidth(w.Picture_T));
    SetRange(w.VScroll_T, RoundHalfEven(picture->innerHeight) - InnerHeight(w.Picture_T));
}

void OpenFullSizePicture(Test_Nach& w) {
    if (w.run.PictureKind == 0) return;
    const ContentPicture* picture = CurrentPicture(w);
    if (!picture) return;
    // Both sides of the viewer must be strictly larger to skip the window; a picture exactly as
    // wide as the viewer still opens it.
    if (w.Picture_T.width > picture->width && w.Picture_T.height > picture->height) return;
    w.content.SetViewerCanvas(*picture);
    w.Test_GraO.width = picture->width + 150;
    w.Test_GraO.height = picture->height + 350;
    w.Test_GraO.visible = true;
    ++w.Test_GraO.shows;
    PaintViewer(w);
}

void PaintViewer(Test_Nach& w) {
    if (w.run.PictureKind == 0) return;
    PictureBox& box = w.Picture_T;
    box.sourceX = static_cast<float>(w.HScroll_T.value);
    box.sourceY = static_cast<float>(w.VScroll_T.value);
    box.destX = w.VScroll_T.width;
    box.destY = w.HScroll_T.height;
    box.copyWidth = InnerWidth(box);
    box.copyHeight = InnerHeight(box);
}

} // namespace izpit
