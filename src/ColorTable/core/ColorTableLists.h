#pragma once
// The two lists of the color table as read from their files, apart from the
// window: the program reads them at start, before the main window shows,
// and the table window takes them over when it is made later.
#include <filesystem>

#include "ColorTable/core/ColorList.h"
#include "ColorTable/core/ColorListFile.h"

struct TColorTableLists {
  std::filesystem::path HTMLColorsFile;
  std::filesystem::path MyColorsFile;
  TColorList HTMLColors;
  TColorList MyColors;
  // What the load of MyColors.txt read; unknown while it never ran; the base of its save.
  ColorFileBase MyColorsBase;
};

// Sets both paths in folder (empty: the executable's directory), then reads
// HTMLcolors.txt and after it MyColors.txt. The first error leaves at once,
// with the entries read so far kept: a failed HTML load leaves My Colors
// unloaded.
void ReadColorTableLists(const std::filesystem::path& folder, TColorTableLists& lists);
