// Pictures from outside files: their real format told from their bytes, and a decode that keeps the
// limits a test's pictures must keep, refusing in the teacher's words.
#pragma once

#include "platform/FileLimits.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QString>
#include <variant>

namespace izpit {

enum class PictureFormat { Png, Jpeg, Svg, Other };

// The format the bytes are in (an SVG is told by its opening "<"); Other when none of the three.
PictureFormat FormatOfBytes(const QByteArray& bytes);
// The format a file name promises by its ending (.png, .jpg, .jpeg, .svg, in any letter case).
PictureFormat FormatOfName(const QString& name);
// "PNG", "JPEG", "SVG".
QString FormatName(PictureFormat format);

namespace picturelimits {
inline constexpr qint64 kMaxBytes = filelimits::kPicture; // of the file
inline constexpr int kMaxSide = 8000;                     // pixels
// Pixels of the decoded picture: 4 bytes each, the toolkit's 128 MB limit for a decoded picture.
inline constexpr qint64 kMaxPixels = 32LL * 1024 * 1024;
} // namespace picturelimits

// Reads picture bytes as the format they are in (FormatOfBytes), as that format only; bytes of another
// format as whatever the toolkit finds them to be. Left to guess, the toolkit asks every image plugin it
// has whether it reads them, and so loads them all, into every start.
class PictureReader {
  public:
    explicit PictureReader(const QByteArray& bytes);
    PictureReader(const PictureReader&) = delete;
    PictureReader& operator=(const PictureReader&) = delete;
    QImageReader& operator*() { return m_reader; }
    QImageReader* operator->() { return &m_reader; }

  private:
    QBuffer m_buffer;
    QImageReader m_reader;
};

// What is wrong with a picture of this size in pixels for the file `name`; empty when it is fine.
QString PictureSizeFault(QSize size, const QString& name);

// A PNG or JPEG picture whose bytes are in the format its name promises, within the limits, decoded;
// or what is wrong with it, naming the file.
std::variant<QImage, QString> DecodeCheckedPicture(const QByteArray& bytes, const QString& name);

} // namespace izpit
