// The design state of the colour and font dialog.
#include "model/Cwiat.h"

namespace izpit {
namespace {

// Builds the dialog's starting state in the constructor, which writes places, captions, colours,
// fonts and tooltips straight into the member controls. Repeated controls are filled from local
// tables whose row number is the control's index, so table order matters. Members that the
// constructor leaves alone keep the defaults of their declarations. Target then reads the option
// buttons to tell which of the four colours is being set.
FontSpec Font(const char* name, float size) {
    return MakeFont(size, false, false, QString::fromLatin1(name));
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
    // The row number is the index in Label_Cv: 0 to 2 stand beside the colour sliders, 3 is for
    // the hexadecimal value, 4 heads the font size, and 5 to 8 name the option buttons. Moving a
    // row gives its place and text to another control.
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
    // The bound has to fit both the nine table rows and the declared indexes 0 to 8.
    for (int i = 0; i <= 8; ++i) {
        Label& l = Label_Cv(i);
        l.Move(labels[i].l, labels[i].t, labels[i].wd, labels[i].h);
        // The table holds UTF-8, where a Cyrillic letter takes two bytes; reading it as Latin-1
        // would turn each letter into two wrong characters.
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
        // Rows are 480 apart: i = 2 gives 1560 + 960 = 2520, the top of Label_Cv(2). Across, that
        // label ends at 120 + 320 = 440, where the slider starts, and the slider ends at 3440,
        // where the value label starts, so a new width means moving the neighbours.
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
        // Option k shares its row with Label_Cv(k + 5): k = 3 gives 1560 + 1440 = 3000, the top of
        // label 8.
        Option1(k).Move(3860, 1560 + 480 * k, 345, 285);
        Option1(k).tooltip = QString::fromUtf8(optionTips[k]);
        // One button starts on, so Target gives 0 for a new dialog.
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
    // The sizes are kept in number order by hand, because sorting them as text would put "10"
    // before "8".
    ListBox& sizes = List_font(1);
    sizes.Move(4080, 4200, 735, 630);
    // Up to twice the design's 12 points, for a pupil who needs larger text.
    sizes.rows = {QStringLiteral("8"),  QStringLiteral("9"),  QStringLiteral("10"), QStringLiteral("11"),
                  QStringLiteral("12"), QStringLiteral("13"), QStringLiteral("14"), QStringLiteral("16"),
                  QStringLiteral("18"), QStringLiteral("20"), QStringLiteral("22"), QStringLiteral("24")};
    sizes.tooltip = QStringLiteral(" Определя размера на буквите ");
    mnu_zapis.name = QStringLiteral("mnu_zapis");
    mnu_zapis.caption = QStringLiteral("Запис");
    mnu_Otkaz.name = QStringLiteral("mnu_Otkaz");
    mnu_Otkaz.caption = QStringLiteral("Отказ");
}

// The lowest index that is on wins. With no button on the result is also 0, so a caller cannot
// tell that state from the first button being on.
int Cwiat::Target() const {
    for (int k = 0; k <= 3; ++k)
        if (Option1(k).value) return k;
    return 0;
}

} // namespace izpit
