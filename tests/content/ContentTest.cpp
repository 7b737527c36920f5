// The content bundle: the shipped test, reading rows, and the content check's faults.
#include "content/ContentCheck.h"
#include "support/Builders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <set>

namespace izpit {
namespace {

using test::ShippedContentLoad;

// Checks the shipped content bundle value by value, then proves that the content check reports
// spoiled content with the file, list and row at fault. The read-only tests share the one loaded
// bundle through this function, so a test that changes content must first take a copy of the
// bundle or of the whole load. The loader and picture name tests go through the disk instead: they
// copy the content folder to a temporary one, damage it there and run the folder check on it.
const ContentBundle& Shipped() {
    return ShippedContentLoad().bundle;
}

TEST(ShippedContent, PassesTheContentCheck) {
    // Joining the faults and comparing with an empty text makes a failure print the full list of
    // faults, not just their number.
    EXPECT_EQ(CheckContent(ShippedContentLoad()).join(u'\n').toStdString(), "");
}

TEST(ShippedContent, MetadataAndKey) {
    const ContentBundle& b = Shipped();
    EXPECT_EQ(b.Row(tables::List_awtori, 0, 3), QStringLiteral("QV_TAKE3"));
    EXPECT_EQ(b.Row(tables::List_awtori, 0, 4), QStringLiteral("22"));
    EXPECT_EQ(b.Row(tables::List_awtori, 0, 5), QStringLiteral("4"));
    EXPECT_TRUE(b.Row(tables::List_awtori, 0, 2).startsWith(QStringLiteral("Автор на теста ")));
    const char* masks[] = {"1000000", "1000000", "0010000", "0001000", "0001000", "0010000",
                           "1000000", "0010000", "0001000", "0100000", "1000000", "0100000",
                           "0010000", "1000000", "0001000", "0001000", "1000000", "0100000",
                           "0010000", "0100000", "0010000", "0100000"};
    // Questions count from 1 in the lists and from 0 in masks, hence q - 1. The upper bound 22 is
    // the number that row 4 of List_awtori gives above.
    for (int q = 1; q <= 22; ++q) {
        SCOPED_TRACE(q);
        EXPECT_EQ(b.Row(tables::Otgowori, 0, q), QString::fromLatin1(masks[q - 1]));
        EXPECT_EQ(b.Row(tables::Otgowori, 1, q), QStringLiteral("1"));
        // Rows 0 to 7 are present, and row 7 holds the "?" that SetArgument replaces in a later
        // test.
        EXPECT_EQ(b.RowCount(tables::Distrak, q), 8);
        EXPECT_EQ(b.Row(tables::Distrak, q, 7), QStringLiteral("?"));
        EXPECT_EQ(b.RowCount(tables::Text_wyp, q), 2);
        EXPECT_GE(b.RowCount(tables::Text_Opis, q), 4);
        EXPECT_LE(b.RowCount(tables::Text_Opis, q), 10);
        // The first explanation line names the correct answer by its content number.
        const int correct = static_cast<int>(QString::fromLatin1(masks[q - 1]).indexOf(u'1')) + 1;
        // For question 3 the mask is "0010000": its 1 stands at index 2, so the line has to
        // contain "3".
        EXPECT_TRUE(b.Row(tables::Text_Opis, q, 1).contains(QString::number(correct)))
            << b.Row(tables::Text_Opis, q, 1).toStdString();
    }
}

TEST(ShippedContent, PicturesOfQuestionsOneFiveAndExplanationsTwoThree) {
    const ContentBundle& b = Shipped();
    // The loop runs on to 40, past the 22 questions in use, so that a stray picture under an
    // unused number is caught too.
    for (int q = 0; q <= 40; ++q) {
        SCOPED_TRACE(q);
        EXPECT_EQ(b.Picture(PictureStore::Test_GraW, q) != nullptr, q == 1 || q == 5);
        EXPECT_EQ(b.Picture(PictureStore::Test_GraO, q) != nullptr, q == 2 || q == 3);
    }
    // One picture has to exceed both limits at once; a wide one and a tall one together would not
    // do.
    bool largerThanViewer = false;
    for (auto store : {PictureStore::Test_GraW, PictureStore::Test_GraO})
        for (const auto& [q, p] : b.Pictures(store))
            largerThanViewer |= p.width > 3400 && p.height > 3350;
    EXPECT_TRUE(largerThanViewer);
    // Row 0 belongs to no question. In the table for explanations it holds a note in words, so
    // code that reads these rows as numbers has to start at row 1.
    EXPECT_EQ(b.Row(tables::Grafika_Spi_W, 0, 0), QStringLiteral("0"));
    EXPECT_EQ(b.Row(tables::Grafika_Spi_O, 0, 0),
              QStringLiteral("Всеки ред отразява вида графика за въпрос като този ред е нулев"));
}

TEST(ShippedContent, EffectTablesAsPrinted) {
    const ContentBundle& b = Shipped();
    // Row 0 of list 0 gives the number of effect tables, which are the lists 1 to 30 compared at
    // the end of this test.
    EXPECT_EQ(b.Row(tables::Rev_Graf, 0, 0), QStringLiteral("30"));
    // Rows 1 and 8 of table 1, the first two grid rows of table 25.
    const int table1Row1[] = {61, 11, 12, 13, 14, 15, 16, 17, 18, 93};
    const int table1Row8[] = {68, 43, 44, 45, 46, 47, 48, 49, 50, 100};
    const int table25Row0[] = {1, 4, 9, 16, 25, 36, 49, 64, 81, 100};
    const int table25Row1[] = {3, 8, 15, 24, 35, 48, 63, 80, 99, 82};
    // A table is one flat list of 100 steps, ten to a grid row, so the cell in row r and column c
    // is entry 10 * r + c. Row 8 of table 1 is therefore entries 80 to 89.
    for (int c = 0; c < 10; ++c) {
        EXPECT_EQ(b.Row(tables::Rev_Graf, 1, 10 + c).toInt(), table1Row1[c]);
        EXPECT_EQ(b.Row(tables::Rev_Graf, 1, 80 + c).toInt(), table1Row8[c]);
        EXPECT_EQ(b.Row(tables::Rev_Graf, 25, c).toInt(), table25Row0[c]);
        EXPECT_EQ(b.Row(tables::Rev_Graf, 25, 10 + c).toInt(), table25Row1[c]);
    }
    // The set drops equal tables, so a size of 30 proves that no table is a copy of another.
    std::set<QStringList> distinct;
    for (int k = 1; k <= 30; ++k)
        distinct.insert(b.FindList(tables::Rev_Graf, k)->mid(0, 100));
    EXPECT_EQ(distinct.size(), 30u);
}

TEST(ShippedContent, AppearanceTable) {
    // Values are compared as stored text. Row 3 is the packed form of rows 4 to 6: 128 * 65536 +
    // 128 * 256 + 128 = 8421504. Row 7 relates to rows 8 to 10 in the same way, with 200 giving
    // 13158600.
    const char* rows[] = {"Times New Roman",
                          "",
                          "12",
                          "8421504",
                          "128",
                          "128",
                          "128",
                          "13158600",
                          "200",
                          "200",
                          "200",
                          "0",
                          "0",
                          "0",
                          "0",
                          "13486794",
                          "202",
                          "202",
                          "202"};
    // The count has to be checked by itself, because a row beyond the end reads as empty and would
    // look the same as a stored empty row.
    ASSERT_EQ(Shipped().RowCount(tables::List_font, 1), 19);
    for (int r = 0; r < 19; ++r)
        EXPECT_EQ(Shipped().Row(tables::List_font, 1, r), QString::fromUtf8(rows[r])) << r;
}

TEST(ContentBundle, RowsBeyondTheEndReadEmpty) {
    const ContentBundle& b = Shipped();
    // List 1 has two rows, so row 5 lies beyond its end. List 39 below has no rows, and reading it
    // gives the same empty text; RowCount is what tells a missing row from an empty one.
    EXPECT_EQ(b.Row(tables::Text_wyp, 1, 5), QString());
    EXPECT_EQ(b.Row(tables::Grafika_Spi_W, 0, 36), QString());
    EXPECT_EQ(b.Row(tables::Text_wyp, 39, 0), QString());
    EXPECT_EQ(b.RowCount(tables::Text_wyp, 39), 0);
}

TEST(ContentBundle, ArgumentAndAppearanceChangesStayInMemory) {
    // The copy is what keeps the change local. The last check reads the shared bundle again and
    // must still find "?", or other tests would depend on the order they run in.
    ContentBundle b = Shipped();
    b.SetArgument(3, QStringLiteral("защото маската е /26"));
    EXPECT_EQ(b.Row(tables::Distrak, 3, 7), QStringLiteral("защото маската е /26"));
    b.AppendAppearanceRow(QStringLiteral("Liberation Serif"));
    // The shipped list ends at row 18, so the appended font becomes row 19.
    EXPECT_EQ(b.Row(tables::List_font, 1, 19), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(Shipped().Row(tables::Distrak, 3, 7), QStringLiteral("?"));
}

// One way to spoil good content, and the fault it must cause. Since the text is compared as a
// prefix, a case can stop before the part of the message it does not want to fix.
struct FaultCase {
    const char* name;
    std::function<void(ContentBundle&)> spoil;
    const char* fault; // the start of the expected fault line
};

class ContentFaultTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(ContentFaultTest, NamesFileListAndRow) {
    // A copy of the load, since spoil writes into its bundle and the shared one has to stay whole
    // for the next case.
    ContentLoad load = ShippedContentLoad();
    GetParam().spoil(load.bundle);
    const QStringList faults = CheckContent(load);
    ASSERT_FALSE(faults.isEmpty());
    // Just the first fault is compared, so a case has to break one thing and cause no earlier
    // fault elsewhere.
    EXPECT_TRUE(faults.first().startsWith(QString::fromUtf8(GetParam().fault)))
        << faults.join(u'\n').toStdString();
}

// Replaces one row by copying the list, changing the copy and storing it back. The list and the
// row have to exist already, as neither is created here.
void SetRow(ContentBundle& b, const char* store, const char* table, int list, int row, const QString& text) {
    QStringList rows = *b.FindList(TableRef{store, table}, list);
    rows[row] = text;
    b.SetList(QString::fromLatin1(store), QString::fromLatin1(table), list, rows);
}

// Mask "0000100" does contain a 1, but in the fifth place, and still counts as having no correct
// answer. The doubled step stops its expected text at "row " and so leaves open which of the two
// equal steps is named. A question text of one space counts as empty.
INSTANTIATE_TEST_SUITE_P(
    Spoiled, ContentFaultTest,
    ::testing::Values(
        FaultCase{"mask_letter", [](ContentBundle& b) { SetRow(b, "Test_Dis", "Otgowori", 0, 4, "10x0000"); },
                  "Test_Dis.json: Otgowori(0) row 4:"},
        FaultCase{"mask_without_correct",
                  [](ContentBundle& b) { SetRow(b, "Test_Dis", "Otgowori", 0, 2, "0000100"); },
                  "Test_Dis.json: Otgowori(0) row 2: the answer key marks no correct answer"},
        FaultCase{"weight_fraction", [](ContentBundle& b) { SetRow(b, "Test_Dis", "Otgowori", 1, 9, "1.5"); },
                  "Test_Dis.json: Otgowori(1) row 9:"},
        FaultCase{"short_answers_list",
                  [](ContentBundle& b) {
                      // Keeps rows 0 to 6 and drops row 7, one short of the eight needed.
                      b.SetList("Test_Dis", "Distrak", 7, b.FindList(tables::Distrak, 7)->mid(0, 7));
                  },
                  "Test_Dis.json: Distrak(7): has 7 rows, needs at least 8"},
        FaultCase{"effect_step_twice", [](ContentBundle& b) { SetRow(b, "Cwiat", "Rev_Graf", 12, 40, "1"); },
                  "Cwiat.json: Rev_Graf(12) row "},
        FaultCase{"effect_step_text", [](ContentBundle& b) { SetRow(b, "Cwiat", "Rev_Graf", 3, 0, "01"); },
                  "Cwiat.json: Rev_Graf(3) row 0: the step \"01\""},
        FaultCase{"picture_kind_without_picture",
                  [](ContentBundle& b) { SetRow(b, "Test_GraW", "Grafika_Spi", 0, 7, "1"); },
                  "Test_GraW.json: Grafika_Spi(0) row 7: names a picture"},
        FaultCase{"picture_that_does_not_decode",
                  [](ContentBundle& b) {
                      // The header is whole, so the loader takes it; the pixels are cut off.
                      const QByteArray cut = b.Picture(PictureStore::Test_GraO, 2)->encoded.left(200);
                      b.SetPicture(PictureStore::Test_GraO, 2, PictureFromFile(cut).value());
                  },
                  "Test_GraO.json: Grafika_Spi(0): picture 2 cannot be decoded"},
        FaultCase{"too_many_questions",
                  [](ContentBundle& b) { SetRow(b, "Text_wyp", "List_awtori", 0, 4, "41"); },
                  "Text_wyp.json: List_awtori(0) row 4:"},
        FaultCase{"empty_question", [](ContentBundle& b) { SetRow(b, "Text_wyp", "Text_wyp", 13, 1, " "); },
                  "Text_wyp.json: Text_wyp(13) row 1: the question text is empty"}),
    test::CaseName);

TEST(ContentLoader, NamesBrokenFiles) {
    QTemporaryDir dir;
    const QString shipped = QStringLiteral(IZPIT_TEST_CONTENT_DIR);
    for (const QString& name : QDir(shipped).entryList(QDir::Files))
        QFile::copy(shipped + u'/' + name, dir.path() + u'/' + name);
    // Two files are damaged in different ways, and both faults must appear in one run: the check
    // may not stop at the first broken file.
    QFile broken(dir.path() + QStringLiteral("/text_dop.json"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    broken.write("{ \"store\": \"text_dop\", \"tables\": ");
    broken.close();
    // The JSON still names this picture, so the fault has to come from the failed read of the
    // file.
    QFile::remove(dir.path() + QStringLiteral("/Test_GraO_3.png"));
    const QStringList faults = CheckContentFolder(dir.path());
    EXPECT_TRUE(faults.filter(QStringLiteral("text_dop.json: not a JSON object")).size() == 1)
        << faults.join(u'\n').toStdString();
    EXPECT_TRUE(
        faults.filter(QStringLiteral("Test_GraO.json: picture 3: Test_GraO_3.png cannot be read")).size() ==
        1)
        << faults.join(u'\n').toStdString();
}

// The build embeds only the "*.png" files of the content folder itself; the check refuses every
// other name, even when the file it names can be read.
class PictureNameTest : public ::testing::TestWithParam<const char*> {};

TEST_P(PictureNameTest, ANameTheBuildDoesNotEmbedIsRefused) {
    QTemporaryDir dir;
    const QString shipped = QStringLiteral(IZPIT_TEST_CONTENT_DIR);
    for (const QString& name : QDir(shipped).entryList(QDir::Files))
        QFile::copy(shipped + u'/' + name, dir.path() + u'/' + name);
    const QString name = QString::fromUtf8(GetParam());
    // The upper-case name exists in the shipped folder only where the file system ignores case.
    // There the copy below would meet the file already in place, and QFile::copy does not
    // overwrite.
    if (name.compare(QStringLiteral("Test_GraO_3.png"), Qt::CaseInsensitive) == 0 &&
        QFileInfo::exists(shipped + QStringLiteral("/TEST_GRAO_3.PNG")))
        GTEST_SKIP() << "names that differ only in case are one file here";
    // Makes the "pictures" folder for the first case; for the other names the folder is already
    // there.
    QDir(dir.path()).mkpath(QFileInfo(dir.path() + u'/' + name).absolutePath());
    // A readable picture is put under the refused name, so that the fault can come from the name
    // alone and not from a missing file.
    ASSERT_TRUE(QFile::copy(shipped + QStringLiteral("/Test_GraO_3.png"), dir.path() + u'/' + name));
    QFile store(dir.path() + QStringLiteral("/Test_GraO.json"));
    ASSERT_TRUE(store.open(QIODevice::ReadOnly));
    QByteArray json = store.readAll();
    store.close();
    // Points picture 3 at the new name. The search text must match the spacing of the shipped JSON
    // exactly; otherwise nothing is replaced and the expected fault does not appear.
    json.replace("\"3\": \"Test_GraO_3.png\"", "\"3\": \"" + name.toUtf8() + "\"");
    ASSERT_TRUE(store.open(QIODevice::WriteOnly | QIODevice::Truncate));
    store.write(json);
    store.close();
    const QStringList faults = CheckContentFolder(dir.path());
    EXPECT_EQ(faults
                  .filter(QStringLiteral("Test_GraO.json: picture 3: ") + name +
                          QStringLiteral(" must be the name of a file in the content folder itself"))
                  .size(),
              1)
        << faults.join(u'\n').toStdString();
}

// A subfolder, two other spellings of the extension, a leading dot, and a name that merely
// contains ".png" before its real extension.
INSTANTIATE_TEST_SUITE_P(Names, PictureNameTest,
                         ::testing::Values("pictures/Test_GraO_3.png", "Test_GraO_3.PNG", "Test_GraO_3.Png",
                                           ".Test_GraO_3.png", "Test_GraO_3.png.jpg"));

// The same rule asked directly: spaces and Cyrillic letters are accepted, while a bare extension
// and a backslash are not.
TEST(PictureName, EmbeddableNames) {
    EXPECT_TRUE(IsEmbeddablePictureName(QStringLiteral("Test_GraO_3.png")));
    EXPECT_TRUE(IsEmbeddablePictureName(QStringLiteral("схема 1.png")));
    EXPECT_FALSE(IsEmbeddablePictureName(QStringLiteral(".png")));
    EXPECT_FALSE(IsEmbeddablePictureName(QStringLiteral("a\\b.png")));
}

} // namespace
} // namespace izpit
