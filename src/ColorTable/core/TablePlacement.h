#pragma once
// Where the color table window stands when it is shown: beside the main
// window, on the side where it fits, with the main window's top and height.
namespace colortable {

struct WindowBox {
  int left = 0, top = 0, width = 0, height = 0;
};

// The table keeps its width. It goes to the left of the main window, touching
// it, when the room right of the main window (screen width minus both widths)
// is less than the main window's left; otherwise to its right. The result is
// not clamped to the screen.
WindowBox PlaceBesideMain(const WindowBox& mainWindow, int tableWidth, int screenWidth);

}  // namespace colortable
