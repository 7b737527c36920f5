// The control kinds of the window model: plain objects with the properties the program reads and writes.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace izpit {

// Colours are packed red + 256 × green + 65536 × blue.
using Color = int32_t;
constexpr Color Rgb(int r, int g, int b) {
    return r + 256 * g + 65536 * b;
}
constexpr int RedOf(Color c) {
    return c & 0xFF;
}
constexpr int GreenOf(Color c) {
    return (c >> 8) & 0xFF;
}
constexpr int BlueOf(Color c) {
    return (c >> 16) & 0xFF;
}

// The two system colours of the design: the binding maps them to the desktop's current colours.
inline constexpr Color kSystemMenuBar = -2147483644;    // 0x80000004
inline constexpr Color kSystemButtonFace = -2147483633; // 0x8000000F
constexpr bool IsSystemColor(Color c) {
    return c < 0;
}

enum class Pointer { Default, Arrow, ArrowQuestion, SizeAll, SizeWE, NoDrop };
enum class Align { Left, Center, Right };

struct FontSpec {
    QString name = QStringLiteral("Times New Roman");
    float size = 12;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

struct Control {
    QString name;   // the program's name, e.g. "Text_otg"
    int index = -1; // element index in a control array, -1 for a single control
    float left = 0, top = 0, width = 0, height = 0; // twips, in the container's coordinates
    bool visible = true;
    bool enabled = true;
    QString tooltip;
    Color backColor = Rgb(255, 255, 255);
    Color foreColor = 0;
    FontSpec font;
    Pointer pointer = Pointer::Default;

    // Stable object name shared by the binding and the widget tests: "Text_otg_7", "Picture_T".
    QString ObjectName() const { return index < 0 ? name : name + u'_' + QString::number(index); }
    void Move(float l, float t, float w, float h) {
        left = l;
        top = t;
        width = w;
        height = h;
    }
};

struct TextBox : Control {
    QString text;
    bool locked = false;
    bool multiLine = false;
    bool verticalScroll = false;
    int maxLength = 0; // 0 = no limit
    Align alignment = Align::Left;
    int selStart = 0;
    int selLength = 0;
};

enum class ButtonPicture { None, ArrowLeft, ArrowRight };

struct CommandButton : Control {
    QString caption;
    ButtonPicture picture = ButtonPicture::None;
};

struct OptionButton : Control {
    bool value = false;
};

struct CheckBox : Control {
    int value = 0; // 0 unchecked, 1 checked
};

struct FrameBox : Control {
    bool border = false;
};

struct Label : Control {
    QString caption;
    bool transparent = false;
    bool border = false;
    bool autoSize = false; // the binding sizes the label to its caption
    Align alignment = Align::Center;
};

enum class ShapeKind { Rectangle, Oval, Circle };
enum class BorderStyle { None, Solid, Dot };

struct Shape : Control {
    ShapeKind kind = ShapeKind::Rectangle;
    Color fillColor = 0;
    BorderStyle border = BorderStyle::Solid;
};

struct ComboBox : Control {
    QStringList rows;
    QString text;
    int selStart = 0;
    int selLength = 0;
};

struct ListBox : Control {
    QStringList rows;
    int listIndex = -1; // the selected row, -1 for none
    bool sorted = false;
};

struct Slider : Control {
    int min = 0, max = 255, value = 0;
};

struct ContentPicture;

struct PictureBox : Control {
    bool border = true;
    // What the viewer paints: the picture, the point of the picture at the copy's top-left corner and
    // the point of the box it is copied to (twips). No picture: only the background colour.
    const ContentPicture* picture = nullptr;
    float sourceX = 0, sourceY = 0, destX = 0, destY = 0, copyWidth = 0, copyHeight = 0;
    // Cells of a reveal effect copied so far, each from `cellPicture` at (sourceX, sourceY) to
    // (destX, destY), all in twips; painted over the background when no picture is set.
    struct Cell {
        const ContentPicture* from = nullptr;
        float sourceX = 0, sourceY = 0, destX = 0, destY = 0, width = 0, height = 0;
    };
    std::vector<Cell> cells;
};

struct ScrollBar : Control {
    bool horizontal = true;
    int min = 0, max = 10, value = 0, smallChange = 1, largeChange = 1;
};

struct Timer {
    QString name;
    int interval = 0; // milliseconds
    bool enabled = false;
};

struct MenuItem {
    QString name;
    QString caption;
    bool visible = true;
    bool enabled = true;
    std::vector<MenuItem*> items; // a submenu's items in menu order
};

// A control array that keeps its own lowest index: Otgowor_E(1)..Otgowor_E(6).
template <typename T, int Lo, int Hi> class ControlArray {
  public:
    static constexpr int kLow = Lo;
    static constexpr int kHigh = Hi;
    T& operator()(int i) { return m_items.at(Slot(i)); }
    const T& operator()(int i) const { return m_items.at(Slot(i)); }
    auto begin() { return m_items.begin(); }
    auto end() { return m_items.end(); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

  private:
    static std::size_t Slot(int i) {
        if (i < Lo || i > Hi) throw std::out_of_range("control array index");
        return static_cast<std::size_t>(i - Lo);
    }
    std::array<T, Hi - Lo + 1> m_items{};
};

inline FontSpec MakeFont(float size, bool bold = false, bool italic = false,
                         const QString& name = QStringLiteral("Times New Roman")) {
    FontSpec f;
    f.name = name;
    f.size = size;
    f.bold = bold;
    f.italic = italic;
    return f;
}

// Gives every element of a control array the array's name and its own index.
template <typename Array> void NameArray(Array& array, const char* name) {
    int i = Array::kLow;
    for (auto& c : array) {
        c.name = QString::fromLatin1(name);
        c.index = i++;
    }
}

} // namespace izpit
