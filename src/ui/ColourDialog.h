// The colour and font dialog Cwiat: four colours from three sliders, a font and a size, saved into
// the appearance table of the main window.
#pragma once

#include "ui/Controls.h"

#include <array>

namespace izpit {

class Test_Nach;

inline constexpr const char* kDialogFont = "Times New Roman";

struct Cwiat {
    Cwiat();

    QString caption;
    Color backColor = Rgb(128, 128, 128);
    float clientWidth = 5550, clientHeight = 5115;
    FontSpec font;
    PictureBox picColor;
    ControlArray<Label, 0, 8> Label_Cv;
    ControlArray<Slider, 0, 2> Slider1;
    ControlArray<Label, 0, 2> Label_ST;
    ControlArray<OptionButton, 0, 3> Option1;
    TextBox Text_Cv;
    ControlArray<ListBox, 0, 1> List_font; // 0 the fonts, 1 the sizes
    MenuItem mnu_zapis, mnu_Otkaz;

    std::array<int32_t, 19> RowValues{};
    Color CurrentColour = 0;
    bool open = false;

    int Target() const; // the option button that is on
};

// Opens the dialog modally from the menu "Цвят/шрифт", then applies the appearance table.
void OpenColourDialog(Test_Nach& w);

// The dialog's own events.
void Cwiat_Load(Test_Nach& w);
void Cwiat_Update(Test_Nach& w);
void Cwiat_SliderScroll(Test_Nach& w, int index);
void Cwiat_OptionClick(Test_Nach& w, int target);
void Cwiat_FontListClick(Test_Nach& w, int row);
void Cwiat_SizeListClick(Test_Nach& w, int row);
void Cwiat_Save(Test_Nach& w);   // "Запис"
void Cwiat_Cancel(Test_Nach& w); // "Отказ" and the close box

} // namespace izpit
