// Command buttons as the pupil sees them: an enabled face is exactly the model's colour, a disabled
// one is visibly dimmed.
#include "widgets/ViewFixture.h"

#include <QPushButton>

namespace izpit {
namespace {

class ButtonFaces : public test::ViewTest {
  protected:
    // The face beside the caption, inside the edge.
    QColor Face(const char* name) {
        const QImage image = W(name)->grab().toImage();
        return image.pixelColor(4, image.height() / 2);
    }
};

TEST_F(ButtonFaces, EnabledKeepTheModelColourDisabledAreDimmed) {
    Start(QStringLiteral("setting.4 = 1\nsetting.5 = 1\n"));
    const QColor model = ToQColor(h.W().cmdTest(1).backColor);
    ASSERT_EQ(model, QColor(65, 128, 0));
    ASSERT_TRUE(W("cmdTest_0")->isEnabled());
    ASSERT_FALSE(W("cmdTest_1")->isEnabled());
    EXPECT_EQ(Face("cmdTest_0"), model);
    const QColor dimmed = Face("cmdTest_1");
    EXPECT_NE(dimmed, model);
    EXPECT_LT(dimmed.hsvSaturation(), model.hsvSaturation() / 2); // greyer
    EXPECT_EQ(dimmed, Dimmed(model));
    // Registration enables "Оцени": its face becomes the model's colour again.
    h.Register();
    view->PushState();
    ASSERT_TRUE(W("cmdTest_1")->isEnabled());
    EXPECT_EQ(Face("cmdTest_1"), model);
}

} // namespace
} // namespace izpit
