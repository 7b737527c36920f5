// The page „Резултати“ driven through its controls: a stick's files added off the interface thread
// with progress, the tables and charts shown, the workbook read back, the report written and shown,
// an import stopped.
#include "teacher/widgets/ResultsPage.h"

#include "teacher-pages/widgets/PageTesting.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChartView>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace izpit {
namespace {

using test::Find;

void Generate(const QString& folder, int pupils) {
    QProcess gen;
    gen.start(QStringLiteral(IZPIT_RESULTS_GEN), {folder, QString::number(pupils), QStringLiteral("12")});
    ASSERT_TRUE(gen.waitForFinished(60000));
    ASSERT_EQ(gen.exitCode(), 0);
}

int ChartTotal(QChartView* view) {
    int total = 0;
    for (QAbstractSeries* s : view->chart()->series())
        for (QBarSet* set : static_cast<QBarSeries*>(s)->barSets())
            for (int i = 0; i < set->count(); ++i)
                total += static_cast<int>(set->at(i));
    return total;
}

class ResultsPageTest : public testing::Test {
  protected:
    void SetUp() override {
        stick = dir.filePath(QStringLiteral("stick"));
        dialogs.chooseFolder = [this](QWidget*, const QString&, const QString&) { return stick; };
        dialogs.chooseSaveFile = [this](QWidget*, const QString&, const QString&, const QString& filter) {
            return dir.filePath(filter.contains(u"xlsx") ? QStringLiteral("10b.xlsx")
                                                         : QStringLiteral("10b.pdf"));
        };
        dialogs.openUrl = [this](const QUrl& url) {
            opened << url;
            return true;
        };
        page = std::make_unique<ResultsPage>(nullptr, dialogs);
        page->resize(1000, 640);
        page->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
        QLineEdit* db = Find<QLineEdit>(*page, QStringLiteral("resultsDatabase"));
        db->clear();
        QTest::keyClicks(db, dir.filePath(QStringLiteral("klas/10b.sqlite")));
    }
    QString Status() { return Find<QLabel>(*page, QStringLiteral("resultsStatus"))->text(); }

    QTemporaryDir dir;
    QString stick;
    PageDialogs dialogs;
    QList<QUrl> opened;
    std::unique_ptr<ResultsPage> page;
};

TEST_F(ResultsPageTest, AddsAStickShowsTheClassAndWritesTheWorkbookAndTheReport) {
    Generate(stick, 60);
    QSignalSpy done(page.get(), &ResultsPage::importFinished);
    QTest::mouseClick(Find<QPushButton>(*page, QStringLiteral("resultsAdd")), Qt::LeftButton);
    EXPECT_FALSE(Find<QPushButton>(*page, QStringLiteral("resultsAdd"))->isEnabled());
    EXPECT_FALSE(Find<QPushButton>(*page, QStringLiteral("resultsOpenDatabase"))->isEnabled());
    ASSERT_TRUE(done.wait(60000));
    EXPECT_TRUE(Find<QPushButton>(*page, QStringLiteral("resultsOpenDatabase"))->isEnabled());
    QProgressBar* progress = Find<QProgressBar>(*page, QStringLiteral("resultsProgress"));
    EXPECT_EQ(progress->value(), 60);
    EXPECT_EQ(progress->maximum(), 60);
    EXPECT_TRUE(Status().startsWith(u"Файлове: 60; нови завършени опити: 59; прекъснати: 1"))
        << Status().toStdString();

    EXPECT_EQ(Find<QComboBox>(*page, QStringLiteral("resultsTest"))->currentText(),
              QStringLiteral("QV_TAKE3 (59 ученици)"));
    EXPECT_EQ(Find<QTableWidget>(*page, QStringLiteral("resultsPupils"))->rowCount(), 60);
    QTableWidget* items = Find<QTableWidget>(*page, QStringLiteral("resultsItems"));
    ASSERT_EQ(items->rowCount(), 12);
    // The last question is keyed wrongly: the answer after the key is chosen more often, in red.
    EXPECT_EQ(items->item(11, 0)->background().color(), QColor(0xf4, 0xc7, 0xc3));
    EXPECT_FALSE(items->item(11, items->columnCount() - 1)->text().isEmpty());
    EXPECT_EQ(ChartTotal(Find<QChartView>(*page, QStringLiteral("resultsGradeChart"))), 59);
    EXPECT_EQ(ChartTotal(Find<QChartView>(*page, QStringLiteral("resultsPercentChart"))), 59);

    // The same stick again adds nothing.
    QTest::mouseClick(Find<QPushButton>(*page, QStringLiteral("resultsAdd")), Qt::LeftButton);
    ASSERT_TRUE(done.wait(60000));
    EXPECT_TRUE(Status().contains(u"вече в базата: 60")) << Status().toStdString();
    EXPECT_EQ(Find<QTableWidget>(*page, QStringLiteral("resultsPupils"))->rowCount(), 60);

    QTest::mouseClick(Find<QPushButton>(*page, QStringLiteral("resultsSaveWorkbook")), Qt::LeftButton);
    EXPECT_TRUE(Status().startsWith(u"Работна книга: записан е файлът ")) << Status().toStdString();
    QProcess check;
    // Debian's interpreter, which has python3-openpyxl.
    check.start(QStringLiteral(IZPIT_DEBIAN_PYTHON),
                {QStringLiteral(IZPIT_WORKBOOK_CHECK), dir.filePath(QStringLiteral("10b.xlsx")), stick});
    ASSERT_TRUE(check.waitForFinished(60000));
    EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardError().toStdString();

    QPushButton* show = Find<QPushButton>(*page, QStringLiteral("resultsOpenReport"));
    EXPECT_FALSE(show->isEnabled());
    QTest::mouseClick(Find<QPushButton>(*page, QStringLiteral("resultsSaveReport")), Qt::LeftButton);
    EXPECT_TRUE(Status().startsWith(u"Отчет: записан е файлът ")) << Status().toStdString();
    QFile pdf(dir.filePath(QStringLiteral("10b.pdf")));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
    ASSERT_TRUE(show->isEnabled());
    QTest::mouseClick(show, Qt::LeftButton);
    EXPECT_EQ(opened, QList<QUrl>{QUrl::fromLocalFile(dir.filePath(QStringLiteral("10b.pdf")))});

    QTabWidget* tabs = Find<QTabWidget>(*page, QStringLiteral("resultsTabs"));
    tabs->setCurrentIndex(1);
    test::Shot(*page, QStringLiteral("teacher-results-items"));
    tabs->setCurrentIndex(2);
    test::Shot(*page, QStringLiteral("teacher-results-charts"));
    tabs->setCurrentIndex(0);
    test::Shot(*page, QStringLiteral("teacher-results"));
}

TEST_F(ResultsPageTest, AnImportCanBeStoppedAndKeepsWhatWasAdded) {
    Generate(stick, 2100); // more runs than one batch of the import
    QSignalSpy done(page.get(), &ResultsPage::importFinished);
    QTest::mouseClick(Find<QPushButton>(*page, QStringLiteral("resultsAdd")), Qt::LeftButton);
    QPushButton* stop = Find<QPushButton>(*page, QStringLiteral("resultsStop"));
    ASSERT_TRUE(stop->isEnabled());
    QTest::mouseClick(stop, Qt::LeftButton);
    ASSERT_TRUE(done.wait(60000));
    EXPECT_TRUE(Status().startsWith(u"Спряно: добавени са ")) << Status().toStdString();
    EXPECT_FALSE(stop->isEnabled());
    EXPECT_TRUE(Find<QPushButton>(*page, QStringLiteral("resultsAdd"))->isEnabled());
    EXPECT_LT(Find<QTableWidget>(*page, QStringLiteral("resultsPupils"))->rowCount(), 2100);
}

TEST_F(ResultsPageTest, ADatabaseThatCannotBeOpenedIsNamed) {
    QLineEdit* db = Find<QLineEdit>(*page, QStringLiteral("resultsDatabase"));
    db->clear();
    QTest::keyClicks(db, QStringLiteral("/proc/no/10b.sqlite"));
    QTest::mouseClick(Find<QPushButton>(*page, QStringLiteral("resultsOpenDatabase")), Qt::LeftButton);
    EXPECT_TRUE(Status().startsWith(u"Базата /proc/no/10b.sqlite не може да се отвори"))
        << Status().toStdString();
    EXPECT_FALSE(Find<QPushButton>(*page, QStringLiteral("resultsSaveWorkbook"))->isEnabled());

    // A server's address with a password is refused, and the password is never shown.
    db->clear();
    QTest::keyClicks(db, QStringLiteral("postgresql://uchitel:tayna@localhost/klas"));
    QTest::mouseClick(Find<QPushButton>(*page, QStringLiteral("resultsOpenDatabase")), Qt::LeftButton);
    EXPECT_TRUE(Status().contains(u"не може да се отвори")) << Status().toStdString();
    EXPECT_FALSE(Status().contains(u"tayna")) << Status().toStdString();
}

} // namespace
} // namespace izpit
