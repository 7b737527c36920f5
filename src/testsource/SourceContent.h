// From a test source to the content bundle the program runs: pictures decoded, defaults filled in, checked.
#pragma once

#include "content/ContentLoader.h"
#include "testsource/SourceParser.h"

#include <QImage>
#include <functional>
#include <variant>

namespace izpit {

// The bytes of a picture named in the source, or nothing when there is no such file.
using PictureLookup = std::function<std::optional<QByteArray>(const QString& name)>;

struct SourceBuild {
    ContentLoad load;     // the bundle; whole only when there is no fault
    SourceFaults faults;  // of the source, its pictures and the content check, each with its place
    QStringList pictures; // file names of the pictures the source uses, in order, each once
    SourceFaults warnings; // what the test works without but should have: pictures without a description
};

// A PNG, JPEG or SVG picture as an image, or what is wrong with it.
std::variant<QImage, QString> DecodePicture(const QByteArray& bytes, const QString& name);

// The bundle of a parsed source: its texts in the stores, its pictures, the shipped appearance and
// effects where it gives none.
SourceBuild BuildContent(const TestSource& source, const QString& fileName, const PictureLookup& pictures);

// The whole way from the text of a source to a checked bundle: read, build, then the content check,
// so nothing that the check refuses is ever run or packed.
SourceBuild CompileTestSource(const QByteArray& bytes, const QString& fileName,
                              const PictureLookup& pictures);

// Pictures from a folder, by the exact name (letter case counts on every system).
PictureLookup FolderPictures(const QString& folder);

// The general instructions and the literature heading of a source that gives none.
QStringList DefaultInstructions();
QStringList DefaultLiterature();

} // namespace izpit
