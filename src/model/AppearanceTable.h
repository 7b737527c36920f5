// The rows of the appearance table, the hidden list List_font(1) of the main window: the font name,
// its size, four colour groups (the packed colour, then its red, green and blue), then the fonts.
#pragma once

namespace izpit::appearance {

inline constexpr int kFontNameRow = 1;
inline constexpr int kFontSizeRow = 2;
// The colour groups, in the order of the colour dialog's targets Option1(0)..Option1(3).
enum ColourTarget : int { WindowColour = 0, BoxBackColour = 1, BoxTextColour = 2, ButtonColour = 3 };
inline constexpr int kColourTargets = 4;
// The packed colour of a group: rows 3, 7, 11 and 15.
constexpr int ColourRow(int target) {
    return 3 + 4 * target;
}
// Its components: 0 red, 1 green, 2 blue.
constexpr int ComponentRow(int target, int component) {
    return ColourRow(target) + 1 + component;
}
// Rows 0..18 are the table's own; the installed fonts follow.
inline constexpr int kFixedRows = 19;

} // namespace izpit::appearance
