// Placing a container's children: scaling of layout units and the edges
// that aligned children take in turn.
#include <gtest/gtest.h>

#include "ui/Alignment.h"

namespace {

using ui::Align;
using ui::AlignChildren;
using ui::Rect;

// The tests give AlignChildren an area in pixels, children in layout units and a dpi, and compare
// the rectangles it returns, which stand in the order of the children. A unit is one pixel at 120
// dpi, and ScaleUnits yields units * dpi / 120 rounded to nearest, halves away from zero: 7 at 144
// is 8.4 and gives 8, while -1 at 180 is -1.5 and gives -2.
TEST(Alignment, ScalesAsMulDivRounds) {
  struct {
    int units, dpi, expected;
  } cases[] = {
      {100, 120, 100}, {10, 96, 8},   {7, 144, 8},   {2, 144, 2},
      {1, 180, 2},     {-1, 180, -2}, {-7, 144, -8}, {0, 144, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ui::ScaleUnits(c.units, c.dpi), c.expected) << c.units << " at " << c.dpi;
}

TEST(Alignment, EdgesTakeTheirShareInOrderAndClientGetsTheRest) {
  const Rect area{0, 0, 200, 100};
  const auto placed = AlignChildren(area,
                                    {{Align::Client, 0, 0, 0, 0},
                                     {Align::Top, 9, 9, 10, 20},
                                     {Align::Left, 0, 0, 30, 5},
                                     {Align::Bottom, 0, 0, 10, 15},
                                     {Align::Right, 0, 0, 40, 5},
                                     {Align::None, 5, 6, 40, 24},
                                     {Align::Top, 0, 0, 1, 10}},
                                    120);
  // Each edge child cuts its strip from what the earlier ones left. After top, left, bottom and
  // right, the rest is 30,20 to 160,85; the second top takes 10 rows of it, and the client gets
  // 30,30 to 160,85.
  ASSERT_EQ(placed.size(), 7u);
  EXPECT_EQ(placed[1], (Rect{0, 0, 200, 20})) << "top: full width, own height";
  EXPECT_EQ(placed[2], (Rect{0, 20, 30, 100})) << "left: below the top one";
  EXPECT_EQ(placed[3], (Rect{30, 85, 200, 100})) << "bottom: right of the left one";
  EXPECT_EQ(placed[4], (Rect{160, 20, 200, 85})) << "right: between top and bottom";
  EXPECT_EQ(placed[5], (Rect{5, 6, 45, 30})) << "not aligned: where the layout puts it";
  EXPECT_EQ(placed[6], (Rect{30, 20, 160, 30})) << "a second top: below the first";
  EXPECT_EQ(placed[0], (Rect{30, 30, 160, 85})) << "client: what is left, though first";
}

TEST(Alignment, ScalesPositionAndSizeOnTheirOwn) {
  // At 144 dpi, 2 units are 2 pixels: a 2 by 2 child at 2, 2 ends at 4,
  // where scaling its far edge (4 units) would give 5.
  const auto placed =
      AlignChildren({0, 0, 100, 100}, {{Align::None, 2, 2, 2, 2}, {Align::None, 4, 4, 2, 2}}, 144);
  EXPECT_EQ(placed[0], (Rect{2, 2, 4, 4}));
  EXPECT_EQ(placed[1], (Rect{5, 5, 7, 7})) << "equal sizes stay equal";
  // The height is 25 * 144 / 120 = 30; the child's own top of 3 and width of 10 do not count,
  // since the area sets them.
  const auto top = AlignChildren({0, 0, 100, 100}, {{Align::Top, 0, 3, 10, 25}}, 144);
  EXPECT_EQ(top[0], (Rect{0, 0, 100, 30})) << "an aligned child keeps its scaled size";
}

TEST(Alignment, AnAreaUsedUpLeavesTheClientEmptyOrInverted) {
  const auto placed = AlignChildren(
      {0, 0, 50, 50},
      {{Align::Top, 0, 0, 0, 40}, {Align::Bottom, 0, 0, 0, 30}, {Align::Client, 0, 0, 0, 0}}, 120);
  EXPECT_EQ(placed[1], (Rect{0, 20, 50, 50}));
  // The top child leaves rows 40 to 50, and the bottom one still takes its full 30 from the lower
  // edge, up to row 20. Nothing is clamped, so the client's bottom of 20 lies above its top of 40.
  EXPECT_EQ(placed[2], (Rect{0, 40, 50, 20}));
}

}  // namespace
