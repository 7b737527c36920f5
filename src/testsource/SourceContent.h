// From a test source to the content bundle the program runs: pictures decoded, defaults filled in, checked.
#pragma once

#include "content/ContentLoader.h"
#include "testsource/SourceParser.h"

#include <QFile>
#include <QImage>
#include <functional>
#include <map>
#include <variant>

namespace izpit {

// The bytes of a picture named in the source, or what keeps it from being read (no such file, say).
using PictureLookup = std::function<std::variant<QByteArray, QString>(const QString& name)>;

// Draws an SVG picture at its own size, or says what is wrong with it. An empty renderer (a build
// without one) refuses every SVG picture with a message.
using SvgRenderer =
    std::function<std::variant<QImage, QString>(const QByteArray& bytes, const QString& name)>;

// A picture of the source made ready to pack: the teacher's file as it is, and what the program shows
// (the same bytes for PNG and JPEG, the PNG drawn from it for an SVG picture).
struct PreparedPicture {
    QByteArray file;
    QByteArray shown;
    QSize size;         // pixels of the shown picture
    bool drawn = false; // the shown picture was drawn from an SVG file
};

// The picture the bundle holds for a file name of the source, or what is wrong with it.
using PictureProvider = std::function<std::variant<ContentPicture, QString>(const QString& name)>;

struct SourceBuild {
    ContentLoad load;     // the bundle; whole only when there is no fault
    SourceFaults faults;  // of the source, its pictures and the content check, each with its place
    QStringList pictures; // file names of the pictures the source uses, in order, each once
    std::map<QString, PreparedPicture> prepared; // by file name, when the pictures were checked
    SourceFaults warnings; // what the test works without but should have: pictures without a description
};

// A PNG, JPEG or SVG picture as an image (SVG through `svg`), or what is wrong with it.
std::variant<QImage, QString> DecodePicture(const QByteArray& bytes, const QString& name,
                                            const SvgRenderer& svg);

// The bundle of a parsed source: its texts in the stores, its pictures, the shipped appearance and
// effects where it gives none.
SourceBuild BuildContent(const TestSource& source, const QString& fileName, const PictureProvider& pictures);

// The whole way from the text of a source to a checked bundle: read, every picture decoded (SVG
// pictures drawn), build, then the content check, so nothing that the check refuses is ever run or packed.
SourceBuild CompileTestSource(const QByteArray& bytes, const QString& fileName, const PictureLookup& pictures,
                              const SvgRenderer& svg);

// What is wrong with the size of a source's text; empty when it is within the limit.
QString SourceSizeFault(qint64 bytes);

// Pictures from a folder, by the exact name (letter case counts on every system); a link, a folder or
// any other file that is not a plain file is refused.
PictureLookup FolderPictures(const QString& folder);

// The fault of a picture the source names that is not in its folder.
QString MissingPictureText(const QString& name);

// The general instructions and the literature heading of a source that gives none.
QStringList DefaultInstructions();
QStringList DefaultLiterature();

} // namespace izpit
