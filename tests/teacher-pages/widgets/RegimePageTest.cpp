// The page „Режим“ driven through its controls: a file written and read back by the program's reader,
// a value the program would not take refused, a file of another test opened and explained.
#include "teacher/widgets/RegimePage.h"

#include "config/ConfigurationFile.h"
#include "support/Builders.h"
#include "teacher-pages/widgets/PageTesting.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace izpit {
namespace {

using test::Find;

// Drives a RegimePage with simulated mouse and keyboard input, finding its controls by object
// name, and checks the written file, the page's messages and the state of its controls. Before
// each test the fixture shows the page, gives it a test name and types a path in a new temporary
// folder into the file box. Nothing exists at that path until a test writes it, through the page's
// button or directly with WriteRegimeFile. Written bytes are checked outside the page, by loading
// them into a Harness or through DecodeConfiguration.
class RegimePageTest : public testing::Test {
  protected:
    void SetUp() override {
        page.resize(1000, 640);
        page.show();
        // Focus and typed keys need a window that is on screen, so this precedes them. A fatal
        // failure here makes GoogleTest skip the test body.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
        page.setTestId(QStringLiteral("QV_TAKE3"));
        path = dir.filePath(QStringLiteral("QV_TAKE3.CFG"));
        QLineEdit* file = Find<QLineEdit>(page, QStringLiteral("regimeFile"));
        file->setFocus();
        QTest::keyClicks(file, path);
    }
    // Types a number into a setting's box as a teacher does: select all, type, Enter.
    void Type(int setting, const QString& text) {
        QSpinBox* spin = Find<QSpinBox>(page, QStringLiteral("setting%1").arg(setting));
        spin->setFocus();
        // Selecting everything makes the typed digits replace the old value instead of joining it.
        QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(spin, text);
        // Return makes the spin box commit the number while it keeps the focus.
        QTest::keyClick(spin, Qt::Key_Return);
    }
    // Reads the file afresh at each call; a file that cannot be opened gives empty bytes, the same
    // as an empty file.
    QByteArray FileBytes() const {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Declared before the page and so destroyed after it: the folder is still there while the page
    // is being taken down.
    QTemporaryDir dir;
    QString path;
    RegimePage page;
};

TEST_F(RegimePageTest, WritesAFileTheProgramReads) {
    // The click goes near the left edge, onto the box itself. The default is the middle of the
    // widget, which in a wide check box can lie beyond the label, where a click does nothing.
    QTest::mouseClick(Find<QCheckBox>(page, QStringLiteral("setting1")), Qt::LeftButton, {}, QPoint(8, 8));
    QCheckBox* teaching = Find<QCheckBox>(page, QStringLiteral("setting6"));
    teaching->setFocus();
    // Space toggles the check box that has the focus, so this setting is changed by keyboard and
    // the one above by mouse.
    QTest::keyClick(teaching, Qt::Key_Space);
    Type(35, QStringLiteral("45"));
    Type(32, QStringLiteral("22"));
    Type(33, QStringLiteral("7"));
    QTableWidget* grades = Find<QTableWidget>(page, QStringLiteral("gradeTable"));
    grades->item(0, 1)->setText(QStringLiteral("Задоволителен (3.00)"));
    QTest::mouseClick(Find<QPushButton>(page, QStringLiteral("regimeWrite")), Qt::LeftButton);

    // The file is judged by loading it as the program does: a run that ended at once would mean a
    // refusal, and the texts it showed are printed.
    test::Harness h;
    h.Load(FileBytes());
    ASSERT_FALSE(h.W().Ended()) << h.ShownTexts().join(u'\n').toStdString();
    const Settings& s = h.W().run.settings;
    EXPECT_EQ(s.Get(1), 0);
    EXPECT_EQ(s.Get(2), 1);
    EXPECT_EQ(s.Get(6), 1);
    EXPECT_EQ(s.Get(35), 45);
    EXPECT_EQ(s.Get(33), 7);
    ASSERT_EQ(h.W().run.grades.count, 4);
    // Indexes here are one ahead of the table: the words typed into table row 0 are found at index
    // 1, beside that row's untouched threshold of 50.
    EXPECT_EQ(h.W().run.grades.thresholds[1], 50);
    EXPECT_EQ(h.W().run.grades.words[1], QStringLiteral("Задоволителен (3.00)"));
    EXPECT_TRUE(Find<QLabel>(page, QStringLiteral("regimeStatus"))->text().startsWith(u"Записан е"));
    EXPECT_TRUE(Find<QPlainTextEdit>(page, QStringLiteral("regimeReport"))
                    ->toPlainText()
                    .contains(u"настройка 35 = 45"));
}

TEST_F(RegimePageTest, AValueTheProgramWouldNotTakeCannotBeWritten) {
    // A good file is written first, so that the refused writes below have something they could
    // overwrite.
    QTest::mouseClick(Find<QPushButton>(page, QStringLiteral("regimeWrite")), Qt::LeftButton);
    const QByteArray written = FileBytes();
    ASSERT_FALSE(written.isEmpty());

    // The box itself must let 600 in, although the setting ends at 546; cut down by the box's own
    // range, it would never show up as a fault.
    Type(35, QStringLiteral("600"));
    QPushButton* write = Find<QPushButton>(page, QStringLiteral("regimeWrite"));
    EXPECT_FALSE(write->isEnabled());
    QListWidget* faults = Find<QListWidget>(page, QStringLiteral("regimeFaults"));
    ASSERT_EQ(faults->count(), 1);
    EXPECT_TRUE(faults->item(0)->text().contains(u"600 не е от 0 до 546"))
        << faults->item(0)->text().toStdString();
    // A click on a disabled button does nothing. The direct call that follows passes the button
    // by, so writeFile has to refuse on its own.
    QTest::mouseClick(write, Qt::LeftButton);
    EXPECT_FALSE(page.writeFile()); // nor through the window's own call
    EXPECT_EQ(FileBytes(), written);
    EXPECT_TRUE(Find<QLabel>(page, QStringLiteral("regimeStatus"))->text().contains(u"не е записан"));

    // Choosing the fault takes the teacher to the setting.
    faults->setCurrentRow(0);
    // Making a row current does not activate it, so the signal is emitted by hand in place of a
    // double click or Enter.
    emit faults->itemActivated(faults->item(0));
    // Setting 35 is on the third tab. The page has to bring that tab forward before giving the
    // focus, since a control on a hidden tab cannot hold it.
    EXPECT_EQ(Find<QTabWidget>(page, QStringLiteral("regimeGroups"))->currentIndex(), 2);
    EXPECT_EQ(QApplication::focusWidget(), Find<QSpinBox>(page, QStringLiteral("setting35")));

    Type(35, QStringLiteral("30"));
    // The faults are worked out again after a change, so correcting the value is enough to enable
    // the button.
    EXPECT_TRUE(write->isEnabled());
    // Grade thresholds that do not rise are refused the same way.
    QTableWidget* grades = Find<QTableWidget>(page, QStringLiteral("gradeTable"));
    // Column 0 holds the threshold and column 1 the words. The first grade starts at 50 and
    // thresholds must rise, so 10 in row 2 is too low; the message counts grades from 1 and calls
    // it grade 3.
    grades->item(2, 0)->setData(Qt::EditRole, 10);
    EXPECT_FALSE(write->isEnabled());
    EXPECT_TRUE(faults->item(0)->text().startsWith(u"Оценка 3: прагът 10 %"))
        << faults->item(0)->text().toStdString();
    test::Shot(page, QStringLiteral("teacher-regime-fault"));
}

// A file copied only in part (it ends before the version record) is refused, and the teacher reads why.
TEST_F(RegimePageTest, AFileCutShortIsRefusedSayingItIsIncomplete) {
    QString error;
    ASSERT_TRUE(WriteRegimeFile(Regime::Shipped(QStringLiteral("QV_TAKE3")), path, &error));
    QFile file(path);
    // Keeps the first 2736 bytes. The file is cut directly on disk because the page writes whole
    // files.
    ASSERT_TRUE(file.resize(57 * 48));
    QTest::mouseClick(Find<QPushButton>(page, QStringLiteral("regimeOpen")), Qt::LeftButton);
    const QString status = Find<QLabel>(page, QStringLiteral("regimeStatus"))->text();
    EXPECT_TRUE(status.contains(u"отказва")) << status.toStdString();
    // Message 58 is also what a file of another version gets, so this word is what tells the
    // teacher that the file was cut short.
    EXPECT_TRUE(status.contains(u"непълен")) << status.toStdString();
    EXPECT_TRUE(status.contains(u"съобщение 58")) << status.toStdString();
}

TEST_F(RegimePageTest, OpensAFileAndSaysWhyTheProgramWouldRefuseIt) {
    Regime other = Regime::Shipped(QStringLiteral("DRUG_TEST"));
    other.SetValue(34, 3);
    other.SetSwitch(3, false);
    QString error;
    ASSERT_TRUE(WriteRegimeFile(other, path, &error));
    QTest::mouseClick(Find<QPushButton>(page, QStringLiteral("regimeOpen")), Qt::LeftButton);

    // The controls take the values of the file even though the program would refuse it.
    EXPECT_EQ(Find<QSpinBox>(page, QStringLiteral("setting34"))->value(), 3);
    EXPECT_FALSE(Find<QCheckBox>(page, QStringLiteral("setting3"))->isChecked());
    const QString status = Find<QLabel>(page, QStringLiteral("regimeStatus"))->text();
    EXPECT_TRUE(status.contains(u"отказва")) << status.toStdString();
    EXPECT_TRUE(status.contains(u"DRUG_TEST"));
    EXPECT_TRUE(status.contains(u"съобщение 54"));
    EXPECT_TRUE(Find<QPlainTextEdit>(page, QStringLiteral("regimeReport"))
                    ->toPlainText()
                    .contains(u"тест \"DRUG_TEST\""));

    // Written again it is a file for the test at hand.
    QTest::mouseClick(Find<QPushButton>(page, QStringLiteral("regimeWrite")), Qt::LeftButton);
    const DecodedConfiguration d = DecodeConfiguration(FileBytes(), QStringLiteral("QV_TAKE3"));
    EXPECT_EQ(d.refusal, 0);
    EXPECT_EQ(d.settings.Get(34), 3);

    QLineEdit* file = Find<QLineEdit>(page, QStringLiteral("regimeFile"));
    // Typed keys are added to the text already in the box; without clearing it the two paths would
    // run together.
    file->clear();
    QTest::keyClicks(file, dir.filePath(QStringLiteral("NONE.CFG")));
    EXPECT_FALSE(page.openFile());
    EXPECT_TRUE(Find<QLabel>(page, QStringLiteral("regimeStatus"))
                    ->text()
                    .startsWith(u"Файлът не може да се отвори"));
}

TEST_F(RegimePageTest, EveryControlHasABulgarianNameAndTheShippedValue) {
    for (const SettingEntry& e : SettingsCatalogue()) {
        QWidget* w = Find<QWidget>(page, QStringLiteral("setting%1").arg(e.number));
        // Find reports a missing control but still returns null, so the test has to stop before
        // using it.
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->accessibleName().startsWith(QStringLiteral("Настройка %1: ").arg(e.number)));
        EXPECT_TRUE(w->accessibleDescription().contains(u"доставена стойност"));
        if (auto* spin = qobject_cast<QSpinBox*>(w)) {
            EXPECT_EQ(spin->value(), e.shipped) << e.number;
        }
        if (auto* box = qobject_cast<QCheckBox*>(w)) {
            // A shipped value of 1 means ticked; any other value must show as not ticked.
            EXPECT_EQ(box->isChecked(), e.shipped == 1) << e.number;
        }
    }
    // Goes beyond the settings to whatever else the Tab key reaches, such as buttons and the file
    // box. Controls on tabs that are not in front count as hidden and are passed over here; the
    // loop above has already checked the settings on them by name.
    for (QWidget* w : page.findChildren<QWidget*>()) {
        // A spin box's line edit is the spin box to assistive technology.
        if (w->focusPolicy() & Qt::TabFocus && w->isVisibleTo(&page) && !qobject_cast<QTabBar*>(w) &&
            !qobject_cast<QAbstractSpinBox*>(w->parentWidget())) {
            // The class and object name are printed because a control without an accessible name
            // would otherwise be hard to find.
            EXPECT_FALSE(w->accessibleName().isEmpty())
                << w->metaObject()->className() << " " << w->objectName().toStdString();
        }
    }
    test::Shot(page, QStringLiteral("teacher-regime"));
}

} // namespace
} // namespace izpit
