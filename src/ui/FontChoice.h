#pragma once
// Fonts at the character height a layout asks for, at any resolution. A
// raster face is drawn only at the sizes it was made in; the system scales
// it up by whole factors (which doubles the advance but not the glyph) and
// gives the nearest smaller size for the rest. So a raster face is taken
// where it has a size within a pixel of the height asked, and a scalable
// face of the same design elsewhere.
#include <string>

#include "ui/Handles.h"

namespace ui {

// What the system made of a font: the face it draws with, the height of
// its characters (cell height less internal leading) and of its cells, in
// pixels, and whether it scales.
struct RealizedFont {
  std::wstring face;
  int charHeight = 0;
  int cellHeight = 0;
  bool scalable = false;
};

RealizedFont Realize(HFONT font);

// The font asked for, with characters within a pixel of -asked.lfHeight
// pixels high: asked's face where it has that height (as the system gives
// it, or at one of its own sizes), else the face's scalable form where the
// system has one, else the system's scalable dialog face (the sans serif of
// the same design), else any scalable sans serif; the styles stay.
UniqueFont CreateFontAt(const LOGFONTW& asked);

}  // namespace ui
