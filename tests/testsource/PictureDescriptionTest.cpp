// What a picture shows, in words: read from the source into the bundle, written back, and warned
// about (never refused) where a picture has none. The pictures are PNG and JPEG, which every build
// reads, so the cases run where no SVG can be drawn too.
#include "testsource/SourceParser.h"
#include "testsource/SourceWriter.h"
#include "testsource/SvgPicture.h"
#include "SourceFixture.h"

#include <gtest/gtest.h>

namespace izpit {
namespace {

using testing::SourceText;

// Builds the first question around the given lines, which land between its picture and its
// answers, so they must carry the four-space indent and end with a line break. The explanation's
// picture is the last line of q1, which lets a caller append that picture's description with +=.
SourceText WithPictures(const QString& lines) {
    SourceText t;
    t.q1 = QStringLiteral("въпрос: Първи\n    картина: a.png\n") + lines +
           QStringLiteral("    отговори: [да, не]\n    верни: 1\n    картина към обяснението: photo.jpg\n");
    return t;
}

TEST(PictureDescription, ReachesTheBundleAndIsWrittenBack) {
    SourceText t = WithPictures(QStringLiteral("    описание на картината: Червен квадрат\n"));
    // Quoted because in YAML a colon followed by a space would not stay part of a plain value. The
    // expected text below has no quotes, so reading must take them off.
    t.q1 += QStringLiteral("    описание на картината към обяснението: \"Схема: две мрежи\"\n");
    const SourceBuild build = CompileTestSource(t.Bytes(), QStringLiteral("t.yaml"), testing::TestPictures(), SvgPictureRenderer());
    ASSERT_TRUE(build.faults.empty()) << testing::FaultList(build.faults).toStdString();
    EXPECT_TRUE(build.warnings.empty()) << testing::FaultList(build.warnings).toStdString();
    // The bundle is asked by question number, counted from 1, while the parsed questions below are
    // indexed from 0.
    const ContentPicture* question = build.load.bundle.Picture(PictureStore::Test_GraW, 1);
    const ContentPicture* explanation = build.load.bundle.Picture(PictureStore::Test_GraO, 1);
    ASSERT_TRUE(question && explanation);
    EXPECT_EQ(question->description, u"Червен квадрат");
    EXPECT_EQ(explanation->description, u"Схема: две мрежи");

    const SourceParse parse = ParseTestSource(t.Bytes(), QStringLiteral("t.yaml"));
    ASSERT_TRUE(parse.source);
    // Parsing what the writer produced shows that both descriptions survive the round trip,
    // including the one whose colon needs care.
    const SourceParse again = ParseTestSource(WriteTestSource(*parse.source), QStringLiteral("t.yaml"));
    ASSERT_TRUE(again.source);
    EXPECT_EQ(again.source->questions[0].pictureDescription, u"Червен квадрат");
    EXPECT_EQ(again.source->questions[0].explanationPictureDescription, u"Схема: две мрежи");
}

TEST(PictureDescription, APictureWithoutOneIsWarnedAboutWithItsPlace) {
    const SourceText t = WithPictures(QStringLiteral("    описание на картината: Червен квадрат\n"));
    const SourceBuild build = CompileTestSource(t.Bytes(), QStringLiteral("t.yaml"), testing::TestPictures(), SvgPictureRenderer());
    ASSERT_TRUE(build.faults.empty()) << testing::FaultList(build.faults).toStdString();
    EXPECT_TRUE(build.load.bundle.Picture(PictureStore::Test_GraO, 1)); // still built
    ASSERT_EQ(build.warnings.size(), 1u);
    EXPECT_EQ(build.warnings[0].place.line, 9); // "картина към обяснението: photo.jpg"
    EXPECT_TRUE(build.warnings[0].message.contains(u"photo.jpg"));
    EXPECT_TRUE(build.warnings[0].message.contains(u"описание на картината към обяснението"));
}

TEST(PictureDescription, ADescriptionWithoutItsPictureIsAFault) {
    SourceText t;
    t.q1 = QStringLiteral("въпрос: Първи\n    описание на картината: Нищо\n    отговори: [да, не]\n    верни: 1\n");
    const SourceBuild build = CompileTestSource(t.Bytes(), QStringLiteral("t.yaml"), testing::TestPictures(), SvgPictureRenderer());
    ASSERT_EQ(build.faults.size(), 1u) << testing::FaultList(build.faults).toStdString();
    EXPECT_EQ(build.faults[0].place.line, 5);
}

} // namespace
} // namespace izpit
