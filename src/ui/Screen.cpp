/*
 * Answers questions about the primary screen and keeps one process-wide cursor table and density
 * override.
 */
#include "ui/Screen.h"

#include <map>

#include "ui/Handles.h"

namespace ui {

namespace {
// Made on first use, so it is ready however early a caller needs it.
std::map<int, HCURSOR>& Cursors() {
  static std::map<int, HCURSOR> table;
  return table;
}
}  // namespace

int Screen::Width() { return GetSystemMetrics(SM_CXSCREEN); }
int Screen::Height() { return GetSystemMetrics(SM_CYSCREEN); }

namespace {
int dpiOverride = 0;
}  // namespace

void Screen::OverrideDpi(int dpi) { dpiOverride = dpi; }

int Screen::Dpi() {
  // Zero or a negative override falls through to the screen's own density.
  if (dpiOverride > 0) return dpiOverride;
  WindowDc dc(nullptr);
  return GetDeviceCaps(dc.get(), LOGPIXELSY);
}

void Screen::SetCursor(int slot, HCURSOR cursor) { Cursors()[slot] = cursor; }

HCURSOR Screen::Cursor(int slot) {
  auto it = Cursors().find(slot);
  return it == Cursors().end() ? LoadCursorW(nullptr, IDC_ARROW) : it->second;
}

}  // namespace ui
