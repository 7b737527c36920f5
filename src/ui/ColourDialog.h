// The colour and font dialog Cwiat: four colours from three sliders, a font and a size, saved into
// the appearance table of the main window.
#pragma once

#include "model/Cwiat.h"

namespace izpit {

class Test_Nach;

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
