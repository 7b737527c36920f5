// Picture bytes are read as the format they are in: PNG and JPEG as those formats only, anything else as
// the toolkit finds it to be; each gives the picture the toolkit's own guess gives.
#include "content/PictureDecode.h"

#include <QBuffer>
#include <QPainter>
#include <gtest/gtest.h>

namespace izpit {
namespace {

QByteArray Saved(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format)) << format;
    return bytes;
}

class PictureReaderTest : public ::testing::TestWithParam<const char*> {};

TEST_P(PictureReaderTest, GivesWhatTheToolkitsGuessGives) {
    QImage drawn(37, 21, QImage::Format_RGB32);
    drawn.fill(Qt::white);
    QPainter(&drawn).fillRect(5, 3, 20, 10, QColor(200, 30, 40));
    const QByteArray bytes = Saved(drawn, GetParam());
    PictureReader reader(bytes);
    EXPECT_EQ(reader->size(), QSize(37, 21));
    const QImage read = reader->read();
    ASSERT_FALSE(read.isNull()) << reader->errorString().toStdString();
    EXPECT_EQ(read, QImage::fromData(bytes));
}

INSTANTIATE_TEST_SUITE_P(Formats, PictureReaderTest, ::testing::Values("PNG", "JPEG", "BMP"));

TEST(PictureReaderOfNothing, ReadsNoPicture) {
    for (const QByteArray& bytes :
         {QByteArray(), QByteArray("\x89PNG\r\n\x1a\n broken"), QByteArray("\xFF\xD8\xFF")}) {
        PictureReader reader(bytes);
        EXPECT_FALSE(reader->size().isValid());
        EXPECT_TRUE(reader->read().isNull());
    }
}

} // namespace
} // namespace izpit
