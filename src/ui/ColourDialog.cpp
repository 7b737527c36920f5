// The colour and font dialog Cwiat.
#include "ui/ColourDialog.h"

#include "common/Numbers.h"
#include "ui/Appearance.h"
#include "ui/Test_Nach.h"

namespace izpit {
namespace {

constexpr int kFixedRows = 19;

FontSpec Font(const char* name, float size) {
    return MakeFont(size, false, false, QString::fromLatin1(name));
}

void FillFontList(Test_Nach& w) {
    Cwiat& d = w.cwiat;
    ListBox& fonts = d.List_font(0);
    fonts.rows.clear();
    fonts.listIndex = -1;
    const int count = w.content.RowCount(tables::List_font, 1);
    for (int r = kFixedRows; r <= count - kFixedRows; ++r)
        fonts.rows << w.content.Row(tables::List_font, 1, r);
    fonts.rows.sort(Qt::CaseInsensitive); // alphabetically, as a sorted list box orders its rows
    for (int i = 0; i < fonts.rows.size(); ++i)
        if (fonts.rows[i] == QString::fromLatin1(kDialogFont)) Cwiat_FontListClick(w, i);
}

} // namespace

Cwiat::Cwiat() {
    caption = QStringLiteral("Формиране на цвят/избор на шрифт");
    font = Font(kDialogFont, 12);
    picColor.name = QStringLiteral("picColor");
    picColor.Move(240, 120, 5055, 915);
    picColor.backColor = Rgb(192, 192, 192);
    picColor.font = Font("MS Sans Serif", 8.25f);
    picColor.tooltip = QStringLiteral("Получен изходен цвят");
    NameArray(Label_Cv, "Label_Cv");
    NameArray(Slider1, "Slider1");
    NameArray(Label_ST, "Label_ST");
    NameArray(Option1, "Option1");
    NameArray(List_font, "List_font");
    struct LabelDesign {
        float l, t, wd, h;
        const char* caption;
        Color fore;
        const char* tooltip;
    };
    const LabelDesign labels[] = {
        {120, 1560, 320, 315, "Ч", Rgb(192, 0, 0), ""},
        {120, 2040, 320, 315, "З", Rgb(0, 192, 0), ""},
        {120, 2520, 320, 315, "С", Rgb(0, 0, 192), ""},
        {795, 1095, 4020, 255, "Цвят", 0,
         "Показва цифровата стойност на формирания цвят в 16-ична бройна система "},
        {3650, 3600, 1695, 375, "Размер на шрифта", 0, "Показва размера на буквите във формирания текст "},
        {4200, 1560, 1155, 285, "Цвят форма", 0, "За настройване цвета на фона на формата "},
        {4200, 2040, 1155, 285, "Фон текст", 0, "За настройване цвета на фона в текстовите полета "},
        {4200, 2520, 1155, 285, "Цвят текст", 0, " За настройване цвета на текста в текстовите полета "},
        {4200, 3000, 1155, 285, "Цвят бутон", 0, " За настройване цвета на фона на бутоните "},
    };
    for (int i = 0; i <= 8; ++i) {
        Label& l = Label_Cv(i);
        l.Move(labels[i].l, labels[i].t, labels[i].wd, labels[i].h);
        l.caption = QString::fromUtf8(labels[i].caption);
        l.foreColor = labels[i].fore;
        l.tooltip = QString::fromUtf8(labels[i].tooltip);
        l.backColor = kSystemButtonFace;
        l.font = Font(kDialogFont, 9.75f);
    }
    const char* sliderTips[] = {"Промяна на стойн остта на червената съставка ",
                                "Промяна на стойн остта на зелената съставка ",
                                "Промяна на стойн остта на синята съставка "};
    const char* valueTips[] = {"Цифрова стойност на червения цвят в обхвата [0 - 255] ",
                               "Цифрова стойност на зеления цвят в обхвата [0 - 255] ",
                               "Цифрова стойност на синия цвят в обхвата [0 - 255] "};
    const char* valueCaptions[] = {"R", "G", "B"};
    const Color valueColours[] = {Rgb(192, 0, 0), Rgb(0, 192, 0), Rgb(0, 0, 192)};
    for (int i = 0; i <= 2; ++i) {
        const float top = 1560 + 480 * i;
        Slider1(i).Move(440, top, 3000, 315);
        Slider1(i).tooltip = QString::fromUtf8(sliderTips[i]);
        Label& v = Label_ST(i);
        v.Move(3440, top, 315, 315);
        v.caption = QString::fromLatin1(valueCaptions[i]);
        v.foreColor = valueColours[i];
        v.tooltip = QString::fromUtf8(valueTips[i]);
        v.backColor = kSystemButtonFace;
        v.font = Font(kDialogFont, 9.75f);
    }
    const char* optionTips[] = {
        " За настройване цвета на фона на формата ", " За настройване цвета на фона в текстовите полета ",
        " За настройване цвета на текста в текстовите полета ", " За настройване цвета на фона на бутоните "};
    for (int k = 0; k <= 3; ++k) {
        Option1(k).Move(3860, 1560 + 480 * k, 345, 285);
        Option1(k).tooltip = QString::fromUtf8(optionTips[k]);
        Option1(k).value = k == 0;
    }
    Text_Cv.name = QStringLiteral("Text_Cv");
    Text_Cv.Move(960, 3000, 1575, 405);
    Text_Cv.text = QStringLiteral("Шрифт");
    Text_Cv.alignment = Align::Center;
    Text_Cv.locked = true;
    Text_Cv.tooltip = QStringLiteral("Полето илюстрира шрифт, размер на букви, цвят и фон на букви ");
    ListBox& fonts = List_font(0);
    fonts.Move(240, 3480, 3135, 1485);
    fonts.sorted = true;
    fonts.tooltip = QStringLiteral(" Определя избрания шрифт ");
    ListBox& sizes = List_font(1);
    sizes.Move(4080, 4200, 735, 630);
    sizes.rows = {QStringLiteral("8"),  QStringLiteral("9"),  QStringLiteral("10"), QStringLiteral("11"),
                  QStringLiteral("12"), QStringLiteral("13"), QStringLiteral("14")};
    sizes.tooltip = QStringLiteral(" Определя размера на буквите ");
    mnu_zapis.name = QStringLiteral("mnu_zapis");
    mnu_zapis.caption = QStringLiteral("Запис");
    mnu_Otkaz.name = QStringLiteral("mnu_Otkaz");
    mnu_Otkaz.caption = QStringLiteral("Отказ");
}

int Cwiat::Target() const {
    for (int k = 0; k <= 3; ++k)
        if (Option1(k).value) return k;
    return 0;
}

void OpenColourDialog(Test_Nach& w) {
    Cwiat_Load(w);
    w.cwiat.open = true;
    w.services.dialogs.RunColourDialog(w);
    w.cwiat.open = false;
    ApplyAppearance(w);
}

void Cwiat_Load(Test_Nach& w) {
    Cwiat& d = w.cwiat;
    d = Cwiat(); // every opening starts from the appearance table with the first target
    d.List_font(0).rows.clear();
    for (int row = 2; row < kFixedRows; ++row)
        d.RowValues[row] = ToInt32(LeadingNumber(w.content.Row(tables::List_font, 1, row)));
    FillFontList(w);
    d.Text_Cv.font.size = static_cast<float>(d.RowValues[2]);
    const QStringList& sizes = d.List_font(1).rows;
    for (int i = 0; i < sizes.size(); ++i)
        if (sizes[i].toInt() == d.RowValues[2]) Cwiat_SizeListClick(w, i);
    d.picColor.backColor = d.RowValues[3];
    d.Option1(0).backColor = d.RowValues[3];
    d.Text_Cv.backColor = d.RowValues[7];
    d.Option1(1).backColor = d.RowValues[7];
    d.Text_Cv.foreColor = d.RowValues[11];
    d.Option1(2).backColor = d.RowValues[11];
    d.Option1(3).backColor = d.RowValues[15];
    for (int i = 0; i <= 2; ++i)
        d.Slider1(i).value = d.RowValues[4 + i];
    Cwiat_Update(w);
    FillFontList(w);
}

void Cwiat_Update(Test_Nach& w) {
    Cwiat& d = w.cwiat;
    for (int i = 0; i <= 2; ++i)
        d.Label_ST(i).caption = QString::number(d.Slider1(i).value);
    const int red = d.Slider1(0).value, green = d.Slider1(1).value, blue = d.Slider1(2).value;
    d.CurrentColour = Rgb(red, green, blue);
    const int k = d.Target();
    if (k == 0) d.backColor = d.CurrentColour;
    if (k == 1) d.Text_Cv.backColor = d.CurrentColour;
    if (k == 2) d.Text_Cv.foreColor = d.CurrentColour;
    d.Option1(k).backColor = d.CurrentColour;
    d.picColor.backColor = d.CurrentColour;
    d.RowValues[3 + 4 * k] = d.CurrentColour;
    d.RowValues[4 + 4 * k] = red;
    d.RowValues[5 + 4 * k] = green;
    d.RowValues[6 + 4 * k] = blue;
    d.Label_Cv(3).caption = QStringLiteral("Цвят в 10/16-тичен код = %1 /H%2")
                                .arg(d.CurrentColour)
                                .arg(QString::number(d.CurrentColour, 16).toUpper());
}

void Cwiat_SliderScroll(Test_Nach& w, int /*index*/) {
    Cwiat_Update(w);
}

void Cwiat_OptionClick(Test_Nach& w, int target) {
    Cwiat& d = w.cwiat;
    for (int k = 0; k <= 3; ++k)
        d.Option1(k).value = k == target;
    for (int i = 0; i <= 2; ++i)
        d.Slider1(i).value = d.RowValues[4 + 4 * target + i];
    Cwiat_Update(w);
}

void Cwiat_FontListClick(Test_Nach& w, int row) {
    Cwiat& d = w.cwiat;
    ListBox& fonts = d.List_font(0);
    if (row < 0 || row >= fonts.rows.size()) return;
    fonts.listIndex = row;
    d.Text_Cv.font.name = fonts.rows[row];
    d.RowValues[1] = row;
}

void Cwiat_SizeListClick(Test_Nach& w, int row) {
    Cwiat& d = w.cwiat;
    ListBox& sizes = d.List_font(1);
    if (row < 0 || row >= sizes.rows.size()) return;
    sizes.listIndex = row;
    d.Text_Cv.font.size = sizes.rows[row].toFloat();
    d.RowValues[2] = ToInt32(d.Text_Cv.font.size);
}

void Cwiat_Save(Test_Nach& w) {
    Cwiat& d = w.cwiat;
    for (int row = 0; row < kFixedRows; ++row)
        w.content.SetAppearanceRow(row, QString::number(d.RowValues[row]));
    const ListBox& fonts = d.List_font(0);
    w.content.SetAppearanceRow(1, fonts.listIndex >= 0 ? fonts.rows[fonts.listIndex] : QString());
    d.open = false;
}

void Cwiat_Cancel(Test_Nach& w) {
    w.cwiat.open = false;
}

} // namespace izpit
