// The colours a pupil sees: markers in their model colours (greyed when disabled), readable dialog labels,
// target swatches.
#include "run/Elimination.h"
#include "ui/widgets/ColourDialogView.h"
#include "ui/ColourDialog.h"
#include "widgets/ViewFixture.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionButton>

namespace izpit {
namespace {

using test::Harness;
using test::ValidConfig;

double Luminance(QColor c) {
    return 0.2126 * c.red() + 0.7152 * c.green() + 0.0722 * c.blue();
}

// The colour the widget shows in its top-left corner, away from its text and indicator.
QColor Corner(QWidget* w) {
    return w->grab().toImage().pixelColor(1, 1);
}

// The largest luminance difference between any pixel of the widget and the colour behind its text.
double Contrast(QWidget* w) {
    const QImage image = w->grab().toImage();
    const double back = Luminance(image.pixelColor(0, 0));
    double most = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            most = std::max(most, std::abs(Luminance(image.pixelColor(x, y)) - back));
    return most;
}

class MarkerColours : public test::ViewTest {};

TEST_F(MarkerColours, OptionButtonsAndCheckBoxesShowTheirModelColours) {
    Start(QStringLiteral("setting.22 = 1\n"));
    for (int d = 1; d <= 6; ++d) {
        const std::string e = "Otgowor_E_" + std::to_string(d), m = "Otgowor_M_" + std::to_string(d);
        EXPECT_EQ(Corner(W<QRadioButton>(e.c_str())), ToQColor(h.W().Otgowor_E(d).backColor)) << e;
        EXPECT_EQ(Corner(W<QCheckBox>(m.c_str())), ToQColor(h.W().Otgowor_M(d).backColor)) << m;
    }
    EXPECT_EQ(Corner(W("Otgowor_E_1")), QColor(224, 224, 224));
}

// The circle of a disabled marker (the one the "?" button struck out) is greyed, the others' are not;
// its face keeps the model's colour.
TEST_F(MarkerColours, AStruckOutOptionButtonLooksDisabled) {
    Start(QStringLiteral("setting.20 = 1\nsetting.22 = 1\n"));
    h.Register();
    view->PushState();
    h.platform.messages.replies = {Reply::Yes};
    W<QPushButton>("cmdTest_5")->click();
    QApplication::processEvents();
    const int k = EliminatedPosition(h.W());
    ASSERT_GT(k, 0);
    ASSERT_FALSE(h.W().Otgowor_E(k).enabled);
    const auto circle = [&](int d) {
        QWidget* marker = W(("Otgowor_E_" + std::to_string(d)).c_str());
        QStyleOptionButton option;
        option.initFrom(marker);
        const QRect indicator =
            marker->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, marker);
        return marker->grab().toImage().pixelColor(indicator.center());
    };
    const QColor open = circle(k == 1 ? 2 : 1);
    EXPECT_EQ(open, QColor(Qt::white));
    EXPECT_NE(circle(k), open);
    EXPECT_LT(Luminance(circle(k)), Luminance(open) - 30) << "the struck-out marker's circle is not greyed";
    EXPECT_EQ(Corner(W(("Otgowor_E_" + std::to_string(k)).c_str())), ToQColor(h.W().Otgowor_E(k).backColor));
}

class DialogColours : public ::testing::Test {
  protected:
    void SetUp() override {
        h.platform.fonts.fonts = QFontDatabase::families(); // the font list as on this machine
        h.Load(ValidConfig(QStringLiteral("setting.17 = 1\n")));
        Cwiat_Load(h.W());
        h.W().cwiat.open = true;
        dialog = std::make_unique<ColourDialogView>(h.W(), nullptr);
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    }
    template <typename T = QWidget> T* Find(const QString& name) const {
        T* w = dialog->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    void Shot(const char* which) const {
        if (const char* folder = std::getenv("IZPIT_DIALOG_SHOTS"))
            dialog->grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/dialog-%1.png").arg(which));
    }
    // Every label of the dialog, its captions and its colour values.
    std::vector<QLabel*> Labels() const {
        std::vector<QLabel*> labels;
        for (int i = 0; i <= 8; ++i)
            labels.push_back(Find<QLabel>(QStringLiteral("Label_Cv_%1").arg(i)));
        for (int i = 0; i <= 2; ++i)
            labels.push_back(Find<QLabel>(QStringLiteral("Label_ST_%1").arg(i)));
        return labels;
    }

    Harness h;
    std::unique_ptr<ColourDialogView> dialog;
};

// The dialog's background takes each target's colour; the labels stay readable on every one.
TEST_F(DialogColours, LabelsAreReadableWhateverTheDialogsColour) {
    ASSERT_EQ(h.W().cwiat.backColor, Rgb(65, 0, 0)); // the window background: dark red at first
    Shot("window");
    for (QLabel* label : Labels())
        EXPECT_GT(Contrast(label), 80)
            << label->objectName().toStdString() << " " << label->text().toStdString();
    // Black and white dialogs.
    for (int value : {0, 255}) {
        for (int i = 0; i <= 2; ++i)
            Find<QSlider>(QStringLiteral("Slider1_%1").arg(i))->setValue(value);
        ASSERT_EQ(h.W().cwiat.backColor, Rgb(value, value, value));
        for (QLabel* label : Labels())
            EXPECT_GT(Contrast(label), 80) << label->objectName().toStdString() << " at " << value;
    }
}

TEST_F(DialogColours, ThePreviewHasABorderThatShowsOnTheDialogsOwnColour) {
    auto* preview = Find<QFrame>(QStringLiteral("picColor"));
    ASSERT_EQ(h.W().cwiat.picColor.backColor, h.W().cwiat.backColor);
    const QImage image = preview->grab().toImage();
    const QColor back = ToQColor(h.W().cwiat.backColor);
    EXPECT_EQ(image.pixelColor(image.width() / 2, image.height() / 2), back);
    EXPECT_NE(image.pixelColor(0, image.height() / 2), back);
    EXPECT_NE(image.pixelColor(image.width() / 2, image.height() - 1), back);
}

TEST_F(DialogColours, EachTargetSwatchShowsItsColour) {
    const Cwiat& d = h.W().cwiat;
    for (int k = 0; k <= 3; ++k) {
        auto* option = Find<QRadioButton>(QStringLiteral("Option1_%1").arg(k));
        QTest::mouseClick(option, Qt::LeftButton);
        ASSERT_EQ(d.Target(), k);
        Find<QSlider>(QStringLiteral("Slider1_0"))->setValue(40 * k + 20);
        EXPECT_EQ(Corner(option), ToQColor(d.Option1(k).backColor)) << k;
        EXPECT_EQ(RedOf(d.Option1(k).backColor), 40 * k + 20);
        Shot(std::to_string(k).c_str());
    }
}

} // namespace
} // namespace izpit
