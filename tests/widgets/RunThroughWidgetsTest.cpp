// A short run played through the real widgets: register, answer, move, evaluate, exit; then the file.
#include "common/Cp1251.h"
#include "support/Builders.h"
#include "ui/widgets/MainWindowView.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace izpit {
namespace {

using test::Harness;
using test::ValidConfig;

// Input goes in as mouse and key events on the widgets, while the checks mostly read the model
// behind them, so the binding is exercised in both directions. Each step builds on the one before;
// the ASSERTs stop the run where later checks would mean nothing.
TEST(RunThroughWidgets, RegisterAnswerMoveEvaluateExit) {
    Harness h;
    h.Load(ValidConfig(QStringLiteral("setting.4 = 1\nsetting.22 = 1\nsetting.37 = 1\nsetting.19 = 1\n")));
    MainWindowView view(h.W());
    view.resize(1280, 1024);
    view.show();
    QApplication::setActiveWindow(&view);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    const auto widget = [&](const char* name) { return view.WidgetOf(QString::fromLatin1(name)); };

    auto* name = qobject_cast<QLineEdit*>(widget("Text_Dru_0"));
    QTest::mouseClick(name, Qt::LeftButton);
    QTest::keyClicks(name, QStringLiteral("Petar Ivanov"));
    auto* number = qobject_cast<QComboBox*>(widget("klas_0"));
    number->setCurrentIndex(2); // " 3", chosen from the list
    auto* form = qobject_cast<QComboBox*>(widget("klas_1"));
    // The two parts join at the cursor into 11а with a Cyrillic а, the class expected in each
    // question's line of the results.
    QTest::keyClicks(form->lineEdit(), QStringLiteral("11"));
    form->lineEdit()->insert(QStringLiteral("а")); // typed; QTest types Latin keys only
    QTest::mouseClick(widget("cmdTest_0"), Qt::LeftButton);
    ASSERT_EQ(h.W().run.Counter(Position), 1);
    EXPECT_FALSE(name->isEnabled());
    EXPECT_EQ(qobject_cast<QPushButton*>(widget("cmdTest_0"))->isVisible(), false);
    // The clock must not tick into the seconds this test checks.
    h.W().Timer1.interval = 3600 * 1000;

    // Question 1: the correct answer is content answer 1, shown first.
    QTest::mouseClick(widget("Otgowor_E_1"), Qt::LeftButton);
    EXPECT_EQ(h.W().run.Answers[1], QStringLiteral("100000"));
    QTest::mouseClick(widget("cmdTest_4"), Qt::LeftButton);
    ASSERT_EQ(h.W().run.Counter(Position), 2);
    EXPECT_TRUE(qobject_cast<QLineEdit*>(widget("Text_Dru_1"))->text() == QStringLiteral("№2/2/22"));
    // Both questions are shown in the same widgets, so the mark made for question 1 must be gone
    // here.
    EXPECT_FALSE(qobject_cast<QRadioButton*>(widget("Otgowor_E_1"))->isChecked());
    QTest::mouseClick(widget("Otgowor_E_2"), Qt::LeftButton);
    // The replies are queued ahead because a box needs its answer while the click that raised it
    // is still being handled.
    h.platform.messages.replies = {Reply::No, Reply::Yes};
    QTest::mouseClick(widget("cmdTest_1"), Qt::LeftButton); // below the mandatory count: message 25
    EXPECT_TRUE(
        h.ShownTexts().last().startsWith(QStringLiteral("Трябва да сте отговорили на задължителния")));
    EXPECT_FALSE(widget("Otgowor_E_2")->isEnabled()); // evaluated: locked
    view.Menus()->findChild<QAction*>(QStringLiteral("mnuKrajtest"))->trigger();
    ASSERT_TRUE(h.W().Ended());

    QStringList lines{
        QStringLiteral("% успеваемост: , 20%,Словесна оценка ,Слаб (2.00), Въпрос , Отговор , Валидност ,"
                       "Тежест , Секунди ,Опити, указания")};
    // The key comes from the loaded content, cut to four marks and padded with two spaces to six
    // characters.
    for (int q = 1; q <= 22; ++q) {
        const QString key = h.content.Row(tables::Otgowori, 0, q).left(4) + QStringLiteral("  ");
        const QString marks = q == 1 ? key : q == 2 ? QStringLiteral("0100  ") : QStringLiteral("0000  ");
        // Right gives 1, wrong gives -1 and unanswered gives 0; this run has one right, one wrong
        // and twenty unanswered.
        const QString validity = q == 1   ? QStringLiteral(" 1")
                                 : q == 2 ? QStringLiteral("-1")
                                          : QStringLiteral(" 0");
        // The first arg fills %1, the second fills %2 to %5 in one pass. Question 2 ends in "
        // 2,0100  ,-1_", its key, then ", 1, 0, 1,_00000".
        lines << QStringLiteral("QV_TAKE3,11а, 3,Petar Ivanov, %1,%2,%3_%4, 1, 0,%5,_00000")
                     .arg(q)
                     .arg(marks, validity, key, q <= 2 ? QStringLiteral(" 1") : QStringLiteral(" 0"));
    }
    // The comparison is by bytes, so encoding, padding and the CRLF after every line, the last
    // included, must all match.
    QByteArray expected;
    for (const QString& l : lines)
        expected += EncodeCp1251(l) + "\r\n";
    EXPECT_EQ(h.ResultsBytes(QStringLiteral("QV_TAKE300.CSV")), expected);
    EXPECT_FALSE(h.platform.TestFileExists(QStringLiteral("QV_TAKE3.0AS")));
}

} // namespace
} // namespace izpit
