// A test packed into a program.
#include "testsource/PackedTest.h"

#include <QFile>
#include <QFileInfo>

namespace izpit {

// Collects a test's files for packing and turns packed files back into a loaded test.
// PackageSourceFile compiles the source first and adds entries only when there are no faults: the
// source, then the pictures the build names. CompilePayload depends on that order.
// LoadProgramContent reads the entries from a program file and compiles them, or loads the
// embedded folder when there is no payload, and reports failure as a refusal text.
SourcePackage PackageSourceFile(const QString& sourcePath) {
    SourcePackage out;
    const QFileInfo info(sourcePath);
    QFile file(sourcePath);
    if (!file.open(QIODevice::ReadOnly)) {
        out.build.faults.push_back({sourcePath, {}, QStringLiteral("файлът не може да се отвори")});
        return out;
    }
    const QByteArray bytes = file.readAll();
    const PictureLookup pictures = FolderPictures(info.absolutePath());
    out.build = CompileTestSource(bytes, info.fileName(), pictures);
    if (!out.build.faults.empty()) return out;
    out.entries.push_back({info.fileName(), bytes});
    for (const QString& name : out.build.pictures)
        out.entries.push_back({name, pictures(name).value_or(QByteArray())});
    return out;
}

// The first entry is the source, whatever its name, and the others are its pictures. With
// test.yaml and a.png, a lookup of a.png finds entry 1, while test.yaml is not found as a picture.
SourceBuild CompilePayload(const std::vector<PayloadEntry>& entries) {
    if (entries.empty()) {
        SourceBuild out;
        out.faults.push_back({QString(), {}, QStringLiteral("вложеният тест няма файлове")});
        return out;
    }
    const PictureLookup pictures = [&entries](const QString& name) -> std::optional<QByteArray> {
        for (size_t i = 1; i < entries.size(); ++i)
            if (entries[i].name == name) return entries[i].data;
        return std::nullopt;
    };
    return CompileTestSource(entries.front().data, entries.front().name, pictures);
}

ProgramContent LoadProgramContent(const QString& programFile, const QString& embeddedFolder) {
    ProgramContent out;
    const PayloadRead payload = ReadPayloadFile(programFile);
    // A damaged payload ends in a refusal and does not fall back to the embedded test, which could
    // give the pupil a different one.
    if (payload.state == PayloadState::Damaged) {
        out.refusal =
            QStringLiteral("Тестът, вложен в тази програма, е повреден: %1.\n\nПрограмата не може да "
                           "започне. Копирайте програмата на теста отново от учителя.")
                .arg(payload.fault);
        return out;
    }
    if (payload.state == PayloadState::Absent) {
        out.load = LoadContent(embeddedFolder);
        // The faults name files and rows for whoever built the program; the pupil reads what happened.
        if (!out.load.faults.isEmpty())
            out.refusal = QStringLiteral("Съдържанието на теста, вградено в тази програма, е повредено и "
                                         "тестът не може да започне. Съобщете на учителя.\n\n") +
                          out.load.faults.join(u'\n');
        return out;
    }
    // Set before compiling, so it also holds when the packed test is refused for its faults.
    out.packed = true;
    SourceBuild build = CompilePayload(payload.entries);
    if (!build.faults.empty()) {
        QStringList lines;
        for (size_t i = 0; i < build.faults.size() && i < 10; ++i)
            lines << build.faults[i].Text();
        out.refusal = QStringLiteral("Тестът, вложен в тази програма, има грешки и не може да започне:\n\n") +
                      lines.join(u'\n');
        return out;
    }
    // Reached only without faults; a refused packed test leaves the load untouched.
    out.load = std::move(build.load);
    return out;
}

} // namespace izpit
