// From a test source to the content bundle.
#include "testsource/SourceContent.h"

#include "content/ContentCheck.h"
#include "content/Payload.h"
#include "content/PictureDecode.h"
#include "platform/FileReplace.h"
#include "platform/LocalFiles.h"
#include "testsource/SourceKeys.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>

namespace izpit {
namespace {

constexpr int kKindRows = 35; // picture kinds for questions 1..34, row 0 a heading

// The shipped appearance and effect tables, compiled into the core as the defaults of every source.
const ContentBundle& ShippedDefaults() {
    // Loaded from the program's resources on the first call and kept until the program ends, so
    // references into it stay valid.
    static const ContentBundle defaults = LoadContent(QStringLiteral(":/izpit-defaults")).bundle;
    return defaults;
}

// Packs the first component into the lowest byte: {255, 128, 0} gives 255 + 32768 + 0 = 33023.
int Colour(const SourceRgb& rgb) {
    return rgb[0] + 256 * rgb[1] + 65536 * rgb[2];
}

// Gives 19 rows by position: two fonts and the size, then for each of the four colours its packed
// number followed by its three components.
QStringList AppearanceRows(const SourceAppearance& a) {
    QStringList rows{a.font, a.boxFont, QString::number(a.size)};
    for (const SourceRgb& rgb : {a.window, a.boxes, a.boxText, a.buttons}) {
        rows << QString::number(Colour(rgb));
        for (int c : rgb)
            rows << QString::number(c);
    }
    return rows;
}

// The window caption is the title followed at once by "Версия 1.36": the title row ends with a space.
QString CaptionTitle(const QString& title) {
    return title.endsWith(u' ') ? title : title + u' ';
}

// Turns one source into one bundle. Run moves the result out, so a Builder is good for a single
// call. The source and the picture provider are held by reference and must outlive it.
class Builder {
  public:
    Builder(const TestSource& s, const QString& file, const PictureProvider& pictures)
        : m_s(s), m_file(file), m_pictures(pictures) {}

    SourceBuild Run() {
        ContentBundle& b = m_out.load.bundle;
        const int count = static_cast<int>(m_s.questions.size());
        // The number of answers is taken from the first question; the test on `count` avoids
        // calling front() on an empty list.
        const int answers = count ? static_cast<int>(m_s.questions.front().answers.size()) : 0;
        // The rows are told apart only by their position, so a value left out would shift those
        // after it.
        b.SetList(u"Text_wyp"_qs, u"List_awtori"_qs, 0,
                  {CaptionTitle(m_s.title), m_s.subject, QStringLiteral("Автор на теста ") + m_s.author,
                   m_s.testId, QString::number(count), QString::number(answers),
                   m_s.configurationVersion.isEmpty() ? QString::fromLatin1(kDefaultConfigurationVersion)
                                                      : m_s.configurationVersion});
        b.SetList(u"Text_wyp"_qs, u"List_awtori"_qs, 1,
                  m_s.instructions.isEmpty() ? DefaultInstructions() : m_s.instructions);
        b.SetList(u"Text_wyp"_qs, u"Text_wyp"_qs, 0, m_s.introduction);
        b.SetList(u"Test_Dis"_qs, u"Distrak"_qs, 0,
                  m_s.literature.isEmpty() ? DefaultLiterature() : m_s.literature);
        b.SetList(u"text_dop"_qs, u"Text_Opis"_qs, 0, m_s.material);
        // The heading fills row 0 of both lists, which puts the key and the weight of question q
        // in row q.
        QStringList keys{
            QStringLiteral("Верните отговори - въвеждат се с цифри, като този ред се счита за нулев")};
        QStringList weights{
            QStringLiteral("Тежест на въпрои - въвеждат се с цифри, като този ред се счита за нулев")};
        // Filled with "0", meaning no picture; the loop sets a row to "1" only after that
        // question's picture was stored.
        QStringList kindsW(kKindRows, QStringLiteral("0"));
        QStringList kindsO(kKindRows, QStringLiteral("0"));
        kindsO[0] = QStringLiteral("Всеки ред отразява вида графика за въпрос като този ред е нулев");
        // `q` is the question's number from 1, because list 0 of these stores holds the texts of
        // the whole test; the vector counts from 0.
        for (int q = 1; q <= count; ++q) {
            const SourceQuestion& question = m_s.questions[q - 1];
            b.SetList(u"Text_wyp"_qs, u"Text_wyp"_qs, q, {question.questionHelp, question.text});
            QStringList rows{question.answersHelp};
            rows << question.answers;
            // Missing answers are padded with their own number up to 6, so the written argument
            // stays in row 7. With 4 answers, rows 5 and 6 hold "5" and "6".
            for (int d = static_cast<int>(question.answers.size()) + 1; d <= 6; ++d)
                rows << QString::number(d);
            rows << QStringLiteral("?"); // row 7: the initial text of the written argument
            b.SetList(u"Test_Dis"_qs, u"Distrak"_qs, q, rows);
            b.SetList(u"text_dop"_qs, u"Text_Opis"_qs, q,
                      QStringList{question.otherHelp} + question.explanation);
            // One digit for each of the six answers and a seventh for the written argument:
            // correct answers 1 and 3 with an argument give "1010001". Numbers outside 1 to 6 are
            // passed over, so they cannot touch the seventh digit.
            QString mask(7, u'0');
            for (int d : question.correct)
                if (d >= 1 && d <= 6) mask[d - 1] = u'1';
            if (question.argument) mask[6] = u'1';
            keys << mask;
            weights << QString::number(question.weight);
            // Picture is called first in the condition, so the picture is stored even for a
            // question beyond the last row; the second test only guards the index.
            if (Picture(question.picture, question.pictureDescription, PictureStore::Test_GraW, q) &&
                q < kKindRows)
                kindsW[q] = u"1"_qs;
            if (Picture(question.explanationPicture, question.explanationPictureDescription,
                        PictureStore::Test_GraO, q) &&
                q < kKindRows)
                kindsO[q] = u"1"_qs;
        }
        b.SetList(u"Test_Dis"_qs, u"Otgowori"_qs, 0, keys);
        b.SetList(u"Test_Dis"_qs, u"Otgowori"_qs, 1, weights);
        b.SetList(u"Test_GraW"_qs, u"Grafika_Spi"_qs, 0, kindsW);
        b.SetList(u"Test_GraO"_qs, u"Grafika_Spi"_qs, 0, kindsO);
        SetEffects(b);
        // Without an appearance of its own a test keeps the shipped table row for row.
        const ContentBundle::List* shippedFont = ShippedDefaults().FindList(tables::List_font, 1);
        // The table is built from the source when it has an appearance, and from the default
        // values of SourceAppearance when there is no shipped list to copy.
        b.SetList(u"Test_Nach"_qs, u"List_font"_qs, 1,
                  m_s.appearance || !shippedFont ? AppearanceRows(m_s.appearance.value_or(SourceAppearance{}))
                                                 : *shippedFont);
        // Each store is recorded as coming from the source file, since this one file produced them
        // all.
        for (const char* store :
             {"Text_wyp", "Test_Dis", "text_dop", "Test_GraW", "Test_GraO", "Cwiat", "Test_Nach"})
            m_out.load.storeFiles[QString::fromLatin1(store)] = m_file;
        return std::move(m_out);
    }

  private:
    void SetEffects(ContentBundle& b) {
        const ContentBundle& shipped = ShippedDefaults();
        if (!m_s.effects) {
            const auto& table = shipped.Stores().at(u"Cwiat"_qs).at(u"Rev_Graf"_qs);
            for (const auto& [list, rows] : table)
                b.SetList(u"Cwiat"_qs, u"Rev_Graf"_qs, list, rows);
            return;
        }
        // Row 0 holds the number of effects, and rows 1 and 2 keep their shipped values. The
        // effects follow in lists from 1, each with its steps first and its description as the
        // last row.
        QStringList head{QString::number(m_s.effects->size())};
        head << shipped.Row(tables::Rev_Graf, 0, 1) << shipped.Row(tables::Rev_Graf, 0, 2);
        b.SetList(u"Cwiat"_qs, u"Rev_Graf"_qs, 0, head);
        for (size_t k = 0; k < m_s.effects->size(); ++k) {
            const SourceEffect& effect = (*m_s.effects)[k];
            QStringList rows;
            for (int step : effect.steps)
                rows << QString::number(step);
            rows << effect.description;
            b.SetList(u"Cwiat"_qs, u"Rev_Graf"_qs, static_cast<int>(k) + 1, rows);
        }
    }

    bool Picture(const std::optional<SourcePicture>& picture, const QString& description, PictureStore store,
                 int q) {
        // True only when a picture was stored. No picture and a faulty picture both give false,
        // but only the second adds a fault.
        if (!picture) return false;
        const SourceField field{q,
                                store == PictureStore::Test_GraW ? keys::Picture : keys::ExplanationPicture};
        // Listed before it is read, so the name is there even when the file turns out missing or
        // damaged; a picture used twice is listed once.
        if (!m_out.pictures.contains(picture->file)) m_out.pictures << picture->file;
        auto stored = m_pictures(picture->file);
        if (const QString* fault = std::get_if<QString>(&stored)) {
            Fault(picture->place, field, *fault);
            return false;
        }
        ContentPicture& picked = std::get<ContentPicture>(stored);
        // The description belongs to this use of the file, not to the file: two questions may show
        // the same picture with different descriptions.
        picked.description = description;
        // A missing description only warns; the picture is still stored below.
        if (description.isEmpty())
            m_out.warnings.push_back(
                {m_file, picture->place,
                 QStringLiteral("картината „%1“ няма описание: ученик, който не вижда, няма да знае какво "
                                "показва; добавете „%2: ...“")
                     .arg(picture->file, store == PictureStore::Test_GraW
                                             ? keys::PictureDescription
                                             : keys::ExplanationPictureDescription),
                 field});
        m_out.load.bundle.SetPicture(store, q, std::move(picked));
        return true;
    }

    void Fault(SourcePlace place, const SourceField& field, const QString& message) {
        m_out.faults.push_back({m_file, place, message, field});
    }

    const TestSource& m_s;
    QString m_file;
    const PictureProvider& m_pictures;
    SourceBuild m_out;
};

} // namespace

QStringList DefaultInstructions() {
    return {
        QStringLiteral("ОБЩИ ПОЛОЖЕНИЯ"),
        QStringLiteral("Въведете трите си имена, номера си в класа и класа си и натиснете бутона „Въведи“."),
        QStringLiteral("Прочетете внимателно всеки въпрос и посочете верния според Вас отговор. Със "
                       "стрелките преминавате към следващия или към предходния въпрос."),
        QStringLiteral("Тестът завършва с менюто „Изход“. Резултатите Ви се записват автоматично."),
        QStringLiteral("Успех!")};
}

QStringList DefaultLiterature() {
    return {QStringLiteral("ИЗПОЛЗВАНА ЛИТЕРАТУРА")};
}

std::variant<QImage, QString> DecodePicture(const QByteArray& bytes, const QString& name,
                                            const SvgRenderer& svg) {
    // Formats other than SVG are left to the common decoder; the checks below apply to SVG names
    // alone.
    if (FormatOfName(name) != PictureFormat::Svg) return DecodeCheckedPicture(bytes, name);
    if (bytes.isEmpty()) return QStringLiteral("картината „%1“ е празен файл").arg(name);
    if (bytes.size() > sourcelimits::kMaxPictureBytes) return DecodeCheckedPicture(bytes, name); // its fault
    // Tested before the renderer is looked at, so a PNG or JPEG with an SVG name gets the advice
    // to rename it, even in a program that cannot draw SVG.
    if (const PictureFormat real = FormatOfBytes(bytes);
        real == PictureFormat::Png || real == PictureFormat::Jpeg)
        return QStringLiteral(
                   "картината „%1“ всъщност е %2, а името ѝ е на SVG; преименувайте файла така, че "
                   "да завършва на %3")
            .arg(name, FormatName(real),
                 real == PictureFormat::Png ? QStringLiteral(".png") : QStringLiteral(".jpg"));
    // An empty function means this program has no SVG renderer, and calling it would throw.
    if (!svg)
        return QStringLiteral("картината „%1“ е SVG, а тази програма izpit-pack не може да рисува SVG: "
                              "превърнете картината в PNG (например с Inkscape или GIMP) или пакетирайте "
                              "теста с izpit-pack на Linux")
            .arg(name);
    return svg(bytes, name);
}

namespace {

// Every picture read, decoded and checked; what the program will show kept for packing.
PictureProvider CheckedPictures(const PictureLookup& lookup, const SvgRenderer& svg,
                                std::map<QString, PreparedPicture>& prepared) {
    // Captures all three by reference, so the lookup, the renderer and the map must live as long
    // as the returned provider.
    return [&lookup, &svg, &prepared](const QString& name) -> std::variant<ContentPicture, QString> {
        // A file used by several questions is looked up and decoded once; later uses are made from
        // the bytes kept in the map.
        if (const auto known = prepared.find(name); known != prepared.end()) {
            if (auto picture = PictureFromFile(known->second.shown)) return *picture;
        }
        auto bytes = lookup(name);
        if (const QString* fault = std::get_if<QString>(&bytes)) return *fault;
        const QByteArray& file = std::get<QByteArray>(bytes);
        auto image = DecodePicture(file, name, svg);
        if (const QString* fault = std::get_if<QString>(&image)) return *fault;
        PreparedPicture ready;
        ready.file = file;
        ready.size = std::get<QImage>(image).size();
        // An SVG is kept twice: the original in `file` and its drawing as PNG in `shown`. For
        // other formats both hold the same bytes.
        ready.drawn = FormatOfName(name) == PictureFormat::Svg;
        if (ready.drawn) {
            QBuffer buffer(&ready.shown);
            buffer.open(QIODevice::WriteOnly);
            std::get<QImage>(image).save(&buffer, "PNG");
        } else {
            ready.shown = file;
        }
        // The picture is made from the bytes in `shown`, the same ones kept for later uses, and
        // not from the decoded image. Only a picture that passes this step enters the map.
        std::optional<ContentPicture> picture = PictureFromFile(ready.shown);
        if (!picture) return QStringLiteral("картината „%1“ не може да бъде записана").arg(name);
        prepared[name] = std::move(ready);
        return *picture;
    };
}

} // namespace

// Neither parses nor runs CheckContent; the only faults it can return are those of the pictures.
SourceBuild BuildContent(const TestSource& source, const QString& fileName, const PictureProvider& pictures) {
    return Builder(source, fileName, pictures).Run();
}

// An empty text means the size is acceptable; a file of exactly the limit still passes.
QString SourceSizeFault(qint64 bytes) {
    if (bytes <= sourcelimits::kMaxSourceBytes) return QString();
    return QStringLiteral("файлът е твърде голям: %1 байта, а тест може да е най-много %2 MB")
        .arg(bytes)
        .arg(sourcelimits::kMaxSourceBytes / (1024 * 1024));
}

SourceBuild CompileTestSource(const QByteArray& bytes, const QString& fileName, const PictureLookup& lookup,
                              const SvgRenderer& svg) {
    // Checked before parsing, so an oversized file costs no further work.
    if (const QString fault = SourceSizeFault(bytes.size()); !fault.isEmpty()) {
        SourceBuild out;
        out.faults.push_back({fileName, {}, fault});
        return out;
    }
    // Declared before the provider, which keeps a reference to it, and moved out only after the
    // last picture was asked for.
    std::map<QString, PreparedPicture> prepared;
    const PictureProvider pictures = CheckedPictures(lookup, svg, prepared);
    SourceParse parse = ParseTestSource(bytes, fileName);
    if (!parse.source) {
        // The pictures of a faulty source are still looked at, so that one check names every fault.
        SourceBuild out;
        out.faults = std::move(parse.faults);
        if (parse.partial) {
            // Only the picture faults of this build are used; its bundle is dropped, since a
            // faulty source must not yield content.
            const SourceBuild withPictures = BuildContent(*parse.partial, fileName, pictures);
            out.faults.insert(out.faults.end(), withPictures.faults.begin(), withPictures.faults.end());
            std::stable_sort(
                out.faults.begin(), out.faults.end(),
                [](const SourceFault& a, const SourceFault& b) { return a.place.line < b.place.line; });
        }
        return out;
    }
    SourceBuild out = BuildContent(*parse.source, fileName, pictures);
    // Runs only on a bundle whose pictures were all stored; its faults carry no place, because the
    // bundle does not know the source's lines.
    if (out.faults.empty())
        for (const QString& fault : CheckContent(out.load))
            out.faults.push_back({fileName, {}, fault});
    out.prepared = std::move(prepared);
    return out;
}

QString MissingPictureText(const QString& name) {
    return QStringLiteral(
               "няма файл „%1“ в папката на теста (името се пише точно както е на диска, с главните "
               "и малките букви)")
        .arg(name);
}

PictureLookup FolderPictures(const QString& folder) {
    // The folder is captured by value, so the lookup may outlive the string it was made from.
    return [folder](const QString& name) -> std::variant<QByteArray, QString> {
        const QString missing = MissingPictureText(name);
        // Comparing with the names the folder lists makes upper and lower case count even where
        // the file system ignores it. QDir::System keeps broken links, pipes and devices in the
        // list, so that they reach the checks below instead of being called missing.
        if (!IsPlainFileName(name) || !QDir(folder).entryList(QDir::Files | QDir::System).contains(name))
            return missing;
        const QString path = folder + u'/' + name;
        const QFileInfo info(path);
        // A link could bring in any file of the computer; a pipe or a device would never end.
        if (info.isSymLink())
            return QStringLiteral("„%1“ е връзка към друг файл; сложете в папката на теста самата картина")
                .arg(name);
        // One byte past the bound is enough to tell a picture that is too large.
        LocalRead file = ReadLocalFile(path, sourcelimits::kMaxPictureBytes + 1, Beyond::Cut);
        if (!file.ok())
            return QStringLiteral("картината „%1“ не може да се прочете: %2").arg(name, file.Reason());
        // A picture cut at the bound leaves here as ordinary bytes, one more than allowed; its
        // length is what lets DecodePicture tell that it is too large.
        return std::move(file.bytes);
    };
}

} // namespace izpit
