/*
 * Places one box beside another by arithmetic alone.
 */
#include "ColorTable/core/TablePlacement.h"

namespace colortable {

WindowBox PlaceBesideMain(const WindowBox& mainWindow, int tableWidth, int screenWidth) {
  WindowBox table;
  table.top = mainWindow.top;
  table.height = mainWindow.height;
  table.width = tableWidth;
  // Screen 1920, widths 800 and 300 leave 820: main left 900 gives 600, 500 gives 1300.
  if (screenWidth - (mainWindow.width + tableWidth) < mainWindow.left)
    table.left = mainWindow.left - tableWidth;
  else
    table.left = mainWindow.left + mainWindow.width;
  return table;
}

}  // namespace colortable
