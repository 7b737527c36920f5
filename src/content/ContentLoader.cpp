// Loading the content bundle from JSON stores and PNG pictures.
#include "content/ContentLoader.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace izpit {
namespace {

// Turns the JSON stores of a folder into one bundle and gathers faults as text, so that a bad list
// or picture costs only itself. LoadContent takes the store files in name order and passes the
// bytes of each to LoadStoreJson, which adds to the one shared ContentLoad: first the tables, then
// the pictures with their descriptions. Keys that serve as list or question numbers go through
// ParseIndex. It accepts a key only if the number prints back as the same text, so "7" passes
// while "07", "+7" and "-1" do not, and two keys of one object cannot mean the same number.
bool ParseIndex(const QString& key, int& index) {
    bool ok = false;
    index = key.toInt(&ok);
    return ok && index >= 0 && QString::number(index) == key;
}

} // namespace

void LoadStoreJson(const QString& folder, const QString& fileName, const QByteArray& json, ContentLoad& out) {
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    // Valid JSON with an array at the top level is refused here as well.
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        out.faults << QStringLiteral("%1: not a JSON object (%2 at offset %3)")
                          .arg(fileName, error.errorString())
                          .arg(error.offset);
        return;
    }
    const QJsonObject root = doc.object();
    const QString store = root.value(u"store").toString();
    if (store.isEmpty()) {
        out.faults << QStringLiteral("%1: has no \"store\" name").arg(fileName);
        return;
    }
    // The first file to give a store wins and the later one is dropped whole. As LoadContent goes
    // in name order, a.json would win over b.json.
    if (out.storeFiles.count(store)) {
        out.faults << QStringLiteral("%1: store %2 is already given by %3")
                          .arg(fileName, store, out.storeFiles[store]);
        return;
    }
    // Recorded before the tables are read, so the store counts as given even if its lists turn out
    // to be faulty.
    out.storeFiles[store] = fileName;
    const QJsonObject tables = root.value(u"tables").toObject();
    for (auto t = tables.begin(); t != tables.end(); ++t) {
        const QJsonObject lists = t.value().toObject();
        // A value that is not an object became an empty one above, so after this fault the loop
        // below has nothing to do.
        if (!t.value().isObject())
            out.faults << QStringLiteral("%1: table %2 is not an object").arg(fileName, t.key());
        for (auto l = lists.begin(); l != lists.end(); ++l) {
            int index = 0;
            if (!ParseIndex(l.key(), index)) {
                out.faults << QStringLiteral("%1: %2(%3): the list index is not a whole number")
                                  .arg(fileName, t.key(), l.key());
                continue;
            }
            if (!l.value().isArray()) {
                out.faults << QStringLiteral("%1: %2(%3): the list is not an array of rows")
                                  .arg(fileName, t.key(), l.key());
                continue;
            }
            QStringList rows;
            const QJsonArray array = l.value().toArray();
            for (int r = 0; r < array.size(); ++r) {
                if (!array[r].isString())
                    out.faults << QStringLiteral("%1: %2(%3) row %4: not a text")
                                      .arg(fileName, t.key())
                                      .arg(index)
                                      .arg(r);
                // A row that is not a text still goes in, as an empty string, so that the rows
                // after it keep their numbers: in ["a", 5, "c"] the "c" stays row 2.
                rows << array[r].toString();
            }
            out.bundle.SetList(store, t.key(), index, rows);
        }
    }
    const QJsonObject pictures = root.value(u"pictures").toObject();
    const QJsonObject descriptions = root.value(u"descriptions").toObject();
    // Stores without pictures pass. Returning here also skips the descriptions, which have meaning
    // only beside accepted pictures.
    if (!pictures.isEmpty() && store != u"Test_GraW" && store != u"Test_GraO") {
        out.faults
            << QStringLiteral("%1: only the stores Test_GraW and Test_GraO hold pictures").arg(fileName);
        return;
    }
    // Any other store also gets Test_GraO here, but it has no pictures at this point, so the loop
    // below does not run and the value goes unused.
    const PictureStore pictureStore =
        store == u"Test_GraW" ? PictureStore::Test_GraW : PictureStore::Test_GraO;
    for (auto p = pictures.begin(); p != pictures.end(); ++p) {
        int index = 0;
        if (!ParseIndex(p.key(), index)) {
            out.faults << QStringLiteral("%1: picture %2: the question number is not a whole number")
                              .arg(fileName, p.key());
            continue;
        }
        // A value that is not a string becomes an empty name, which the name test refuses.
        const QString pictureFile = p.value().toString();
        // The build embeds exactly the "*.png" files of the folder itself, so nothing else may be named.
        if (!IsEmbeddablePictureName(pictureFile)) {
            out.faults << QStringLiteral(
                              "%1: picture %2: %3 must be the name of a file in the content folder "
                              "itself, ending in \".png\" in small letters")
                              .arg(fileName, p.key(), pictureFile);
            continue;
        }
        QFile pictureData(folder + u'/' + pictureFile);
        // Only the header is read here; the content check decodes every picture at build time.
        std::optional<ContentPicture> picture =
            pictureData.open(QIODevice::ReadOnly) ? PictureFromFile(pictureData.readAll()) : std::nullopt;
        if (!picture) {
            out.faults << QStringLiteral("%1: picture %2: %3 cannot be read as an image")
                              .arg(fileName, p.key(), pictureFile);
            continue;
        }
        // A missing description leaves the text empty and is not a fault.
        picture->description = descriptions.value(p.key()).toString();
        out.bundle.SetPicture(pictureStore, index, *picture);
    }
    // What each picture shows, in words, by the same question numbers.
    for (auto d = descriptions.begin(); d != descriptions.end(); ++d)
        if (!pictures.contains(d.key()) || !d.value().isString())
            out.faults << QStringLiteral("%1: description %2: not a text for a picture of the store")
                              .arg(fileName, d.key());
}

bool IsEmbeddablePictureName(const QString& name) {
    // The size test refuses a bare ".png". So "a.png" passes, while "a.PNG", "sub/a.png" and
    // ".a.png" do not.
    return name.size() > 4 && name.endsWith(QStringLiteral(".png"), Qt::CaseSensitive) &&
           !name.contains(u'/') && !name.contains(u'\\') && !name.startsWith(u'.');
}

ContentLoad LoadContent(const QString& folder) {
    ContentLoad out;
    const QDir dir(folder);
    // The stores are chosen by their ending here, not by a name filter of the listing: a filter is a
    // pattern, and would bring the regular-expression engine into every start.
    QStringList files = dir.entryList(QDir::Files, QDir::Name);
    // Unlike picture names, store names may end in any mix of capitals, so "A.JSON" is loaded too.
    files.removeIf(
        [](const QString& name) { return !name.endsWith(QStringLiteral(".json"), Qt::CaseInsensitive); });
    // A folder that does not exist lists no files either, so it ends in this same fault.
    if (files.isEmpty()) out.faults << QStringLiteral("%1: holds no content stores (*.json)").arg(folder);
    // An unreadable file adds its fault and the loop goes on, so one run names the faults of all
    // the stores.
    for (const QString& name : files) {
        QFile file(folder + u'/' + name);
        if (file.open(QIODevice::ReadOnly))
            LoadStoreJson(folder, name, file.readAll(), out);
        else
            out.faults << QStringLiteral("%1: cannot be read").arg(name);
    }
    return out;
}

} // namespace izpit
