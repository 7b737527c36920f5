// The test content bundle.
#include "content/ContentBundle.h"

#include "content/PictureDecode.h"

#include <utility>

namespace izpit {

// The size is asked of the reader without decoding the pixels, which is left to Decode(). The
// bytes go into encoded and read stays unset, so Bytes() returns exactly what was passed in.
std::optional<ContentPicture> PictureFromFile(const QByteArray& bytes) {
    PictureReader reader(bytes);
    const QSize size = reader->size();
    if (!reader->canRead() || !size.isValid()) return std::nullopt;
    ContentPicture p = PictureOfSize(size);
    p.encoded = bytes;
    return p;
}

// A picture of 100 by 50 pixels gets an outer size of 1500 by 750 twips and an inner one of 1440
// by 690. The lower bound matters under 4 pixels: 3 pixels are 45 twips, less than the two borders
// of 60, and the inner size becomes 0 instead of negative.
ContentPicture PictureOfSize(QSize size) {
    ContentPicture p;
    p.width = static_cast<float>(size.width()) * kPictureTwipsPerPixel;
    p.height = static_cast<float>(size.height()) * kPictureTwipsPerPixel;
    p.innerWidth = std::max(0.0f, p.width - 2 * kPictureBorderTwips);
    p.innerHeight = std::max(0.0f, p.height - 2 * kPictureBorderTwips);
    return p;
}

// Nothing is cached: each call fetches the bytes and decodes them again, so a caller that paints
// repeatedly should keep the image. A null image has no alpha channel and passes through
// unconverted.
QImage ContentPicture::Decode() const {
    QImage image = PictureReader(Bytes())->read();
    // Painted often: in the format the painter draws without converting.
    if (image.hasAlphaChannel() && image.format() != QImage::Format_ARGB32_Premultiplied)
        image.convertTo(QImage::Format_ARGB32_Premultiplied);
    return image;
}

QString ContentBundle::ConfigurationVersion() const {
    // A missing row reads as the empty text, so it and a row of blanks both lead to the default.
    const QString version = Row(tables::List_awtori, 0, 6).trimmed();
    return version.isEmpty() ? QString::fromLatin1(kDefaultConfigurationVersion) : version;
}

void ContentBundle::AppendDeferredRows(TableRef table, int list) const {
    if (!m_deferredAppearanceRows || list != 1 || qstrcmp(table.store, tables::List_font.store) != 0 ||
        qstrcmp(table.table, tables::List_font.table) != 0)
        return;
    // The stored function is emptied before it runs, so a read of this table from inside it does
    // not start it again, and later reads append nothing twice.
    const QStringList rows = std::exchange(m_deferredAppearanceRows, nullptr)();
    m_stores[QString::fromLatin1(table.store)][QString::fromLatin1(table.table)][list] << rows;
}

void ContentBundle::AppendAppearanceRowsWhenRead(std::function<QStringList()> rows) {
    AppendDeferredRows(tables::List_font, 1); // rows deferred before come first
    m_deferredAppearanceRows = std::move(rows);
}

// The pointer leads into the map and survives the adding of other lists, but the rows behind it
// change when this list is edited or replaced.
const ContentBundle::List* ContentBundle::FindList(TableRef table, int list) const {
    AppendDeferredRows(table, list);
    return FindHeldList(table, list);
}

// It uses find rather than the index operator, which would create an empty list for each unknown
// name and make HasList true for it.
const ContentBundle::List* ContentBundle::FindHeldList(TableRef table, int list) const {
    const auto store = m_stores.find(QString::fromLatin1(table.store));
    if (store == m_stores.end()) return nullptr;
    const auto t = store->second.find(QString::fromLatin1(table.table));
    if (t == store->second.end()) return nullptr;
    const auto l = t->second.find(list);
    return l == t->second.end() ? nullptr : &l->second;
}

QString ContentBundle::Row(TableRef table, int list, int row) const {
    // A row the table already holds reads the same before and after the deferred rows are appended.
    if (m_deferredAppearanceRows) {
        const List* held = FindHeldList(table, list);
        if (held && row >= 0 && row < held->size()) return held->at(row);
    }
    const List* rows = FindList(table, list);
    if (!rows || row < 0 || row >= rows->size()) return QString();
    return rows->at(row);
}

int ContentBundle::RowCount(TableRef table, int list) const {
    const List* rows = FindList(table, list);
    return rows ? static_cast<int>(rows->size()) : 0;
}

bool ContentBundle::HasList(TableRef table, int list) const {
    return FindList(table, list) != nullptr;
}

ContentBundle::List& ContentBundle::MutableList(TableRef table, int list) {
    return m_stores[QString::fromLatin1(table.store)][QString::fromLatin1(table.table)][list];
}

// A shorter list is padded with empty rows first: with 5 rows, rows 5 to 7 are added and row 7
// takes the text. An unknown question gets a new list.
void ContentBundle::SetArgument(int question, const QString& text) {
    List& rows = MutableList(tables::Distrak, question);
    while (rows.size() < 8)
        rows.append(QString());
    rows[7] = text;
}

void ContentBundle::SetAppearanceRow(int row, const QString& text) {
    const List* held = FindHeldList(tables::List_font, 1);
    // The deferred rows must come in before any padding. With 10 rows held, 5 deferred and row 12
    // set, the table grows to 15 and row 12 is overwritten; padding first would push the deferred
    // rows to 13 and beyond.
    if (!held || row >= held->size()) AppendDeferredRows(tables::List_font, 1);
    List& rows = MutableList(tables::List_font, 1);
    while (rows.size() <= row)
        rows.append(QString());
    rows[row] = text;
}

void ContentBundle::AppendAppearanceRow(const QString& text) {
    AppendDeferredRows(tables::List_font, 1);
    MutableList(tables::List_font, 1).append(text);
}

const ContentPicture* ContentBundle::Picture(PictureStore store, int question) const {
    const auto& pictures = Pictures(store);
    const auto it = pictures.find(question);
    return it == pictures.end() ? nullptr : &it->second;
}

// Replaces the whole list. Appearance rows still deferred are not dropped by this and later follow
// the new rows.
void ContentBundle::SetList(const QString& store, const QString& table, int list, List rows) {
    m_stores[store][table][list] = std::move(rows);
}

void ContentBundle::SetPicture(PictureStore store, int question, ContentPicture picture) {
    (store == PictureStore::Test_GraW ? m_picturesW : m_picturesO)[question] = std::move(picture);
}

const std::map<int, ContentPicture>& ContentBundle::Pictures(PictureStore store) const {
    return store == PictureStore::Test_GraW ? m_picturesW : m_picturesO;
}

} // namespace izpit
