#pragma once
// The screen: its size in pixels, its density, and the table of cursors
// that forms take their cursor from by number.
#include "ui/Win.h"

namespace ui {

// The screen as the program's windows see it: the system's, or one that a
// test installs (seam::Install<ui::Display>, core/Seam.h) to lay new forms
// out for another density or to have a screen of another size.
class Display {
 public:
  virtual ~Display() = default;
  virtual int Width() = 0;
  virtual int Height() = 0;
  // Pixels per inch of the primary screen, which new forms are laid out for.
  virtual int Dpi() = 0;
  // What a window is laid out for.
  virtual int WindowDpi(HWND window) = 0;
};

// The system's: its screen, and each window's density where the system
// tells it (Screen::FrameDpi).
Display& SystemDisplay();

class Screen {
 public:
  static int Width();
  static int Height();
  // Pixels per inch of the primary screen, which new forms are laid out for.
  static int Dpi();
  // The resolution a window is shown at: its monitor's where the system
  // tells it per window (GetDpiForWindow), else the screen's.
  static int FrameDpi(HWND window);
  // What a window is laid out for: FrameDpi, or what a test installed instead.
  static int WindowDpi(HWND window);
  // The outer rectangle of a window whose client area is r, with the frame
  // of that resolution (AdjustWindowRectExForDpi where the system has it).
  static void AdjustForDpi(RECT& r, DWORD style, DWORD exStyle, int dpi);
  // The cursor table; slots hold cursors loaded from the program's resources.
  static void SetCursor(int slot, HCURSOR cursor);
  static HCURSOR Cursor(int slot);
};

}  // namespace ui
