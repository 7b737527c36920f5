// Large text stays whole: at the largest size of the colour and font dialog, and on a screen scaled to
// twice its size (a 1280 × 1024 screen at a scale factor of 2 is a window of 640 × 512 points), every
// caption and field shows its whole text, and every text box either holds its text or scrolls to it.
#include "widgets/ViewFixture.h"

#include "ui/ColourDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTextDocument>

namespace izpit {
namespace {

struct LargeTextCase {
    const char* name;
    QSize window;
    const char* size; // the entry of the dialog's size list
    bool boxesHold;   // the text boxes hold a line at that size, so they show it
};
void PrintTo(const LargeTextCase& c, std::ostream* os) {
    *os << c.name;
}

class LargeText : public test::ViewTest, public ::testing::WithParamInterface<LargeTextCase> {
  protected:
    void SetUp() override {
        // The dialog, "Оцени", and the clock counting down twenty minutes for the test.
        Start(QStringLiteral(
                  "setting.17 = 1\nsetting.4 = 1\nsetting.10 = 1\nsetting.15 = 1\nsetting.35 = 20\n"),
              GetParam().window);
        const QString size = QString::fromLatin1(GetParam().size);
        h.platform.dialogs.script = [size](Test_Nach& w) {
            Cwiat_SizeListClick(w, static_cast<int>(w.cwiat.List_font(1).rows.indexOf(size)));
            Cwiat_Save(w);
        };
        h.W().mnu_cwiat_fint_Click();
        ASSERT_EQ(h.W().Text_otg(0).font.size, size.toFloat());
        Settle("waiting");
    }
    void Settle(const char* moment) {
        view->PushState();
        QApplication::processEvents();
        if (const char* folder = std::getenv("IZPIT_LARGE_TEXT"))
            view->grab().save(QStringLiteral("%1/%2-%3.png")
                                  .arg(QString::fromLocal8Bit(folder), QString::fromLatin1(GetParam().name),
                                       QString::fromLatin1(moment)));
    }

    // The room a one-line control's text has, from the style's own account of the control.
    static QSize Room(QWidget* w) {
        if (auto* line = qobject_cast<QLineEdit*>(w)) {
            QStyleOptionFrame option;
            option.initFrom(line);
            option.rect = line->rect();
            option.lineWidth = line->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, line);
            const QRect contents = line->style()->subElementRect(QStyle::SE_LineEditContents, &option, line);
            return contents.size() - QSize(4, 2); // the line edit's own margins about its text
        }
        if (auto* combo = qobject_cast<QComboBox*>(w)) return combo->lineEdit()->size() - QSize(4, 2);
        if (qobject_cast<QPushButton*>(w)) return w->size() - QSize(2, 2); // the face's edge
        if (auto* label = qobject_cast<QLabel*>(w)) return label->contentsRect().size();
        return {};
    }
    static QString TextOf(QWidget* w) {
        if (auto* line = qobject_cast<QLineEdit*>(w)) return line->text();
        if (auto* combo = qobject_cast<QComboBox*>(w)) return combo->currentText();
        if (auto* button = qobject_cast<QPushButton*>(w)) return button->text();
        if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
        return {};
    }

    // Every control the pupil sees: the one-line texts whole, the text boxes holding or scrolling.
    void ExpectWhole(const char* moment) {
        SCOPED_TRACE(moment);
        int oneLine = 0, boxes = 0, markers = 0;
        for (QWidget* w : view->Client()->findChildren<QWidget*>()) {
            if (!w->isVisible() || w->objectName().isEmpty() || w->objectName() == u"qt_scrollarea_viewport")
                continue;
            const QString name = w->objectName();
            if (qobject_cast<QRadioButton*>(w) || qobject_cast<QCheckBox*>(w)) {
                // An answer's marker: its indicator whole inside its box, and its box inside its frame.
                ++markers;
                QStyleOptionButton option;
                option.initFrom(w);
                const bool radio = qobject_cast<QRadioButton*>(w) != nullptr;
                const QRect indicator = w->style()->subElementRect(
                    radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &option, w);
                EXPECT_TRUE(w->rect().contains(indicator)) << name.toStdString() << " cut";
                EXPECT_TRUE(w->parentWidget()->rect().contains(w->geometry()))
                    << name.toStdString() << " cut";
                continue;
            }
            if (auto* box = qobject_cast<QPlainTextEdit*>(w)) {
                ++boxes;
                EXPECT_EQ(box->horizontalScrollBar()->maximum(), 0)
                    << name.toStdString() << " cut at the side";
                // Scrolling shows every line whole: one line is no higher than the box shows.
                const double margin = box->document()->documentMargin();
                EXPECT_LE(QFontMetricsF(box->font()).lineSpacing(), box->viewport()->height() - 2 * margin)
                    << name.toStdString() << " at " << box->font().pointSizeF();
                if (box->verticalScrollBar()->maximum() > 0) {
                    // It scrolls: its bar is whole, so that it can be used.
                    const QScrollBar* bar = box->verticalScrollBar();
                    EXPECT_TRUE(bar->isVisible()) << name.toStdString();
                    EXPECT_GE(bar->height(), bar->minimumSizeHint().height()) << name.toStdString();
                }
                continue;
            }
            const QString text = TextOf(w);
            if (text.trimmed().isEmpty()) continue;
            ++oneLine;
            const QFontMetricsF metrics(w->font());
            const QSize room = Room(w);
            EXPECT_LE(metrics.horizontalAdvance(text), room.width())
                << name.toStdString() << " \"" << text.toStdString() << "\" at " << w->font().pointSizeF();
            EXPECT_LE(metrics.height(), room.height())
                << name.toStdString() << " \"" << text.toStdString() << "\"";
            EXPECT_TRUE(view->Client()->rect().contains(w->geometry()))
                << name.toStdString() << " off the window";
        }
        EXPECT_GT(oneLine, 3);
        EXPECT_GT(boxes, 3);
        EXPECT_GE(markers, 4);
    }
};

TEST_P(LargeText, EveryCaptionAndAnswerStaysWhole) {
    ExpectWhole("before registration");
    h.Register();
    Settle("registered");
    ExpectWhole("after registration");
    const auto next = [this] {
        h.W().Timer1_Timer(); // the clock's next second enables the next question
        h.W().cmdTest_Click(4);
    };
    // On to the last mandatory question, one answer wrong: then "Оцени" shows the percentage and grade.
    while (h.W().run.Counter(Position) < h.W().run.MandatoryCount) {
        if (h.W().run.Counter(Position) == 2)
            h.AnswerWrongly();
        else
            h.AnswerCorrectly();
        next();
    }
    h.AnswerCorrectly();
    ASSERT_TRUE(h.W().cmdTest(1).enabled);
    h.W().cmdTest_Click(1); // the percentage and the grade
    ASSERT_FALSE(h.W().Text_Dru(3).text.trimmed().isEmpty());
    ASSERT_TRUE(h.W().Label1(0).visible);
    Settle("evaluated");
    ExpectWhole("evaluated");
}

// The texts the pupil reads are as large as chosen where they fit: the text boxes always, the fields
// and buttons as far as their boxes hold them, and at least as large as at the design size.
TEST_P(LargeText, TheTextsAreAsLargeAsTheirBoxesHold) {
    h.Register();
    Settle("registered");
    const float chosen = QString::fromLatin1(GetParam().size).toFloat();
    for (int i = 0; i <= 4; ++i) {
        const auto shown = static_cast<float>(
            W(QStringLiteral("Text_otg_%1").arg(i).toLatin1().constData())->font().pointSizeF());
        if (GetParam().boxesHold)
            EXPECT_FLOAT_EQ(shown, chosen) << i;
        else
            EXPECT_GT(shown, 12) << i; // as large as a line fits, larger than the design's all the same
    }
    // On a whole screen the fields, the class lists and the buttons take the chosen size or close to it.
    if (GetParam().window.width() >= 1280) {
        for (const char* name : {"Text_Dru_0", "Text_Dru_1", "klas_0", "klas_1", "cmdTest_1"})
            EXPECT_GE(static_cast<float>(W(name)->font().pointSizeF()), chosen - 2) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, LargeText,
    ::testing::Values(LargeTextCase{"design_size_at_twice_the_scale", QSize(640, 512), "12", true},
                      LargeTextCase{"largest_size", QSize(1280, 1024), "24", true},
                      LargeTextCase{"largest_size_at_twice_the_scale", QSize(640, 512), "24", false}),
    test::CaseName);

} // namespace
} // namespace izpit
