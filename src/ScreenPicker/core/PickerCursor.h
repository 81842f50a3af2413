#pragma once
// The picker cursor EYEDRP as a pixel table: a pipette lying diagonally with
// its tip toward the top left. tools/make_cursor.py draws the same picture into
// the .cur resource; a test compares the two.

enum class CursorPixel { Transparent, Black, White };

constexpr int kPickerCursorSize = 32;
constexpr int kPickerCursorHotSpotX = 2;
constexpr int kPickerCursorHotSpotY = 2;

// Row and column from the top-left corner, 0 to 31; anything outside is transparent.
CursorPixel PickerCursorPixel(int row, int col);
