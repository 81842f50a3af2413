#include "ScreenPicker/core/PickerCursor.h"

namespace {

bool Within(int value, int first, int last) { return value >= first && value <= last; }

}  // namespace

CursorPixel PickerCursorPixel(int row, int col) {
  constexpr CursorPixel kNone = CursorPixel::Transparent;
  constexpr CursorPixel kBlack = CursorPixel::Black;
  constexpr CursorPixel kWhite = CursorPixel::White;
  if (!Within(col, 0, kPickerCursorSize - 1)) return kNone;

  // The thin tip: one black pixel per row on the diagonal.
  if (Within(row, 3, 14)) return col == row ? kBlack : kNone;
  if (row == 15) return Within(col, 15, 18) ? kBlack : kNone;

  // The tube: a black body up to the diagonal, two white pixels of glass and a
  // black outline to their right.
  if (Within(row, 16, 26)) {
    const int bodyStart = row <= 18 ? 15 : row - 3;
    if (Within(col, bodyStart, row) || col == row + 3) return kBlack;
    if (Within(col, row + 1, row + 2)) return kWhite;
    return kNone;
  }

  // The bulb at the lower right.
  if (row == 27) {
    if (col == 28) return kWhite;
    return Within(col, 24, 27) || col == 29 ? kBlack : kNone;
  }
  if (row == 28) return Within(col, 25, 29) ? kBlack : kNone;
  if (row == 29) return Within(col, 26, 29) ? kBlack : kNone;
  return kNone;
}
