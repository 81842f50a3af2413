// Where the color table goes beside the main window.
#include <gtest/gtest.h>

#include "ColorTable/core/TablePlacement.h"

namespace {

using colortable::PlaceBesideMain;
using colortable::WindowBox;

// The table goes right of the main window when main left + main width + table width is at most the
// screen width, otherwise left of it: 386 + 200 + 214 = 800 still fits, so left is 586, while 600
// + 200 + 214 exceeds 800 and gives 600 - 214 = 386.
TEST(ColorTablePlacement, SideFollowsTheRoomOnTheRight) {
  struct {
    const char* what;
    WindowBox main;
    int tableWidth, screenWidth;
    // Expected left edge, not clamped to the screen: 100 - 600 stays -500.
    int left;
  } cases[] = {
      {"no room on the right: to the left, touching", {600, 161, 200, 517}, 214, 800, 386},
      {"room exactly equal to left: to the right, up to the edge",
       {386, 161, 200, 517},
       214,
       800,
       586},
      {"plenty of room on the right", {50, 161, 200, 517}, 214, 1280, 250},
      {"widened table goes off the left edge", {100, 161, 200, 517}, 600, 800, -500},
      {"main window off screen to the left", {-300, 0, 200, 517}, 214, 800, -100},
      {"main window past the right edge", {900, 0, 200, 517}, 214, 800, 686},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const WindowBox t = PlaceBesideMain(c.main, c.tableWidth, c.screenWidth);
    EXPECT_EQ(t.left, c.left);
    // Whichever side is chosen, top and height follow the main window.
    EXPECT_EQ(t.top, c.main.top);
    EXPECT_EQ(t.height, c.main.height);
    EXPECT_EQ(t.width, c.tableWidth);
  }
}

}  // namespace
