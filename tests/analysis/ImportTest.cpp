// Importing folders of results files written by the program into the collection, on both databases:
// runs cut short, tests and versions kept apart, the same run counted once, malformed files and files
// that are not files named and skipped, two imports at once.
#include "analysis/Import.h"

#include "analysis/HandClass.h"
#include "analysis/ItemAnalysis.h"
#include "analysis/StoreUnderTest.h"
#include "common/Cp1251.h"
#include "support/Builders.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace izpit::analysis {
namespace {

using izpit::test::Harness;
using test::Backend;

// One pupil's run as a recipe for WrittenRun. The answers given are `right` plus one, so `right`
// has to stay below the number of questions; the questions after the wrong one are left
// unanswered.
struct Pupil {
    QString name;
    int right = 0; // the first `right` questions answered correctly, the next one wrongly
    // When false, the run stops after registration and `right` is not used: the results file is
    // then that of a run cut short.
    bool finish = true;
};

// A run at work place `place` through the program; returns the bytes of its results file.
QByteArray WrittenRun(Harness& h, const QString& testId, int place, const Pupil& pupil, int form = 1) {
    // The settings are written before the window is loaded, so that the run starts with its own
    // test id, file form and work place.
    h.platform.WriteTestFile(
        testId + QStringLiteral(".CFG"),
        izpit::test::ConfigFile(QStringLiteral("id = %1\nversion = 1.36\nsetting.37 = %2\nsetting.33 = %3\n")
                                    .arg(testId)
                                    .arg(form)
                                    .arg(place)));
    h.W().Form_Load();
    h.Register(pupil.name, QStringLiteral(" %1").arg(place), QStringLiteral("7а"));
    if (pupil.finish) {
        // The bound is inclusive. With right = 3, questions 0, 1 and 2 are answered correctly and
        // question 3 wrongly; with right = 0 there is a single answer, a wrong one.
        for (int q = 0; q <= pupil.right; ++q) {
            if (q < pupil.right)
                h.AnswerCorrectly();
            else
                h.AnswerWrongly();
            h.W().cmdTest_Click(4);
        }
        // The reply is put in the queue before the click, because the click itself asks for the
        // confirmation and has to find the answer there.
        h.platform.messages.replies = {Reply::Yes};
        h.W().mnuKrajtest_Click();
    }
    // The name the results are looked up under: the test id, a zero, the place, and an extension
    // that follows the form. Place 5 in form 1 gives QV_TAKE305.CSV, place 100 gives
    // QV_TAKE30100.CSV, and form 3 at place 4 gives QV_TAKE304.TXT.
    const QString name = testId + QStringLiteral("0%1").arg(place) +
                         (form == 1 ? QStringLiteral(".CSV") : QStringLiteral(".TXT"));
    return h.ResultsBytes(name);
}

// The shipped content under another test id. Only row 3 of the list is replaced, so the questions
// and keys stay those of the shipped test, and runs of the two can be told apart by the id alone.
ContentBundle Retitled(const QString& testId) {
    ContentBundle content = izpit::test::ShippedContent();
    QStringList rows = *content.FindList(tables::List_awtori, 0);
    rows[3] = testId;
    content.SetList(QStringLiteral("Text_wyp"), QStringLiteral("List_awtori"), 0, rows);
    return content;
}

// The shipped content with one key changed and the test id kept, which makes a second version of
// the same test.
ContentBundle WithAnotherKey() {
    ContentBundle content = izpit::test::ShippedContent();
    QStringList keys = *content.FindList(tables::Otgowori, 0);
    // The new key differs from the old one whatever that was: a key that starts with 1 gets one
    // that starts with 0, and any other gets one that starts with 1.
    keys[1] = keys[1].startsWith(u'1') ? QStringLiteral("0100000") : QStringLiteral("1000000");
    content.SetList(QStringLiteral("Test_Dis"), QStringLiteral("Otgowori"), 0, keys);
    return content;
}

// Each test runs against a new store and its own temporary folder, which holds the results files
// to import. Helpers that return a value report a failure with EXPECT and hand back null or an
// empty value, since ASSERT can only be used in functions that return nothing; the tests therefore
// check the store themselves.
class Stick : public testing::TestWithParam<Backend> {
  protected:
    void SetUp() override {
        QString skip;
        address = test::FreshStore(GetParam(), dir, &skip);
        // A skip in SetUp keeps the test body from running, so a database that is not available
        // here shows as skipped with its reason, not as failed.
        if (address.isEmpty()) GTEST_SKIP() << skip.toStdString();
    }
    // May return null after reporting the error, so each caller asserts the store before using it.
    // Opening again at the same address shows what was really kept in the database.
    std::unique_ptr<ResultsStore> Open() {
        QString error;
        auto store = ResultsStore::Open(address, &error);
        EXPECT_TRUE(store) << error.toStdString();
        return store;
    }
    // Makes the folders on the way and replaces a file already there. A failed ASSERT leaves only
    // this helper; the test that called it goes on.
    void Put(const QString& relative, const QByteArray& bytes) {
        const QString path = dir.filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // One class's files: four finished runs in two rooms, one cut short, one copied twice, one in tabs.
    void PutClass(const QString& under = QStringLiteral("stick")) {
        const Pupil pupils[] = {{QStringLiteral("Ана Иванова"), 5},
                                {QStringLiteral("Борис Петров"), 3},
                                {QStringLiteral("Вера Колева"), 0},
                                {QStringLiteral("Галя Димова"), 8}};
        // Run i sits at place i + 1: places 1 and 2 go to room1, 3 and 4 to room2. The last one is
        // written in form 3 and so gets the extension TXT.
        for (int i = 0; i < 4; ++i) {
            // A new program for each run, so that nothing of the pupil before is carried into the
            // next file.
            Harness h;
            const QByteArray bytes =
                WrittenRun(h, QStringLiteral("QV_TAKE3"), i + 1, pupils[i], i == 3 ? 3 : 1);
            Put(QStringLiteral("%1/%2/QV_TAKE30%3.%4")
                    .arg(under)
                    .arg(i < 2 ? "room1" : "room2")
                    .arg(i + 1)
                    .arg(i == 3 ? "TXT" : "CSV"),
                bytes);
            // The same bytes under the same name in another folder: the copy has to be recognised
            // by what is in it, not by its path.
            if (i == 0) Put(under + QStringLiteral("/copy/QV_TAKE301.CSV"), bytes);
        }
        Harness cut;
        Put(under + QStringLiteral("/room2/QV_TAKE305.CSV"),
            WrittenRun(cut, QStringLiteral("QV_TAKE3"), 5, {QString(), 0, false}));
    }
    // The underscore is needed: a member function called Stick would be taken for the class's
    // constructor.
    QString Stick_() const { return dir.filePath(QStringLiteral("stick")); }
    // Gives an empty list on failure. Callers that need the first version use at(0), which throws
    // on an empty list and so fails the test instead of reading past the end.
    std::vector<TestVersion> VersionsOf(ResultsStore& store) {
        QString error;
        auto versions = store.Versions(&error);
        EXPECT_TRUE(versions) << error.toStdString();
        return versions ? *versions : std::vector<TestVersion>();
    }
    // When a school is named, only the runs filed under it are loaded.
    ClassResults LoadOf(ResultsStore& store, const TestVersion& v, const QString& school = QString()) {
        QString error;
        auto loaded = store.Load(v, &error, school);
        EXPECT_TRUE(loaded) << error.toStdString();
        return loaded ? *loaded : ClassResults();
    }
    QTemporaryDir dir;
    QString address;
};

TEST_P(Stick, AClassIsImportedOnceWithItsRunCutShort) {
    PutClass();
    auto store = Open();
    ASSERT_TRUE(store);
    const ImportOutcome o = ImportResults(*store, {Stick_()});
    EXPECT_TRUE(o.failure.isEmpty()) << o.failure.toStdString();
    // Six files: four finished runs, the copy of the first one and the run cut short. The three
    // counts below add up to them.
    EXPECT_EQ(o.files, 6);
    EXPECT_EQ(o.finished, 4);
    EXPECT_EQ(o.started, 1);
    EXPECT_EQ(o.duplicates, 1);
    EXPECT_TRUE(o.skipped.empty());

    const std::vector<TestVersion> versions = VersionsOf(*store);
    ASSERT_EQ(versions.size(), 1u);
    EXPECT_EQ(versions[0].Name(), QStringLiteral("QV_TAKE3"));
    // The version counts finished runs and runs cut short separately: the fifth pupil is in
    // `started` and not in `pupils`.
    EXPECT_EQ(versions[0].pupils, 4);
    EXPECT_EQ(versions[0].started, 1);
    EXPECT_EQ(versions[0].questionCount, 22);
    const ClassResults c = LoadOf(*store, versions[0]);
    ASSERT_EQ(c.pupils.size(), 4u);
    ASSERT_EQ(c.version.questions.size(), 22u);
    QStringList names;
    for (const PupilRun& p : c.pupils) {
        names << p.pupilName;
        // Each run has a row for each of the 22 questions, although the busiest pupil here
        // answered only nine (eight right and one wrong).
        EXPECT_EQ(p.responses.size(), 22u);
        EXPECT_EQ(p.pupilClass, QStringLiteral("7а"));
        EXPECT_EQ(p.school, QStringLiteral("stick")); // the folder given
        EXPECT_TRUE(p.finishedAt.isValid());
    }
    // Sorted first, so that the test does not depend on the order in which the store returns the
    // runs.
    names.sort();
    EXPECT_EQ(names, (QStringList{"Ана Иванова", "Борис Петров", "Вера Колева", "Галя Димова"}));
    for (const PupilRun& p : c.pupils)
        if (p.pupilName == QStringLiteral("Борис Петров")) {
            EXPECT_EQ(p.Score(), 3);
            EXPECT_EQ(p.workPlace, QStringLiteral("02"));
            // A right answer has validity 1, a wrong one -1 and an unanswered one 0, so three
            // questions add up to 3 only when all of them are right.
            EXPECT_EQ(p.responses[0].validity + p.responses[1].validity + p.responses[2].validity, 3);
        }
    ASSERT_EQ(c.started.size(), 1u);
    EXPECT_EQ(c.started[0].workPlace, QStringLiteral("05"));
    EXPECT_EQ(c.started[0].startedAt, QDateTime(QDate(2026, 5, 12), QTime(9, 30, 0)));
}

TEST_P(Stick, ALaterImportAddsOnlyWhatIsNew) {
    PutClass();
    {
        auto store = Open();
        ASSERT_TRUE(store);
        // Only room1 goes in at first: the runs of places 1 and 2. The block then closes the
        // store, so the second import can know of them only from the database.
        ImportResults(*store, {dir.filePath(QStringLiteral("stick/room1"))});
    }
    auto store = Open();
    ASSERT_TRUE(store);
    const ImportOutcome o = ImportResults(*store, {Stick_()});
    // The two finished runs of room2, places 3 and 4, are the new ones.
    EXPECT_EQ(o.finished, 2);
    EXPECT_EQ(o.started, 1);
    EXPECT_EQ(o.duplicates, 3); // room 1's two runs and the copy
    EXPECT_EQ(VersionsOf(*store).at(0).pupils, 4);
}

TEST_P(Stick, TestsAndVersionsAreKeptApart) {
    PutClass();
    // The same questions under another id, then below the same id with another key: the first has
    // to become a test of its own, the second a version of its own.
    Harness other(Retitled(QStringLiteral("MATH7")));
    Put(QStringLiteral("stick/other/MATH701.CSV"),
        WrittenRun(other, QStringLiteral("MATH7"), 1, {QStringLiteral("Дора"), 2}));
    Harness changed(WithAnotherKey());
    Put(QStringLiteral("stick/other/QV_TAKE309.CSV"),
        WrittenRun(changed, QStringLiteral("QV_TAKE3"), 9, {QStringLiteral("Ема"), 2}));
    auto store = Open();
    ASSERT_TRUE(store);
    const ImportOutcome o = ImportResults(*store, {Stick_()});
    // Four of the class, one of MATH7 and one with the changed key.
    EXPECT_EQ(o.finished, 6);
    const std::vector<TestVersion> versions = VersionsOf(*store);
    ASSERT_EQ(versions.size(), 3u);
    EXPECT_EQ(versions[0].Name(), QStringLiteral("MATH7"));
    // A number is added to the name only where a test has more than one version: MATH7 keeps its
    // plain name here, as QV_TAKE3 does when it is imported alone.
    EXPECT_EQ(versions[1].Name(), QStringLiteral("QV_TAKE3/1"));
    EXPECT_EQ(versions[2].Name(), QStringLiteral("QV_TAKE3/2"));
    EXPECT_EQ(versions[0].pupils + versions[1].pupils + versions[2].pupils, 6);
    // Which of the two versions gets number 1 is left open. If the first has the single pupil, the
    // second must have the four; otherwise the first must have them.
    EXPECT_EQ(versions[1].pupils == 1 ? versions[2].pupils : versions[1].pupils, 4);

    QString error;
    auto only = ResultsStore::Open(QString(), &error);
    // The last argument limits the import to one test, and its case does not matter: "math7" finds
    // MATH7. Of the eight files one is taken and seven are counted as belonging to other tests,
    // the copy among them.
    const ImportOutcome math = ImportResults(*only, {Stick_()}, QStringLiteral("math7"));
    EXPECT_EQ(math.finished, 1);
    EXPECT_EQ(math.otherTests, 7); // five finished, the copy and the run cut short
}

TEST_P(Stick, MalformedFilesAreNamedAndTheRestGoesOn) {
    PutClass();
    // Not a results file at all: it has to be refused at its first line, though its extension is
    // one that results files have.
    Put(QStringLiteral("stick/room1/NOTES.TXT"), "some notes\r\n");
    // This one starts as a results file does and then breaks off, so the reason has to say that it
    // is cut short and not that it is foreign. It is encoded in code page 1251 because the
    // Cyrillic heading must be readable to be recognised.
    Put(QStringLiteral("stick/room1/QV_TAKE399.CSV"), EncodeCp1251(QStringLiteral("% успеваемост: , 20%")));
    auto store = Open();
    ASSERT_TRUE(store);
    const ImportOutcome o = ImportResults(*store, {Stick_(), dir.filePath(QStringLiteral("missing"))});
    EXPECT_EQ(o.finished, 4);
    ASSERT_EQ(o.skipped.size(), 3u);
    // The missing folder is named first although it was given second; the two files follow in the
    // order of their names.
    EXPECT_TRUE(o.skipped[0].path.endsWith(QStringLiteral("missing")));
    EXPECT_TRUE(o.skipped[1].path.endsWith(QStringLiteral("NOTES.TXT")));
    EXPECT_EQ(o.skipped[1].line, 1);
    EXPECT_TRUE(o.skipped[2].path.endsWith(QStringLiteral("QV_TAKE399.CSV")));
    EXPECT_TRUE(o.skipped[2].reason.contains(QStringLiteral("прекъснат")));
}

TEST_P(Stick, TheFilesAreNeverChanged) {
    PutClass();
    const QString file = dir.filePath(QStringLiteral("stick/room1/QV_TAKE301.CSV"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    const QDateTime changed = QFileInfo(file).lastModified();
    // Closed here so that the same object can be opened again after the import.
    f.close();
    auto store = Open();
    ASSERT_TRUE(store);
    ImportResults(*store, {Stick_()});
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    // A new QFileInfo asks the file system again; one made before the import could answer with the
    // time it had remembered.
    EXPECT_EQ(QFileInfo(file).lastModified(), changed);
}

TEST_P(Stick, ARunWithMissingAnswersInTheDatabaseIsLeftOut) {
    PutClass();
    {
        auto store = Open();
        ASSERT_TRUE(store);
        ImportResults(*store, {Stick_()});
    }
    {
        // Another program removes one answer of one run.
        QSqlDatabase other = test::OtherConnection(GetParam(), address, QStringLiteral("other"));
        ASSERT_TRUE(other.open());
        QSqlQuery remove(other);
        // Leaves the first run with 21 of its 22 answers. The run's own row stays, so the store
        // can notice the gap only by comparing the answers with the questions of the version.
        ASSERT_TRUE(remove.exec(QStringLiteral("DELETE FROM response WHERE run_id = 1 AND question = 22")));
        other.close();
    }
    // Called only after the block has destroyed the connection object and its query: Qt warns and
    // the queries stop working if a connection is removed while it is in use.
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
    auto store = Open();
    ASSERT_TRUE(store);
    const ClassResults c = LoadOf(*store, VersionsOf(*store).at(0));
    // The incomplete run is left out whole; it does not come back with a missing answer that would
    // shift the figures of the other questions.
    EXPECT_EQ(c.pupils.size(), 3u);
    for (const PupilRun& p : c.pupils)
        EXPECT_EQ(p.responses.size(), 22u);
}

// Runs built from the class worked out by hand go into the database and come back with the same figures.
TEST_P(Stick, TheHandComputedClassComesBackWithItsFigures) {
    const ClassResults hand = HandClass();
    std::vector<NewRun> runs;
    for (const PupilRun& p : hand.pupils) {
        // The records are built directly, without files or the reader, so a difference in the
        // figures can come only from the store.
        NewRun run;
        ResultsRecord& r = run.record;
        r.kind = ResultsRecord::Kind::Finished;
        r.testId = hand.version.testId;
        r.fileName = QStringLiteral("QV_TAKE30%1.CSV").arg(p.id);
        r.workPlace = QStringLiteral("0%1").arg(p.id);
        r.pupilName = p.pupilName;
        r.pupilClass = QStringLiteral("7а");
        r.percent = p.percent;
        r.grade = p.grade;
        for (size_t q = 0; q < p.responses.size(); ++q) {
            const Response& a = p.responses[q];
            ResultsRow row;
            row.question = hand.version.questions[q].number;
            row.key = hand.version.questions[q].key;
            row.weight = hand.version.questions[q].weight;
            row.marks = a.marks;
            row.validity = a.validity;
            row.seconds = a.seconds;
            row.attempts = a.attempts;
            row.help = a.help;
            r.rows.push_back(row);
        }
        // The identity is what makes a run the same run. Here it is the pupil's number padded with
        // zeros to 64 characters: 63 zeros and a 3 for pupil 3. It is different for each pupil and
        // the same when the runs are added again.
        run.identity = QStringLiteral("%1").arg(p.id, 64, 10, QChar(u'0'));
        run.fileTime = QDateTime(QDate(2026, 5, 12), QTime(10, p.id, 0));
        run.school = QStringLiteral("СУ 5");
        runs.push_back(run);
    }
    auto store = Open();
    ASSERT_TRUE(store);
    std::vector<ResultsStore::Added> added;
    QString error;
    ASSERT_TRUE(store->AddRuns(runs, &added, &error)) << error.toStdString();
    EXPECT_EQ(std::count(added.begin(), added.end(), ResultsStore::Added::New), 6);
    // The same runs once more: adding them succeeds, and each is reported as already there instead
    // of failing on a repeated identity.
    ASSERT_TRUE(store->AddRuns(runs, &added, &error)) << error.toStdString();
    EXPECT_EQ(std::count(added.begin(), added.end(), ResultsStore::Added::AlreadyThere), 6);

    const ClassResults back = LoadOf(*store, VersionsOf(*store).at(0), QStringLiteral("СУ 5"));
    const ClassAnalysis a = AnalyseClass(back);
    const ClassAnalysis expected = AnalyseClass(hand);
    ASSERT_EQ(back.pupils.size(), 6u);
    // Both analyses run the same code, so exact equality is asked for: a key, mark or weight
    // changed on its way through the database would show here.
    EXPECT_EQ(a.test.meanPercent, expected.test.meanPercent);
    EXPECT_EQ(a.test.sdPercent, expected.test.sdPercent);
    // By hand: 4, 2, 3, 1, 2 and 6 of the six pupils are right on the questions, so the sum of p(1
    // - p) is 38/36. The scores 5, 4, 3, 3, 2, 1 have mean 3 and variance 10/6. KR-20 is then 6/5
    // × (1 - 38/60) = 0.44.
    EXPECT_NEAR(a.test.kr20, 0.44, 1e-12);
    EXPECT_EQ(a.upperGroup, expected.upperGroup);
    for (size_t q = 0; q < 6; ++q) {
        EXPECT_EQ(a.items[q].difficulty, expected.items[q].difficulty) << q;
        EXPECT_EQ(a.items[q].discrimination, expected.items[q].discrimination) << q;
        EXPECT_EQ(a.items[q].flags, expected.items[q].flags) << q;
    }
    // The version is still found, but a school with no runs gives a class without pupils and not
    // an error.
    EXPECT_EQ(LoadOf(*store, VersionsOf(*store).at(0), QStringLiteral("ОУ 2")).pupils.size(), 0u);
}

// A NUL byte in a written argument cannot stand in a server's text: on either database it is kept as
// U+FFFD, and the rest of the import goes in.
TEST_P(Stick, ANulInAnArgumentLineIsKeptAndTheImportGoesOn) {
    PutClass();
    QFile f(dir.filePath(QStringLiteral("stick/room1/QV_TAKE301.CSV")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray bytes = f.readAll();
    f.close();
    // Line 3, question 2's row, is followed by an argument line with a NUL in it.
    QList<QByteArray> lines = bytes.split('\n');
    ASSERT_GT(lines.size(), 4);
    // The length is given because a byte array made from a plain C string would end at the NUL.
    // The \r, with the \n that join puts back, ends the line as CRLF.
    lines.insert(3, QByteArray("a\0b\r", 4));
    bytes = lines.join('\n');
    // Put outside the class's folder, so that the import below sees this one file and not the
    // intact original.
    Put(QStringLiteral("nul/QV_TAKE301.CSV"), bytes);
    auto store = Open();
    ASSERT_TRUE(store);
    const ImportOutcome o = ImportResults(*store, {dir.filePath(QStringLiteral("nul"))});
    for (const SkippedFile& s : o.skipped)
        ADD_FAILURE() << s.path.toStdString() << ": " << s.reason.toStdString();
    if (!o.skipped.empty()) return; // the reader does not take this form: nothing to carry
    EXPECT_TRUE(o.failure.isEmpty()) << o.failure.toStdString();
    EXPECT_EQ(o.finished, 1);
    const ClassResults c = LoadOf(*store, VersionsOf(*store).at(0));
    ASSERT_EQ(c.pupils.size(), 1u);
    EXPECT_TRUE(c.pupils[0].responses[1].argument.contains(QChar(0xFFFD)))
        << c.pupils[0].responses[1].argument.toStdString();
}

TEST_P(Stick, RunsCutShortAtWorkPlacesOfThreeDigitsAreFiledUnderTheirTest) {
    Harness finished;
    Put(QStringLiteral("big/QV_TAKE301.CSV"),
        WrittenRun(finished, QStringLiteral("QV_TAKE3"), 1, {QStringLiteral("Ана"), 2}));
    for (int place : {100, 101, 200}) {
        Harness cut;
        // Padding to four digits gives the name that the program itself wrote: place 100 becomes
        // 0100 and the file QV_TAKE30100.CSV.
        Put(QStringLiteral("big/QV_TAKE3%1.CSV").arg(place, 4, 10, QChar(u'0')),
            WrittenRun(cut, QStringLiteral("QV_TAKE3"), place, {QString(), 0, false}));
    }
    auto store = Open();
    ASSERT_TRUE(store);
    // Alone, "QV_TAKE30100" may be QV_TAKE3 at place 0100 or QV_TAKE301 at place 00: it is not guessed.
    const ImportOutcome alone = ImportResults(*store, {dir.filePath(QStringLiteral("big/QV_TAKE30100.CSV"))});
    EXPECT_EQ(alone.started, 0);
    ASSERT_EQ(alone.skipped.size(), 1u);
    EXPECT_TRUE(alone.skipped[0].reason.contains(QStringLiteral("QV_TAKE3 (място 0100)")))
        << alone.skipped[0].reason.toStdString();
    EXPECT_TRUE(alone.skipped[0].reason.contains(QStringLiteral("QV_TAKE301 (място 00)")));
    // With a finished run of the test in the same import, all are counted under it.
    const ImportOutcome o = ImportResults(*store, {dir.filePath(QStringLiteral("big"))});
    EXPECT_TRUE(o.skipped.empty());
    EXPECT_EQ(o.finished, 1);
    // All three count as new, the one at place 100 too: the refused attempt above left nothing of
    // it in the database.
    EXPECT_EQ(o.started, 3);
    const ClassResults c = LoadOf(*store, VersionsOf(*store).at(0));
    QStringList places;
    for (const StartedRun& s : c.started)
        places << s.workPlace;
    places.sort();
    EXPECT_EQ(places, (QStringList{"0100", "0101", "0200"}));
    // Later, the test is known from the database.
    Harness cut;
    Put(QStringLiteral("later/QV_TAKE30150.CSV"),
        WrittenRun(cut, QStringLiteral("QV_TAKE3"), 150, {QString(), 0, false}));
    // This folder has no finished run to tell the test by, so the name QV_TAKE30150 can be split
    // only with the tests already stored.
    EXPECT_EQ(ImportResults(*store, {dir.filePath(QStringLiteral("later"))}).started, 1);
}

// Two imports of the same files into one database at the same moment: both succeed, each run counts once.
TEST_P(Stick, TwoImportsAtOnceBothSucceed) {
    PutClass(QStringLiteral("a"));
    PutClass(QStringLiteral("b")); // the same runs, written again: other files, same content
    {
        auto store = Open(); // the schema exists before the two start
        ASSERT_TRUE(store);
    }
    // Each thread writes only to its own element, and the results are read after both have been
    // joined, so no lock is needed.
    ImportOutcome outcomes[2];
    std::thread imports[2];
    for (int i = 0; i < 2; ++i)
        imports[i] = std::thread([&, i] {
            QString error;
            // Each thread opens its own store, because a Qt database connection may be used only
            // in the thread that made it. A failure is carried out in the outcome.
            auto store = ResultsStore::Open(address, &error);
            if (!store) {
                outcomes[i].failure = error;
                return;
            }
            // Several rounds give the two imports more chances to meet. After the first round the
            // runs should be found as duplicates, so the sums of finished runs must not grow with
            // the rounds.
            for (int round = 0; round < 5; ++round) {
                const ImportOutcome o = ImportResults(*store, {dir.filePath(i ? "a" : "b")});
                outcomes[i].finished += o.finished;
                outcomes[i].duplicates += o.duplicates;
                if (!o.failure.isEmpty()) outcomes[i].failure = o.failure;
            }
        });
    for (std::thread& t : imports)
        t.join();
    for (const ImportOutcome& o : outcomes)
        EXPECT_TRUE(o.failure.isEmpty()) << o.failure.toStdString();
    auto store = Open();
    ASSERT_TRUE(store);
    // Added over both threads and all rounds: each of the four runs is new exactly once, whichever
    // import gets to it first.
    EXPECT_EQ(outcomes[0].finished + outcomes[1].finished, 4);
    EXPECT_EQ(VersionsOf(*store).at(0).pupils, 4);
    EXPECT_EQ(VersionsOf(*store).at(0).started, 1);
}

TEST_P(Stick, FilesThatAreNotFilesAreNamedAndNeverRead) {
    PutClass();
    const QString odd = dir.filePath(QStringLiteral("stick/odd"));
    QDir().mkpath(odd);
    // Reading /dev/zero never comes to an end, so a reader that followed this link and trusted the
    // extension would not return.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), odd + QStringLiteral("/QV_TAKE377.CSV")));
    const QString fifo = odd + QStringLiteral("/QV_TAKE378.CSV");
    // Opening a FIFO for reading waits until someone writes to it, and nobody does here: it has to
    // be recognised before it is opened.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // A link to a folder. If it were followed, the files of room1 would be read a second time, and
    // a link to a folder above would lead round in a circle.
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("stick/room1")), odd + QStringLiteral("/loop")));
    auto store = Open();
    ASSERT_TRUE(store);
    // The FIFO also named on its own: neither may block.
    const ImportOutcome o = ImportResults(*store, {Stick_(), fifo});
    EXPECT_EQ(o.finished, 4);
    QStringList named;
    for (const SkippedFile& s : o.skipped)
        named << QFileInfo(s.path).fileName() + QStringLiteral(": ") + s.reason;
    named.sort();
    // The FIFO stands twice, once found in the folder and once given by its own path. The sort
    // puts capitals before small letters, so "loop" comes last.
    EXPECT_EQ(named, (QStringList{"QV_TAKE377.CSV: това е устройство, а не файл",
                                  "QV_TAKE378.CSV: това е именуван канал (FIFO), а не файл",
                                  "QV_TAKE378.CSV: това е именуван канал (FIFO), а не файл",
                                  "loop: връзка към папка; не се следва"}))
        << named.join(u'\n').toStdString();
}

TEST_P(Stick, AFolderThatCannotBeReadIsNamed) {
    // Permissions do not stop root, so the folder would be read and there would be nothing to
    // name.
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads every folder; tests/tools/results-store.sh checks this as nobody";
    PutClass();
    const QString closed = dir.filePath(QStringLiteral("stick/room2"));
    ASSERT_EQ(chmod(QFile::encodeName(closed).constData(), 0), 0);
    auto store = Open();
    ASSERT_TRUE(store);
    const ImportOutcome o = ImportResults(*store, {Stick_()});
    // The rights are given back before the first check that can end the test; otherwise the
    // temporary folder could not be emptied and removed.
    chmod(QFile::encodeName(closed).constData(), 0700);
    // The folder is named once, in place of the three files inside it, which cannot be listed.
    ASSERT_EQ(o.skipped.size(), 1u);
    EXPECT_EQ(o.skipped[0].path, closed);
    EXPECT_EQ(o.skipped[0].reason, QStringLiteral("папката не може да бъде прочетена: няма права за четене"));
}

// Runs each test of the fixture once for each database, with the database's name in the name of
// the test.
INSTANTIATE_TEST_SUITE_P(BothDatabases, Stick, testing::ValuesIn(test::kBothBackends), test::BackendName);

TEST(ResultsStore, AFileThatIsNoDatabaseIsRefusedInBulgarian) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.sqlite"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // SQLite opens a file without looking into it, so 4096 bytes that are no database are noticed
    // only when the tables are prepared. That is why the message expected below speaks of
    // preparing and not of opening.
    f.write(QByteArray(4096, 'x'));
    f.close();
    QString error;
    EXPECT_FALSE(ResultsStore::Open(path, &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("базата не може да бъде подготвена: файлът е повреден")))
        << error.toStdString();
}

TEST(ResultsStore, ADatabaseOfTheFirstSchemaGetsItsSchoolColumn) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.sqlite"));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("old"));
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE store_info (name VARCHAR(32) NOT NULL PRIMARY KEY,"
                                          " value VARCHAR(64) NOT NULL)")));
        // This row tells the store which schema it has before it, and so that the column has to be
        // added.
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO store_info VALUES ('schema', '1')")));
        ASSERT_TRUE(
            q.exec(QStringLiteral("CREATE TABLE run (id INTEGER NOT NULL PRIMARY KEY, identity CHAR(64)"
                                  " NOT NULL UNIQUE)")));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("old"));
    QString error;
    // The store lives only to the end of this statement, so its connection is gone before the test
    // opens its own to look at the result.
    ASSERT_TRUE(ResultsStore::Open(path, &error)) << error.toStdString();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("old2"));
    db.setDatabaseName(path);
    ASSERT_TRUE(db.open());
    QSqlQuery q(db);
    // The query succeeds only if the column exists; the table may well be empty.
    EXPECT_TRUE(q.exec(QStringLiteral("SELECT school FROM run")));
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT value FROM store_info")) && q.next());
    // The version is raised together with the column, so that the next opening does not try to add
    // it again.
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("2"));
    // Ends the query that is still on its row, so that it does not hold the database when the
    // connection is closed.
    q.finish();
    db.close();
}

// One results file name without its extension, the tests known beforehand and the split expected.
// `name` becomes part of the test's name, so it may hold only letters and digits and must not
// repeat.
struct SplitCase {
    const char* name;
    const char* base;
    QStringList known;
    const char* test; // "" when ambiguous
    const char* place;
};

// GoogleTest finds this by the type of its argument and prints the case's name; without it, a
// failure would show the raw bytes of the structure.
void PrintTo(const SplitCase& c, std::ostream* os) {
    *os << c.name;
}

class StartedNames : public testing::TestWithParam<SplitCase> {};

TEST_P(StartedNames, AreSplitWithTheTestsKnown) {
    const SplitCase& c = GetParam();
    QStringList candidates;
    const auto [test, place] = SplitStartedName(QString::fromUtf8(c.base), c.known, &candidates);
    EXPECT_EQ(test, QString::fromUtf8(c.test)) << candidates.join(u',').toStdString();
    EXPECT_EQ(place, QString::fromUtf8(c.place));
    // The candidates are filled exactly when no split was chosen: an empty expected test means
    // that there must be some to show to the user.
    EXPECT_EQ(candidates.isEmpty(), *c.test != 0);
}

// QV_TAKE30100 can be QV_TAKE3 with 0100 or QV_TAKE301 with 00. One of them known decides it; none
// or both known leave it open. MATH70101 stays open too, as MATH7 with 0101 or MATH701 with 01,
// because the known test is neither. QV_TAKE3010 needs no help: a lone 0 is not accepted as a
// place.
INSTANTIATE_TEST_SUITE_P(
    Names, StartedNames,
    testing::Values(SplitCase{"OneSplitOnly", "QV_TAKE305", {}, "QV_TAKE3", "05"},
                    SplitCase{"PlaceTen", "QV_TAKE3010", {}, "QV_TAKE3", "010"},
                    SplitCase{"NegativePlace", "QV_TAKE3-2", {}, "QV_TAKE3", "-2"},
                    SplitCase{"HundredAlone", "QV_TAKE30100", {}, "", ""},
                    SplitCase{"HundredKnown", "QV_TAKE30100", {"QV_TAKE3"}, "QV_TAKE3", "0100"},
                    SplitCase{"OtherTestKnown", "QV_TAKE30100", {"QV_TAKE301"}, "QV_TAKE301", "00"},
                    SplitCase{"BothKnown", "QV_TAKE30100", {"QV_TAKE3", "QV_TAKE301"}, "", ""},
                    SplitCase{"KnownButNotThis", "MATH70101", {"QV_TAKE3"}, "", ""}),
    [](const testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace izpit::analysis
