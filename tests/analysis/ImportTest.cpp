// Importing folders of results files written by the program into the collection: runs cut short,
// tests and versions kept apart, the same run counted once, malformed files named and skipped.
#include "analysis/Import.h"

#include "common/Cp1251.h"
#include "support/Builders.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace izpit::analysis {
namespace {

using test::Harness;

struct Pupil {
    QString name;
    int right = 0; // the first `right` questions answered correctly, the next one wrongly
    bool finish = true;
};

// A run at work place `place` through the program; returns the bytes of its results file.
QByteArray WrittenRun(Harness& h, const QString& testId, int place, const Pupil& pupil, int form = 1) {
    h.platform.WriteTestFile(
        testId + QStringLiteral(".CFG"),
        test::ConfigFile(QStringLiteral("id = %1\nversion = 1.36\nsetting.37 = %2\nsetting.33 = %3\n")
                             .arg(testId)
                             .arg(form)
                             .arg(place)));
    h.W().Form_Load();
    h.Register(pupil.name, QStringLiteral(" %1").arg(place), QStringLiteral("7а"));
    if (pupil.finish) {
        for (int q = 0; q <= pupil.right; ++q) {
            if (q < pupil.right)
                h.AnswerCorrectly();
            else
                h.AnswerWrongly();
            h.W().cmdTest_Click(4);
        }
        h.platform.messages.replies = {Reply::Yes};
        h.W().mnuKrajtest_Click();
    }
    const QString name = testId + QStringLiteral("0%1").arg(place) +
                         (form == 1 ? QStringLiteral(".CSV") : QStringLiteral(".TXT"));
    return h.ResultsBytes(name);
}

ContentBundle Retitled(const QString& testId) {
    ContentBundle content = test::ShippedContent();
    QStringList rows = *content.FindList(tables::List_awtori, 0);
    rows[3] = testId;
    content.SetList(QStringLiteral("Text_wyp"), QStringLiteral("List_awtori"), 0, rows);
    return content;
}

ContentBundle WithAnotherKey() {
    ContentBundle content = test::ShippedContent();
    QStringList keys = *content.FindList(tables::Otgowori, 0);
    keys[1] = keys[1].startsWith(u'1') ? QStringLiteral("0100000") : QStringLiteral("1000000");
    content.SetList(QStringLiteral("Test_Dis"), QStringLiteral("Otgowori"), 0, keys);
    return content;
}

class Stick : public testing::Test {
  protected:
    void Put(const QString& relative, const QByteArray& bytes) {
        const QString path = dir.filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // One class's files: four finished runs in two rooms, one cut short, one copied twice, one in tabs.
    void PutClass() {
        const Pupil pupils[] = {{QStringLiteral("Ана Иванова"), 5},
                                {QStringLiteral("Борис Петров"), 3},
                                {QStringLiteral("Вера Колева"), 0},
                                {QStringLiteral("Галя Димова"), 8}};
        for (int i = 0; i < 4; ++i) {
            Harness h;
            const QByteArray bytes =
                WrittenRun(h, QStringLiteral("QV_TAKE3"), i + 1, pupils[i], i == 3 ? 3 : 1);
            Put(QStringLiteral("%1/QV_TAKE30%2.%3")
                    .arg(i < 2 ? "room1" : "room2")
                    .arg(i + 1)
                    .arg(i == 3 ? "TXT" : "CSV"),
                bytes);
            if (i == 0) Put(QStringLiteral("copy/QV_TAKE301.CSV"), bytes);
        }
        Harness cut;
        Put(QStringLiteral("room2/QV_TAKE305.CSV"),
            WrittenRun(cut, QStringLiteral("QV_TAKE3"), 5, {QString(), 0, false}));
    }
    QTemporaryDir dir;
};

TEST_F(Stick, AClassIsImportedOnceWithItsRunCutShort) {
    PutClass();
    QString error;
    auto store = ResultsStore::Open(dir.filePath(QStringLiteral("class.sqlite")), &error);
    ASSERT_TRUE(store) << error.toStdString();
    const ImportOutcome o = ImportResults(*store, {dir.path()});
    EXPECT_TRUE(o.failure.isEmpty()) << o.failure.toStdString();
    EXPECT_EQ(o.files, 6);
    EXPECT_EQ(o.finished, 4);
    EXPECT_EQ(o.started, 1);
    EXPECT_EQ(o.duplicates, 1);
    EXPECT_TRUE(o.skipped.empty());

    const std::vector<TestVersion> versions = store->Versions();
    ASSERT_EQ(versions.size(), 1u);
    EXPECT_EQ(versions[0].Name(), QStringLiteral("QV_TAKE3"));
    EXPECT_EQ(versions[0].pupils, 4);
    EXPECT_EQ(versions[0].started, 1);
    EXPECT_EQ(versions[0].questionCount, 22);
    const ClassResults c = store->Load(versions[0]);
    ASSERT_EQ(c.pupils.size(), 4u);
    ASSERT_EQ(c.version.questions.size(), 22u);
    QStringList names;
    for (const PupilRun& p : c.pupils) {
        names << p.pupilName;
        EXPECT_EQ(p.responses.size(), 22u);
        EXPECT_EQ(p.pupilClass, QStringLiteral("7а"));
        EXPECT_TRUE(p.finishedAt.isValid());
    }
    names.sort();
    EXPECT_EQ(names, (QStringList{"Ана Иванова", "Борис Петров", "Вера Колева", "Галя Димова"}));
    for (const PupilRun& p : c.pupils)
        if (p.pupilName == QStringLiteral("Борис Петров")) {
            EXPECT_EQ(p.Score(), 3);
            EXPECT_EQ(p.workPlace, QStringLiteral("02"));
            EXPECT_EQ(p.responses[0].validity + p.responses[1].validity + p.responses[2].validity, 3);
        }
    ASSERT_EQ(c.started.size(), 1u);
    EXPECT_EQ(c.started[0].workPlace, QStringLiteral("05"));
    EXPECT_EQ(c.started[0].startedAt, QDateTime(QDate(2026, 5, 12), QTime(9, 30, 0)));
}

TEST_F(Stick, ALaterImportAddsOnlyWhatIsNew) {
    PutClass();
    const QString db = dir.filePath(QStringLiteral("term.sqlite"));
    QString error;
    {
        auto store = ResultsStore::Open(db, &error);
        ASSERT_TRUE(store);
        ImportResults(*store, {dir.filePath(QStringLiteral("room1"))});
    }
    auto store = ResultsStore::Open(db, &error);
    ASSERT_TRUE(store) << error.toStdString();
    const ImportOutcome o = ImportResults(*store, {dir.path()});
    EXPECT_EQ(o.finished, 2);
    EXPECT_EQ(o.started, 1);
    EXPECT_EQ(o.duplicates, 3); // room 1's two runs and the copy
    EXPECT_EQ(store->Versions().at(0).pupils, 4);
}

TEST_F(Stick, TestsAndVersionsAreKeptApart) {
    PutClass();
    Harness other(Retitled(QStringLiteral("MATH7")));
    Put(QStringLiteral("other/MATH701.CSV"),
        WrittenRun(other, QStringLiteral("MATH7"), 1, {QStringLiteral("Дора"), 2}));
    Harness changed(WithAnotherKey());
    Put(QStringLiteral("other/QV_TAKE309.CSV"),
        WrittenRun(changed, QStringLiteral("QV_TAKE3"), 9, {QStringLiteral("Ема"), 2}));
    QString error;
    auto store = ResultsStore::Open(QString(), &error);
    ASSERT_TRUE(store);
    const ImportOutcome o = ImportResults(*store, {dir.path()});
    EXPECT_EQ(o.finished, 6);
    const std::vector<TestVersion> versions = store->Versions();
    ASSERT_EQ(versions.size(), 3u);
    EXPECT_EQ(versions[0].Name(), QStringLiteral("MATH7"));
    EXPECT_EQ(versions[1].Name(), QStringLiteral("QV_TAKE3/1"));
    EXPECT_EQ(versions[2].Name(), QStringLiteral("QV_TAKE3/2"));
    EXPECT_EQ(versions[0].pupils + versions[1].pupils + versions[2].pupils, 6);
    EXPECT_EQ(versions[1].pupils == 1 ? versions[2].pupils : versions[1].pupils, 4);

    auto only = ResultsStore::Open(QString(), &error);
    const ImportOutcome math = ImportResults(*only, {dir.path()}, QStringLiteral("math7"));
    EXPECT_EQ(math.finished, 1);
    EXPECT_EQ(math.otherTests, 7); // five finished, the copy and the run cut short
}

TEST_F(Stick, MalformedFilesAreNamedAndTheRestGoesOn) {
    PutClass();
    Put(QStringLiteral("room1/NOTES.TXT"), "some notes\r\n");
    Put(QStringLiteral("room1/QV_TAKE399.CSV"), EncodeCp1251(QStringLiteral("% успеваемост: , 20%")));
    QString error;
    auto store = ResultsStore::Open(QString(), &error);
    const ImportOutcome o = ImportResults(*store, {dir.path(), dir.filePath(QStringLiteral("missing"))});
    EXPECT_EQ(o.finished, 4);
    ASSERT_EQ(o.skipped.size(), 3u);
    EXPECT_TRUE(o.skipped[0].path.endsWith(QStringLiteral("missing")));
    EXPECT_TRUE(o.skipped[1].path.endsWith(QStringLiteral("NOTES.TXT")));
    EXPECT_EQ(o.skipped[1].line, 1);
    EXPECT_TRUE(o.skipped[2].path.endsWith(QStringLiteral("QV_TAKE399.CSV")));
    EXPECT_TRUE(o.skipped[2].reason.contains(QStringLiteral("прекъснат")));
}

TEST_F(Stick, TheFilesAreNeverChanged) {
    PutClass();
    const QString file = dir.filePath(QStringLiteral("room1/QV_TAKE301.CSV"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    const QDateTime changed = QFileInfo(file).lastModified();
    f.close();
    QString error;
    auto store = ResultsStore::Open(QString(), &error);
    ImportResults(*store, {dir.path()});
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    EXPECT_EQ(QFileInfo(file).lastModified(), changed);
}

TEST_F(Stick, ARunWithMissingAnswersInTheDatabaseIsLeftOut) {
    PutClass();
    const QString path = dir.filePath(QStringLiteral("changed.sqlite"));
    QString error;
    {
        auto store = ResultsStore::Open(path, &error);
        ImportResults(*store, {dir.path()});
    }
    {
        // Another program removes one answer of one run.
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
        other.setDatabaseName(path);
        ASSERT_TRUE(other.open());
        QSqlQuery remove(other);
        ASSERT_TRUE(remove.exec(QStringLiteral("DELETE FROM response WHERE run_id = 1 AND question = 22")));
        other.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
    auto store = ResultsStore::Open(path, &error);
    const ClassResults c = store->Load(store->Versions().at(0));
    EXPECT_EQ(c.pupils.size(), 3u);
    for (const PupilRun& p : c.pupils)
        EXPECT_EQ(p.responses.size(), 22u);
}

TEST(ResultsStore, AFileThatIsNoDatabaseIsRefused) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.sqlite"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'x'));
    f.close();
    QString error;
    EXPECT_FALSE(ResultsStore::Open(path, &error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
} // namespace izpit::analysis
