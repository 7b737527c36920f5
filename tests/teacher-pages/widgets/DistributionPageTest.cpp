// The page „Към учениците“ driven through its controls: a stick made into a folder with progress and
// the regime of the page „Режим“, refusals that leave the stick as it was, and a cancelled copy.
#include "teacher/widgets/DistributionPage.h"

#include "config/ConfigurationFile.h"
#include "teacher-pages/widgets/PageTesting.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace izpit {
namespace {

using test::Find;

// Drives the page as a teacher would, by typing and clicking, and then looks at the files in the
// target folder. SetUp fills in the test, the target and the Windows choice, so a test only
// changes the regime or a control and calls Make. Make returns what the finished signal carries,
// while Status and OnStick show what the page said and what it left behind. The folder stick
// stands for the drive.
class DistributionPageTest : public testing::Test {
  protected:
    void SetUp() override {
        regime = Regime::Shipped(QStringLiteral("QV_TAKE3"));
        // Value 33 in the setting after this one is looked for again in the file on the stick.
        regime.SetValue(32, 22);
        regime.SetValue(35, 33);
        stick = dir.filePath(QStringLiteral("stick"));
        ASSERT_TRUE(QDir().mkpath(stick));
        // The page gets a function and not a copy, so a test can change regime after SetUp and the
        // next press of the button uses the new values.
        page = std::make_unique<DistributionPage>([this] { return regime; });
        page->resize(1000, 640);
        page->show();
        // Keys and clicks are sent only once the window is on the screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
        QLineEdit* test = Find<QLineEdit>(*page, QStringLiteral("stickTest"));
        QTest::keyClicks(test, QStringLiteral(IZPIT_PROGRAM));
        QComboBox* target = Find<QComboBox>(*page, QStringLiteral("stickTarget"));
        target->setFocus();
        QTest::keyClicks(target->lineEdit(), stick);
        QCheckBox* windows = Find<QCheckBox>(*page, QStringLiteral("stickWindows"));
        windows->setFocus();
        // The space key toggles the box, so this relies on the page starting with it checked.
        QTest::keyClick(windows, Qt::Key_Space); // no Windows program is built here
    }
    // Presses the button and waits for the outcome.
    bool Make(bool cancel = false) {
        // The spy must exist before the click, since a refusal can send finished while the click
        // is still being handled.
        QSignalSpy finished(page.get(), &DistributionPage::finished);
        QTest::mouseClick(Find<QPushButton>(*page, QStringLiteral("stickMake")), Qt::LeftButton);
        if (cancel)
            QTest::mouseClick(Find<QPushButton>(*page, QStringLiteral("stickCancel")), Qt::LeftButton);
        // wait() looks only for a new signal. If finished has already come, waiting would last the
        // full two minutes and then fail, so the list is checked first.
        if (finished.isEmpty() && !finished.wait(120000)) return false;
        return finished.takeFirst().at(0).toBool();
    }
    // Lists files and not folders, with paths relative to the stick. Hidden files are included so
    // that a leftover temporary file shows, and sorting makes the result independent of the order
    // on the disk.
    QStringList OnStick() const {
        QStringList names;
        QDirIterator it(stick, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            names << QDir(stick).relativeFilePath(it.next());
        names.sort();
        return names;
    }
    QString Status() { return Find<QLabel>(*page, QStringLiteral("stickStatus"))->text(); }

    QTemporaryDir dir;
    QString stick;
    Regime regime;
    std::unique_ptr<DistributionPage> page;
};

TEST_F(DistributionPageTest, PutsTheTestAndTheRegimeOnTheStickWithProgress) {
    QProgressBar* progress = Find<QProgressBar>(*page, QStringLiteral("stickProgress"));
    std::vector<int> values;
    // Connected before Make, so that the first steps are recorded too.
    QObject::connect(progress, &QProgressBar::valueChanged, [&](int v) { values.push_back(v); });
    ASSERT_TRUE(Make()) << Status().toStdString();
    EXPECT_EQ(OnStick(), (QStringList{QStringLiteral("QV_TAKE3.izpit"), QStringLiteral("TEST/QV_TAKE3.CFG")}));
    EXPECT_EQ(progress->value(), 1000);
    // The bar must never run backwards.
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    // A value strictly between 0 and 1000 shows that progress was reported during the copy and not
    // only at its end.
    EXPECT_TRUE(std::any_of(values.begin(), values.end(), [](int v) { return v > 0 && v < 1000; }));
    QFile cfg(QDir(stick).filePath(QStringLiteral("TEST/QV_TAKE3.CFG")));
    ASSERT_TRUE(cfg.open(QIODevice::ReadOnly));
    const DecodedConfiguration d = DecodeConfiguration(cfg.readAll(), QStringLiteral("QV_TAKE3"));
    EXPECT_EQ(d.refusal, 0);
    EXPECT_EQ(d.settings.Get(35), 33);
    // One entry for each of the two files found on the stick.
    EXPECT_EQ(Find<QListWidget>(*page, QStringLiteral("stickWritten"))->count(), 2);
    // A folder that is not the root of its drive works, but the program looks for TEST at the root.
    EXPECT_TRUE(Status().contains(u"\nВнимание: ")) << Status().toStdString();
    test::Shot(*page, QStringLiteral("teacher-distribution"));
}

TEST_F(DistributionPageTest, RefusesAsTheStickMakerRefusesAndLeavesTheStickAlone) {
    regime.SetTestId(QStringLiteral("DRUG_TEST"));
    EXPECT_FALSE(Make());
    EXPECT_TRUE(Status().contains(u"настройките са за теста „DRUG_TEST“")) << Status().toStdString();
    EXPECT_TRUE(OnStick().isEmpty());

    // The right id is put back, so that the value 600 is the only thing left to refuse.
    regime.SetTestId(QStringLiteral("QV_TAKE3"));
    regime.SetValue(35, 600); // a value the program would not take
    EXPECT_FALSE(Make());
    EXPECT_TRUE(Status().contains(u"600 не е от 0 до 546")) << Status().toStdString();
    EXPECT_TRUE(OnStick().isEmpty());

    QComboBox* target = Find<QComboBox>(*page, QStringLiteral("stickTarget"));
    target->lineEdit()->clear();
    QTest::keyClicks(target->lineEdit(), QStringLiteral(IZPIT_PROGRAM)); // a file, not a folder
    // The regime is valid again, which leaves the target as the only reason.
    regime.SetValue(35, 20);
    EXPECT_FALSE(Make());
    EXPECT_TRUE(Status().contains(u"не е папка")) << Status().toStdString();
    test::Shot(*page, QStringLiteral("teacher-distribution-refused"));
}

TEST_F(DistributionPageTest, ACancelledCopyLeavesNothingOnTheStick) {
    // Cancel is clicked straight after the start, so the page must have enabled that button by the
    // time the first click returns.
    EXPECT_FALSE(Make(/*cancel=*/true));
    EXPECT_TRUE(Status().contains(u"прекъснато")) << Status().toStdString();
    EXPECT_TRUE(OnStick().isEmpty());
    // The buttons are back in their idle state, so the teacher can try again.
    EXPECT_TRUE(Find<QPushButton>(*page, QStringLiteral("stickMake"))->isEnabled());
    EXPECT_FALSE(Find<QPushButton>(*page, QStringLiteral("stickCancel"))->isEnabled());
}

} // namespace
} // namespace izpit
