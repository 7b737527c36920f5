// The shipped test kept as a source file: written back byte for byte, the same bundle as the shipped
// content, and unchanged through a packed program.
#include "SourceFixture.h"

#include "content/ContentLoader.h"
#include "support/Svg.h"
#include "testsource/ExampleSource.h"
#include "testsource/ProgramContent.h"
#include "testsource/SourcePackage.h"
#include "testsource/SourceWriter.h"

#include <QFile>
#include <gtest/gtest.h>

namespace izpit {
namespace {

const QString kShippedFolder = QStringLiteral(IZPIT_SOURCE_DIR "/content/shipped");
// Built from kShippedFolder at start-up, so it must stay below it: constants of one file are
// initialised from top to bottom.
const QString kShippedSource = kShippedFolder + QStringLiteral("/QV_TAKE3.yaml");

// Opened without text mode, so line ends arrive as they are on disk, which the byte for byte
// comparisons need. A failed open is recorded by EXPECT, since ASSERT cannot be used in a function
// that returns a value; the result is then empty.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

TEST(ShippedSource, IsWrittenBackByteForByte) {
    const QByteArray bytes = ReadAll(kShippedSource);
    const SourceParse parse = ParseTestSource(bytes, QStringLiteral("QV_TAKE3.yaml"));
    ASSERT_TRUE(parse.source) << testing::FaultList(parse.faults).toStdString();
    EXPECT_EQ(WriteTestSource(*parse.source), bytes);
}

// Every list of every table of the shipped content, and every picture, as the source builds them.
TEST(ShippedSource, BuildsTheShippedContent) {
    const SourceBuild build = testing::Compile(ReadAll(kShippedSource), QStringLiteral("QV_TAKE3.yaml"),
                                               FolderPictures(kShippedFolder));
    ASSERT_TRUE(build.faults.empty()) << testing::FaultList(build.faults).toStdString();
    EXPECT_TRUE(build.warnings.empty()) << testing::FaultList(build.warnings).toStdString();
    const ContentLoad shipped = LoadContent(kShippedFolder);
    ASSERT_TRUE(shipped.faults.isEmpty());
    // Nested by store, table and list number, down to the rows of each list.
    const auto& built = build.load.bundle.Stores();
    ASSERT_EQ(built.size(), shipped.bundle.Stores().size());
    for (const auto& [store, tables] : shipped.bundle.Stores())
        for (const auto& [table, lists] : tables) {
            // Checked before the at() calls that follow, which would throw on a missing store or
            // table and hide its name.
            ASSERT_TRUE(built.count(store) && built.at(store).count(table)) << table.toStdString();
            const auto& builtLists = built.at(store).at(table);
            EXPECT_EQ(builtLists.size(), lists.size()) << table.toStdString();
            for (const auto& [list, rows] : lists) {
                ASSERT_TRUE(builtLists.count(list)) << table.toStdString() << "(" << list << ")";
                // A copy, so that a row can be taken off without touching the loaded bundle.
                ContentBundle::List expected = rows;
                // The shipped weights list carries one row beyond its 22 questions that nothing reads.
                if (table == u"Otgowori" && list == 1) expected.removeLast();
                EXPECT_EQ(builtLists.at(list), expected) << table.toStdString() << "(" << list << ")";
            }
        }
    for (PictureStore store : {PictureStore::Test_GraW, PictureStore::Test_GraO}) {
        const auto& pictures = shipped.bundle.Pictures(store);
        ASSERT_EQ(build.load.bundle.Pictures(store).size(), pictures.size());
        for (const auto& [q, picture] : pictures) {
            // Null when the question has no picture in this store, hence the ASSERT before it is
            // used.
            const ContentPicture* p = build.load.bundle.Picture(store, q);
            ASSERT_TRUE(p);
            // Compares the decoded images, so a different encoding of the same pixels would pass.
            EXPECT_EQ(p->Decode(), picture.Decode());
            EXPECT_EQ(p->width, picture.width);
            EXPECT_EQ(p->innerHeight, picture.innerHeight);
            // Every shipped picture says what it shows, the same in the source and the content.
            EXPECT_FALSE(picture.description.isEmpty()) << q;
            EXPECT_EQ(p->description, picture.description) << q;
        }
    }
}

TEST(ShippedSource, ComesBackUnchangedFromAPackedProgram) {
    const SourcePackage package = PackageSourceFile(kShippedSource, SvgPictureRenderer());
    ASSERT_TRUE(package.build.faults.empty()) << testing::FaultList(package.build.faults).toStdString();
    ASSERT_EQ(package.entries.size(), 5u); // the source and its four pictures
    EXPECT_EQ(package.entries[0].name, u"QV_TAKE3.yaml");
    // Stands in for an executable. The literal is split because the E would otherwise be read as a
    // further digit of the hex escape. The length is 1 + 13 = 14 bytes, the programSize expected
    // below: everything before the payload.
    const QByteArray program = QByteArray("\x7F"
                                          "ELF a program",
                                          14) +
                               EncodePayload(package.entries);
    const PayloadRead read = ReadPayload(program);
    ASSERT_EQ(read.state, PayloadState::Present);
    EXPECT_EQ(read.programSize, 14);
    ASSERT_EQ(read.entries.size(), package.entries.size());
    EXPECT_EQ(read.entries[0].data, ReadAll(kShippedSource));
    // Entry 0 is the source, compared above; the others are pictures, named relative to the
    // shipped folder.
    for (size_t i = 1; i < read.entries.size(); ++i)
        EXPECT_EQ(read.entries[i].data, ReadAll(kShippedFolder + u'/' + read.entries[i].name));
    const ProgramContent fromPayload = ContentFromPayload(read.entries, QStringLiteral("в теста"));
    ASSERT_TRUE(fromPayload.refusal.isEmpty()) << fromPayload.refusal.toStdString();
    EXPECT_EQ(fromPayload.load.bundle.Stores(), package.build.load.bundle.Stores());
}

TEST(ExampleSource, IsAWellFormedTestWithItsPictures) {
    IZPIT_SKIP_WITHOUT_SVG(); // its pictures are SVG
    const std::vector<PayloadEntry> files = ExampleTestFiles();
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files[0].name, u"test.yaml");
    EXPECT_TRUE(files[0].data.startsWith("# "));
    // The pictures are looked up in the same list that holds the source, so a name in the YAML
    // without its file would give a fault.
    const SourceBuild build = testing::Compile(files[0].data, files[0].name, testing::FilePictures(files));
    ASSERT_TRUE(build.faults.empty()) << testing::FaultList(build.faults).toStdString();
    const ContentBundle& b = build.load.bundle;
    EXPECT_EQ(b.Row(tables::List_awtori, 0, 3), u"MOY_TEST");
    // Seven characters: one for each of six possible answers, then one for the argument. Question
    // 3 has answers 1 and 3 right and asks for no argument; question 4 below has answer 3 right
    // and asks for one.
    EXPECT_EQ(b.Row(tables::Otgowori, 0, 3), u"1010000");
    EXPECT_EQ(b.Row(tables::Otgowori, 0, 4), u"0010001");
    EXPECT_TRUE(b.Picture(PictureStore::Test_GraW, 1));
    EXPECT_TRUE(b.Picture(PictureStore::Test_GraO, 3));
}

} // namespace
} // namespace izpit
