// The test content bundle: stores of named tables of text rows, and the pictures of the two picture stores.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>

namespace izpit {

// A table is addressed by its store and its name (the two picture stores share table names).
struct TableRef {
    const char* store;
    const char* table;
};

namespace tables {
inline constexpr TableRef Text_wyp{"Text_wyp", "Text_wyp"};
inline constexpr TableRef List_awtori{"Text_wyp", "List_awtori"};
inline constexpr TableRef Distrak{"Test_Dis", "Distrak"};
inline constexpr TableRef Otgowori{"Test_Dis", "Otgowori"};
inline constexpr TableRef Text_Opis{"text_dop", "Text_Opis"};
inline constexpr TableRef Grafika_Spi_W{"Test_GraW", "Grafika_Spi"};
inline constexpr TableRef Grafika_Spi_O{"Test_GraO", "Grafika_Spi"};
inline constexpr TableRef Rev_Graf{"Cwiat", "Rev_Graf"};
inline constexpr TableRef List_font{"Test_Nach", "List_font"};
} // namespace tables

enum class PictureStore { Test_GraW, Test_GraO };

// A picture with its outer size in twips (the size of its box) and its inner size (without the border).
// It keeps the bytes of its file: the pixels are decoded only where the picture is shown.
struct ContentPicture {
    QByteArray encoded; // the picture file (PNG or JPEG)
    // Or, for a packed test, where the file is read from when the picture is shown: its bytes, empty
    // when they cannot be read or are not those packed.
    std::function<QByteArray()> read;
    float width = 0;  // outer, twips
    float height = 0; // outer, twips
    float innerWidth = 0;
    float innerHeight = 0;
    QString description; // what the picture shows, in words; empty = not described

    QByteArray Bytes() const { return read ? read() : encoded; }
    // The pixels, decoded from the bytes; a null image when they are no picture.
    QImage Decode() const;
};

// Twips per pixel of the stored pictures (96 DPI), and the border of a picture box in twips on each
// side: the single three-dimensional border of two pixels.
inline constexpr float kPictureTwipsPerPixel = 15.0f;
inline constexpr float kPictureBorderTwips = 30.0f;
// A picture from the bytes of its file, its size read from the file's header; nullopt when the bytes
// are not a picture of a known format.
std::optional<ContentPicture> PictureFromFile(const QByteArray& bytes);
// A picture of this size in pixels, its bytes not yet set.
ContentPicture PictureOfSize(QSize pixels);

// The version a configuration file made for a test must name (record 58), when the test names none.
// It belongs to the test and its configuration format, not to the release of the software.
inline constexpr const char* kDefaultConfigurationVersion = "1.36";

class ContentBundle {
  public:
    // The version the configuration of this test must name: row 6 of List_awtori(0), or the default.
    QString ConfigurationVersion() const;

    using List = QStringList;
    using Table = std::map<int, List>;

    // Row `row` of list `list`; the empty text at or beyond the end, or for a list that does not exist.
    QString Row(TableRef table, int list, int row) const;
    // Number of rows of a list; 0 for a list that does not exist.
    int RowCount(TableRef table, int list) const;
    bool HasList(TableRef table, int list) const;
    const List* FindList(TableRef table, int list) const;

    // Row 7 of Distrak(q): the pupil's written argument.
    void SetArgument(int question, const QString& text);
    // The appearance table List_font(1).
    void SetAppearanceRow(int row, const QString& text);
    void AppendAppearanceRow(const QString& text);
    // Rows appended to the appearance table when it is first read beyond the rows it holds (or its
    // rows are counted, listed or appended to): making them can take long, and most runs never do.
    // Every read sees the table exactly as if they had been appended now.
    void AppendAppearanceRowsWhenRead(std::function<QStringList()> rows);

    const ContentPicture* Picture(PictureStore store, int question) const;
    // Grafika(0) of Test_GraO: the canvas of the full-size picture window.
    const ContentPicture& ViewerCanvas() const { return m_canvas; }
    void SetViewerCanvas(const ContentPicture& picture) { m_canvas = picture; }

    // Building the bundle (the loader and test builders).
    void SetList(const QString& store, const QString& table, int list, List rows);
    void SetPicture(PictureStore store, int question, ContentPicture picture);
    const std::map<QString, std::map<QString, Table>>& Stores() const {
        AppendDeferredRows(tables::List_font, 1);
        return m_stores;
    }
    const std::map<int, ContentPicture>& Pictures(PictureStore store) const;

  private:
    List& MutableList(TableRef table, int list);
    // Appends the deferred appearance rows, when there are any and the read is of that table.
    void AppendDeferredRows(TableRef table, int list) const;
    // The list as it is held now, without the deferred rows.
    const List* FindHeldList(TableRef table, int list) const;

    // Mutable for the deferred appearance rows, which the first read that needs them appends.
    mutable std::map<QString, std::map<QString, Table>> m_stores;
    mutable std::function<QStringList()> m_deferredAppearanceRows;
    std::map<int, ContentPicture> m_picturesW;
    std::map<int, ContentPicture> m_picturesO;
    ContentPicture m_canvas;
};

} // namespace izpit
