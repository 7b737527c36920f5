// A teacher's source folder made ready to pack.
#include "testsource/SourcePackage.h"

#include "platform/FileLimits.h"
#include "platform/LocalFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace izpit {
namespace {

// Texts for teachers: Bulgarian, English where the locale asks for it (translations/).
struct SourceFileText {
    Q_DECLARE_TR_FUNCTIONS(SourceFileText)
};

} // namespace

// Each return fills in either the path or the fault and leaves the other empty. A path to a file
// comes back as it was given, whatever its extension; the search by extension is for folders
// alone.
SourceLocation FindSourceFile(const QString& fileOrFolder) {
    const QFileInfo info(fileOrFolder);
    if (!info.exists()) return {{}, SourceFileText::tr("%1: няма такъв файл или папка").arg(fileOrFolder)};
    if (!info.isDir()) return {fileOrFolder, {}};
    const QDir dir(fileOrFolder);
    // QDir::Files keeps out a subfolder that happens to be called x.yaml, and sorting by name
    // gives the fault below a steady order of files.
    const QStringList sources =
        dir.entryList({QStringLiteral("*.yaml"), QStringLiteral("*.yml")}, QDir::Files, QDir::Name);
    if (sources.isEmpty())
        return {{}, SourceFileText::tr("%1: в папката няма файл на тест (.yaml)").arg(fileOrFolder)};
    if (sources.size() > 1)
        return {{},
                SourceFileText::tr("%1: в папката има няколко файла на тест (%2); посочете единия от тях")
                    .arg(fileOrFolder, sources.join(QStringLiteral(", ")))};
    return {dir.filePath(sources.front()), {}};
}

std::vector<PayloadEntry> PayloadEntries(const QString& sourceName, const QByteArray& source,
                                         const SourceBuild& build) {
    // The source entry goes in first and carries no picture size.
    std::vector<PayloadEntry> entries{{sourceName, source, kRoleSourceFile}};
    for (const QString& name : build.pictures) {
        const auto ready = build.prepared.find(name);
        // A picture that was never prepared is left out silently, so there can be fewer pictures
        // here than names.
        if (ready == build.prepared.end()) continue;
        const PreparedPicture& p = ready->second;
        if (p.drawn) {
            // An SVG picture makes two entries with the same name, so the role, not the name,
            // tells them apart. Only the shown one has a size.
            entries.emplace_back(name, p.file, kRoleSourceFile);
            entries.emplace_back(name, p.shown, kRoleShown, p.size);
        } else {
            // For PNG and JPEG the file is also what is shown, so one entry carries both roles and
            // the bytes are stored once.
            entries.emplace_back(name, p.file, kRoleSourceFile | kRoleShown, p.size);
        }
    }
    return entries;
}

SourcePackage PackageSourceFile(const QString& sourcePath, const SvgRenderer& svg) {
    SourcePackage out;
    const QFileInfo info(sourcePath);
    // Named as the build's own faults name their files: by the name in the source's folder.
    const auto fault = [&](const QString& message) {
        out.build.faults.push_back({info.fileName(), {}, message});
        return std::move(out);
    };
    if (info.isDir()) return fault(SourceFileText::tr("това е папка, а не файл на тест"));
    // A huge file is refused before it is read: it would take minutes and gigabytes to parse.
    const LocalRead file = ReadLocalFile(sourcePath, filelimits::kTestSource);
    if (file.fault == ReadFault::TooLarge) // a file that grew while read is at least one byte too large
        return fault(SourceSizeFault(std::max(info.size(), filelimits::kTestSource + 1)));
    if (!file.ok()) return fault(SourceFileText::tr("файлът не може да се прочете: %1").arg(file.Reason()));
    const QByteArray& bytes = file.bytes;
    out.build = CompileTestSource(bytes, info.fileName(), FolderPictures(info.absolutePath()), svg);
    if (out.build.faults.empty()) out.entries = PayloadEntries(info.fileName(), bytes, out.build);
    return out;
}

} // namespace izpit
