// The reader of files from outside on every kind of file it may be given.
#include "support/OutsideFiles.h"
#include "platform/LocalFiles.h"
#include "support/CaseName.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace izpit {
namespace {

// Serves both as the limit given to the reader and as the size MakeOutside is told of, so the two
// must stay the same. The message expected below, 4 KB, follows from it: 4096 / 1024.
constexpr qint64 kBound = 4096;

class ReadLocalFileTest : public ::testing::TestWithParam<test::OutsideCase> {
  protected:
    QTemporaryDir dir;
};

TEST_P(ReadLocalFileTest, ReadsARegularFileAndRefusesEveryOtherKindSayingWhatItIs) {
    if (const char* why = test::CannotMakeHere(GetParam().kind)) GTEST_SKIP() << why;
    const QString path =
        test::MakeOutside(GetParam().kind, dir.filePath(QStringLiteral("given")), "a\nb", kBound);
    LocalRead read;
    // Some kinds, such as a named pipe, could hold a careless open for ever. The assertion stops
    // the test before it looks at a result that came late.
    ASSERT_TRUE(test::ReturnsAtOnce(path, [&] { read = ReadLocalFile(path, kBound); }));
    const QString reason = QString::fromUtf8(GetParam().reason);
    // An empty reason marks a kind that must be read; of these only Regular has contents.
    if (reason.isEmpty()) {
        ASSERT_TRUE(read.ok()) << read.Reason().toStdString();
        EXPECT_EQ(read.bytes, GetParam().kind == test::Outside::Regular ? QByteArray("a\nb") : QByteArray());
        // Ten minutes either way allow for a slow machine or a clock that differs a little.
        EXPECT_LE(std::abs(read.changed.secsTo(QDateTime::currentDateTime())), 600);
        EXPECT_TRUE(read.Reason().isEmpty());
    } else {
        EXPECT_FALSE(read.ok());
        EXPECT_TRUE(read.bytes.isEmpty());
        // Only the beginning is compared, so the reader may add details after it.
        EXPECT_TRUE(read.Reason().startsWith(reason)) << read.Reason().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, ReadLocalFileTest, ::testing::ValuesIn(test::kOutsideCases), test::CaseName);

// The bound is the largest size read, in the unit the teacher reads best.
TEST(ReadLocalFile, TheBoundIsReadAndOneByteMoreIsNot) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f"));
    // The sizes are 4096, which is read, and 4097, which is refused with no bytes given.
    for (const qint64 size : {kBound, kBound + 1}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray(size, 'x'));
        file.close();
        const LocalRead read = ReadLocalFile(path, kBound);
        EXPECT_EQ(read.ok(), size == kBound) << size;
        EXPECT_EQ(read.bytes.size(), size == kBound ? kBound : 0) << size;
        // Cut, the first bytes are read whatever the size.
        EXPECT_EQ(ReadLocalFile(path, 10, Beyond::Cut).bytes, QByteArray(10, 'x'));
    }
    // The file still has the 4097 bytes of the last turn, one too many for this bound but far
    // below 8 << 20, which is 8388608 bytes or 8 MB.
    EXPECT_EQ(ReadLocalFile(path, kBound).Reason(), QStringLiteral("файлът е по-голям от 4 KB"));
    EXPECT_EQ(ReadLocalFile(path, 8 << 20).ok(), true);
    EXPECT_EQ(ReadFaultText(ReadFault::TooLarge, 0, 8 << 20), QStringLiteral("файлът е по-голям от 8 MB"));
}

} // namespace
} // namespace izpit
