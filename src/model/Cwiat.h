// The colour and font dialog Cwiat as a model: its controls in their design state and its values.
#pragma once

#include "model/Controls.h"

#include <array>

namespace izpit {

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

} // namespace izpit
