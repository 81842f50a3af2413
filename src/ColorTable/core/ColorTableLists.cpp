/*
 * Sets both paths before either load can throw, then reads the lists in turn; only the second
 * hands over a base, which a merging save needs.
 */
#include "ColorTable/core/ColorTableLists.h"

#include "ColorTable/core/FileAccess.h"

void ReadColorTableLists(const std::filesystem::path& folder, TColorTableLists& lists) {
  const auto pathOf = [&folder](const char* fileName) {
    return folder.empty() ? fileio::PathBesideExecutable(fileName) : folder / fileName;
  };
  lists.HTMLColorsFile = pathOf("HTMLcolors.txt");
  lists.MyColorsFile = pathOf("MyColors.txt");
  LoadColorList(lists.HTMLColorsFile, lists.HTMLColors);
  LoadColorList(lists.MyColorsFile, lists.MyColors, &lists.MyColorsBase);
}
