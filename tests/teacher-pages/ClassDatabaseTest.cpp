// The class database of the page „Резултати“: imports in batches with progress, stopped between
// batches keeping what was added, the same files counted once, and the view of a test.
#include "teacher/ClassDatabase.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace izpit {
namespace {

// Results files of a made-up class written by the program's own writer; every 50th run is cut short.
void Generate(const QString& folder, int pupils) {
    // The generator is a separate program, given the folder, the number of pupils and 12, the
    // number that the first test meets again as its count of item rows.
    QProcess gen;
    gen.start(QStringLiteral(IZPIT_RESULTS_GEN), {folder, QString::number(pupils), QStringLiteral("12")});
    // A failed ASSERT leaves only this helper, but it is called from SetUp, and GoogleTest does
    // not run the test body after a fatal failure there.
    ASSERT_TRUE(gen.waitForFinished(60000));
    ASSERT_EQ(gen.exitCode(), 0) << gen.readAllStandardError().toStdString();
}

class ClassDatabaseTest : public testing::Test {
  protected:
    // Runs before each test, so a test starts with a fresh folder of results and no database.
    void SetUp() override { Generate(dir.filePath(QStringLiteral("stick")), Pupils()); }
    // More runs than one batch of the import for the test that stops it.
    int Pupils() const {
        // The count depends on the name of the running test: a name with "Stopped" in it gets 2100
        // runs, the others 450. Renaming a test can therefore break the numbers it expects.
        return QString::fromUtf8(testing::UnitTest::GetInstance()->current_test_info()->name())
                       .contains(u"Stopped")
                   ? 2100
                   : 450;
    }
    QString Db() const { return dir.filePath(QStringLiteral("10b.sqlite")); }
    QTemporaryDir dir;
};

TEST_F(ClassDatabaseTest, ImportsInBatchesWithProgressAndCountsACopyOnce) {
    std::vector<std::pair<int, int>> reports;
    analysis::ImportOptions options;
    options.progress = [&](int done, int total) { reports.emplace_back(done, total); };
    const ClassImport first = ImportIntoDatabase(Db(), {dir.filePath(QStringLiteral("stick"))}, options);
    EXPECT_FALSE(first.outcome.cancelled);
    EXPECT_TRUE(first.outcome.failure.isEmpty()) << first.outcome.failure.toStdString();
    EXPECT_EQ(first.total, 450);
    EXPECT_EQ(first.outcome.files, 450);
    EXPECT_TRUE(first.outcome.skipped.empty());
    // Every 50th of the 450 runs is cut short, which makes 9, so 450 - 9 = 441 are finished.
    EXPECT_EQ(first.outcome.finished, 441);
    const int added = first.outcome.finished + first.outcome.started;
    // The 9 runs that are not finished are counted either as started or as duplicates, so only the
    // sum is fixed.
    EXPECT_EQ(added + first.outcome.duplicates, 450);
    ASSERT_FALSE(reports.empty());
    // The last report must reach the total, or a progress display would stop short of its end.
    EXPECT_EQ(reports.back(), std::make_pair(450, 450));

    // The same folder goes into the same database again: all 450 files are now duplicates, the cut
    // short ones too.
    const ClassImport again = ImportIntoDatabase(Db(), {dir.filePath(QStringLiteral("stick"))}, {});
    EXPECT_EQ(again.outcome.duplicates, 450);
    EXPECT_EQ(again.outcome.finished, 0);
    EXPECT_TRUE(ImportSummary(again).contains(u"вече в базата: 450"));

    ClassDatabase db;
    QString error;
    // Open comes first, Read then makes the versions available, and Load takes one of those.
    ASSERT_TRUE(db.Open(Db(), &error)) << error.toStdString();
    ASSERT_TRUE(db.Read(&error)) << error.toStdString();
    ASSERT_EQ(db.Versions().size(), 1u);
    const std::optional<ClassView> loaded = db.Load(db.Versions()[0], &error);
    ASSERT_TRUE(loaded) << error.toStdString();
    const ClassView& view = *loaded;
    EXPECT_EQ(view.results.pupils.size(), 441u);
    // The runs cut short are listed after the finished ones.
    EXPECT_GT(view.pupils.rows.size(), view.results.pupils.size());
    EXPECT_EQ(view.items.rows.size(), 12u);
    int graded = 0, binned = 0;
    for (int c : view.grades.counts)
        graded += c;
    for (int c : view.percents.counts)
        binned += c;
    // Each finished pupil falls into one grade and one percent range, so both sums give 441; the
    // runs cut short are in neither.
    EXPECT_EQ(graded, 441);
    EXPECT_EQ(binned, 441);
    EXPECT_EQ(view.percents.labels.size(), 10);
    EXPECT_EQ(view.percents.labels.back(), QStringLiteral("90–100"));
}

TEST_F(ClassDatabaseTest, AStoppedImportKeepsTheBatchesItFinished) {
    analysis::ImportOptions options;
    options.cancelled = [] { return true; }; // after the first batch
    const ClassImport stopped = ImportIntoDatabase(Db(), {dir.filePath(QStringLiteral("stick"))}, options);
    EXPECT_TRUE(stopped.outcome.cancelled);
    EXPECT_TRUE(ImportSummary(stopped).startsWith(u"Спряно: добавени са "))
        << ImportSummary(stopped).toStdString();
    // Fewer than 2100 runs shows that the import did stop early and did not merely report it at
    // the end.
    EXPECT_LT(stopped.outcome.finished + stopped.outcome.started, 2100);

    ClassDatabase db;
    QString error;
    ASSERT_TRUE(db.Open(Db(), &error));
    ASSERT_TRUE(db.Read(&error));
    ASSERT_EQ(db.Versions().size(), 1u);
    const std::optional<ClassView> loaded = db.Load(db.Versions()[0], &error);
    ASSERT_TRUE(loaded) << error.toStdString();
    const ClassView& view = *loaded;
    const int kept = stopped.outcome.finished + stopped.outcome.started;
    // The results hold the finished runs only, so they are compared with finished and not with
    // kept.
    EXPECT_EQ(view.results.pupils.size(), static_cast<std::size_t>(stopped.outcome.finished));
    // Without this check an import that threw its first batch away would pass as well.
    EXPECT_GT(kept, 0);

    // The rest is added later without counting the first batch twice: the same as one whole import.
    const ClassImport rest = ImportIntoDatabase(Db(), {dir.filePath(QStringLiteral("stick"))}, {});
    // A second, new database takes the whole folder in one go and serves as the measure for the
    // two-part import.
    const ClassImport whole = ImportIntoDatabase(dir.filePath(QStringLiteral("whole.sqlite")),
                                                 {dir.filePath(QStringLiteral("stick"))}, {});
    EXPECT_EQ(kept + rest.outcome.finished + rest.outcome.started,
              whole.outcome.finished + whole.outcome.started);
    // The finished runs are compared separately, since a run moved from finished to started would
    // leave the sum above unchanged.
    EXPECT_EQ(stopped.outcome.finished + rest.outcome.finished, whole.outcome.finished);
}

TEST(ClassDatabase, ADatabaseThatCannotBeOpenedSaysWhy) {
    // The list of sources is empty, so the failure can only come from the database, whose folder
    // does not exist.
    const ClassImport failed = ImportIntoDatabase(QStringLiteral("/nonexistent/folder/10b.sqlite"), {}, {});
    EXPECT_FALSE(failed.outcome.failure.isEmpty());
    EXPECT_TRUE(ImportSummary(failed).startsWith(u"Базата не прие записа"));
}

TEST(FlagSeverity, WarnsOfQuestionsThatWorkAgainstTheTest) {
    analysis::ItemFigures item;
    EXPECT_EQ(SeverityOf(item), FlagSeverity::None);
    item.flags = {{analysis::FlagKind::NearlyAllRight, 0}, {analysis::FlagKind::UnchosenDistractor, 3}};
    EXPECT_EQ(SeverityOf(item), FlagSeverity::Notice);
    // One warning flag outweighs the two notices before it; the severity is that of the worst
    // flag, not of the first.
    item.flags.push_back({analysis::FlagKind::DistractorAboveKey, 2});
    EXPECT_EQ(SeverityOf(item), FlagSeverity::Warning);
    // The list is replaced here, so this flag has to give the warning alone.
    item.flags = {{analysis::FlagKind::NegativeDiscrimination, 0}};
    EXPECT_EQ(SeverityOf(item), FlagSeverity::Warning);
}

} // namespace
} // namespace izpit
