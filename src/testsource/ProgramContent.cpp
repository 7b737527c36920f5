// The content a program runs.
#include "testsource/ProgramContent.h"

#include "testsource/SourceContent.h"

#include <QFileInfo>

namespace izpit {
namespace {

// Turns a packed test, or the content folder built into the program, into a ProgramContent that
// holds either a bundle to run or a refusal text. LoadProgramContent and LoadTestFile both open
// their file with OpenPayloadFile, turn away what cannot be used and hand the entries to
// ContentFromPayload. That method parses the first entry as the source and builds the bundle,
// asking PackedPictures for each picture by name. The `where` phrase goes along, so that the texts
// about a damaged or faulty test can say where the test lies.
const QString kInThisProgram = QStringLiteral(", вложен в тази програма,");

// `where` is set straight after "Тестът" with no space added, so it must bring its own leading
// comma or space.
QString DamagedText(const QString& where, const QString& fault) {
    return QStringLiteral("Тестът%1 е повреден: %2.\n\nПрограмата не може да започне. Копирайте теста "
                          "отново от учителя.")
        .arg(where, fault);
}

// The shown picture of each name, as the payload holds it.
PictureProvider PackedPictures(const std::vector<PayloadEntry>& entries) {
    // The entries are held by reference, so the provider must not outlive the vector.
    // ContentFromPayload uses it only for the length of one BuildContent call.
    return [&entries](const QString& name) -> std::variant<ContentPicture, QString> {
        for (const PayloadEntry& e : entries) {
            if (e.name != name || !(e.roles & kRoleShown)) continue;
            if (e.size.isEmpty()) { // format 1 kept no size: it is read from the picture's own header
                if (std::optional<ContentPicture> picture = PictureFromFile(e.data)) return *picture;
                return QStringLiteral("картината „%1“ не може да се прочете").arg(name);
            }
            ContentPicture picture = PictureOfSize(e.size);
            // An entry with a reader passes the reader on, so its bytes need not be fetched here;
            // otherwise the bytes already held are used.
            if (e.read)
                picture.read = e.read;
            else
                picture.encoded = e.data;
            return picture;
        }
        // Reached only when no shown entry has the name. A name that is present without a shown
        // copy gets a different text from one that is absent.
        for (const PayloadEntry& e : entries)
            if (e.name == name)
                return QStringLiteral("картината „%1“ е SVG без нарисувано копие (тестът е пакетиран с "
                                      "по-стара версия на izpit-pack); пакетирайте теста отново")
                    .arg(name);
        return QStringLiteral("няма файл „%1“ в теста").arg(name);
    };
}

} // namespace

ProgramContent ContentFromPayload(const std::vector<PayloadEntry>& entries, const QString& where) {
    ProgramContent out;
    out.packed = true;
    // The roles must equal kRoleSourceFile exactly: a first entry with a further role bit is
    // refused too.
    if (entries.empty() || entries.front().roles != kRoleSourceFile) {
        out.refusal = DamagedText(where, QStringLiteral("липсва изходният текст на теста"));
        return out;
    }
    const PayloadEntry& source = entries.front();
    const QByteArray bytes = source.Bytes();
    // Empty bytes count as a failed checksum only for an entry with a reader; an empty source held
    // in memory goes on to the parser.
    if (source.read && bytes.isEmpty()) {
        out.refusal = DamagedText(
            where, QStringLiteral("изходният текст е променен или повреден (контролната сума не съвпада)"));
        return out;
    }
    SourceFaults faults;
    if (const QString fault = SourceSizeFault(bytes.size()); !fault.isEmpty()) {
        faults.push_back({source.name, {}, fault});
    } else {
        SourceParse parse = ParseTestSource(bytes, source.name);
        faults = std::move(parse.faults);
        if (parse.source) {
            SourceBuild build = BuildContent(*parse.source, source.name, PackedPictures(entries));
            faults = std::move(build.faults);
            out.load = std::move(build.load);
        }
    }
    if (!faults.empty()) {
        QStringList lines;
        for (size_t i = 0; i < faults.size() && i < 10; ++i)
            lines << faults[i].Text();
        // Empties what BuildContent made, so that a partly built bundle never goes out beside a
        // refusal.
        out.load = {};
        out.refusal =
            QStringLiteral("Тестът%1 има грешки и не може да започне:\n\n").arg(where) + lines.join(u'\n');
    }
    return out;
}

ProgramContent LoadProgramContent(const QString& programFile, const QString& embeddedFolder) {
    ProgramContent out;
    PayloadRead payload = OpenPayloadFile(programFile);
    if (payload.state == PayloadState::Damaged) {
        out.refusal = DamagedText(kInThisProgram, payload.fault);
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
    return ContentFromPayload(payload.entries, kInThisProgram);
}

ProgramContent LoadTestFile(const QString& testFile) {
    const QString where = QStringLiteral(" във файла „%1“").arg(QFileInfo(testFile).fileName());
    ProgramContent out;
    out.packed = true;
    if (!QFileInfo(testFile).isFile()) {
        out.refusal = QStringLiteral("Няма файл на тест „%1“.").arg(testFile);
        return out;
    }
    PayloadRead payload = OpenPayloadFile(testFile);
    // Tested before Damaged, so a file with a non-zero programSize gets this text even when its
    // payload is damaged.
    if (payload.state == PayloadState::Absent || payload.programSize != 0) {
        out.refusal = QStringLiteral("Файлът „%1“ не е тест на izpit (тестовете се правят с izpit-pack build "
                                     "... -o ИМЕ.izpit).")
                          .arg(testFile);
        return out;
    }
    if (payload.state == PayloadState::Damaged) {
        out.refusal = DamagedText(where, payload.fault);
        return out;
    }
    return ContentFromPayload(payload.entries, where);
}

} // namespace izpit
