// The colour and font dialog Cwiat.
#include "ui/ColourDialog.h"

#include "common/Numbers.h"
#include "model/AppearanceTable.h"
#include "model/Test_Nach.h"
#include "ui/Appearance.h"

namespace izpit {
namespace {

using namespace appearance;

// Edits the appearance through a working copy, RowValues, and previews each choice in the dialog.
// Cwiat_Load fills the copy from the appearance table, the click and slider handlers change it,
// and Cwiat_Save alone writes it back. The sliders are shared by all colour targets, so they must
// be loaded with a target's components before Cwiat_Update runs, which stores whatever they show
// into the selected target.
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

// The table is applied after a cancel as well; the dialog has then written nothing to it, so the
// stored appearance stays in force.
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
    for (int row = kFontSizeRow; row < kFixedRows; ++row)
        d.RowValues[row] = ToInt32(LeadingNumber(w.content.Row(tables::List_font, 1, row)));
    FillFontList(w);
    // Set directly from the table first, so a stored size that is missing from the size list is
    // still previewed and kept in RowValues.
    d.Text_Cv.font.size = static_cast<float>(d.RowValues[kFontSizeRow]);
    const QStringList& sizes = d.List_font(1).rows;
    for (int i = 0; i < sizes.size(); ++i)
        if (sizes[i].toInt() == d.RowValues[kFontSizeRow]) Cwiat_SizeListClick(w, i);
    d.picColor.backColor = d.RowValues[ColourRow(WindowColour)];
    d.Text_Cv.backColor = d.RowValues[ColourRow(BoxBackColour)];
    d.Text_Cv.foreColor = d.RowValues[ColourRow(BoxTextColour)];
    for (int k = 0; k < kColourTargets; ++k)
        d.Option1(k).backColor = d.RowValues[ColourRow(k)];
    // Must precede Cwiat_Update, which would otherwise overwrite the stored colour with the values
    // of fresh sliders.
    for (int i = 0; i <= 2; ++i)
        d.Slider1(i).value = d.RowValues[ComponentRow(WindowColour, i)];
    Cwiat_Update(w);
    FillFontList(w);
}

void Cwiat_Update(Test_Nach& w) {
    Cwiat& d = w.cwiat;
    for (int i = 0; i <= 2; ++i)
        d.Label_ST(i).caption = QString::number(d.Slider1(i).value);
    const int red = d.Slider1(0).value, green = d.Slider1(1).value, blue = d.Slider1(2).value;
    // Red is the lowest byte: 200, 100, 50 gives 200 + 100 * 256 + 50 * 65536 = 3302600, shown in
    // the caption as /H3264C8.
    d.CurrentColour = Rgb(red, green, blue);
    const int k = d.Target();
    // The window colour is previewed on the dialog itself and the box colours on the sample text;
    // a button colour shows only on its option and on picColor.
    if (k == WindowColour) d.backColor = d.CurrentColour;
    if (k == BoxBackColour) d.Text_Cv.backColor = d.CurrentColour;
    if (k == BoxTextColour) d.Text_Cv.foreColor = d.CurrentColour;
    d.Option1(k).backColor = d.CurrentColour;
    d.picColor.backColor = d.CurrentColour;
    d.RowValues[ColourRow(k)] = d.CurrentColour;
    // The components are kept beside the combined colour because Cwiat_OptionClick reloads the
    // sliders from them.
    d.RowValues[ComponentRow(k, 0)] = red;
    d.RowValues[ComponentRow(k, 1)] = green;
    d.RowValues[ComponentRow(k, 2)] = blue;
    d.Label_Cv(3).caption = QStringLiteral("Цвят в 10/16-тичен код = %1 /H%2")
                                .arg(d.CurrentColour)
                                .arg(QString::number(d.CurrentColour, 16).toUpper());
}

void Cwiat_SliderScroll(Test_Nach& w, int /*index*/) {
    Cwiat_Update(w);
}

void Cwiat_OptionClick(Test_Nach& w, int target) {
    Cwiat& d = w.cwiat;
    for (int k = 0; k < kColourTargets; ++k)
        d.Option1(k).value = k == target;
    // Loaded before the update, or the newly chosen target would take over the colour of the
    // previous one.
    for (int i = 0; i <= 2; ++i)
        d.Slider1(i).value = d.RowValues[ComponentRow(target, i)];
    Cwiat_Update(w);
}

void Cwiat_FontListClick(Test_Nach& w, int row) {
    Cwiat& d = w.cwiat;
    ListBox& fonts = d.List_font(0);
    if (row < 0 || row >= fonts.rows.size()) return;
    fonts.listIndex = row;
    d.Text_Cv.font.name = fonts.rows[row];
    // Holds a position in the sorted list, not a name; Cwiat_Save translates it.
    d.RowValues[kFontNameRow] = row;
}

void Cwiat_SizeListClick(Test_Nach& w, int row) {
    Cwiat& d = w.cwiat;
    ListBox& sizes = d.List_font(1);
    if (row < 0 || row >= sizes.rows.size()) return;
    sizes.listIndex = row;
    d.Text_Cv.font.size = sizes.rows[row].toFloat();
    d.RowValues[kFontSizeRow] = ToInt32(d.Text_Cv.font.size);
}

void Cwiat_Save(Test_Nach& w) {
    Cwiat& d = w.cwiat;
    // This loop also writes the font's list position into the name row, so the name must be
    // written after it. With no font selected the name becomes empty, and ApplyAppearance then
    // leaves the boxes' font name alone.
    for (int row = 0; row < kFixedRows; ++row)
        w.content.SetAppearanceRow(row, QString::number(d.RowValues[row]));
    const ListBox& fonts = d.List_font(0);
    w.content.SetAppearanceRow(kFontNameRow, fonts.listIndex >= 0 ? fonts.rows[fonts.listIndex] : QString());
    d.open = false;
}

void Cwiat_Cancel(Test_Nach& w) {
    // The choices remain only in RowValues, which the next Cwiat_Load discards.
    w.cwiat.open = false;
}

} // namespace izpit
