#pragma once
// The screen: its size in pixels, its density, and the table of cursors
// that forms take their cursor from by number.
#include "ui/Win.h"

namespace ui {

class Screen {
 public:
  static int Width();
  static int Height();
  // Pixels per inch of the primary screen, which new forms are laid out for.
  static int Dpi();
  // Tests lay new forms out for another resolution; 0 returns to the screen's.
  static void OverrideDpi(int dpi);
  // The cursor table; slots hold cursors loaded from the program's resources.
  static void SetCursor(int slot, HCURSOR cursor);
  static HCURSOR Cursor(int slot);
};

}  // namespace ui
