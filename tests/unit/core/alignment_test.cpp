// Placing a container's children: scaling of layout units and the edges
// that aligned children take in turn.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/Alignment.h"

namespace {

using ui::Align;
using ui::AlignChildren;
using ui::Rect;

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

TEST(Alignment, ReadsTheLayoutsWordsAndNoOthers) {
  const struct {
    const char* word;
    bool known;
    Align align;
  } cases[] = {
      {"top", true, Align::Top},     {"bottom", true, Align::Bottom}, {"left", true, Align::Left},
      {"right", true, Align::Right}, {"client", true, Align::Client}, {"none", true, Align::None},
      {"Top", false, Align::Right},  {"middle", false, Align::Right}, {"", false, Align::Right}};
  for (const auto& c : cases) {
    Align got = Align::Right;  // left as it was when the word is unknown
    EXPECT_EQ(ui::AlignFromWord(c.word, got), c.known) << c.word;
    EXPECT_EQ(got, c.align) << c.word;
  }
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
  ASSERT_EQ(placed.size(), 7u);
  EXPECT_EQ(placed[1], (Rect{0, 0, 200, 20})) << "top: full width, own height";
  EXPECT_EQ(placed[2], (Rect{0, 20, 30, 100})) << "left: below the top one";
  EXPECT_EQ(placed[3], (Rect{30, 85, 200, 100})) << "bottom: right of the left one";
  EXPECT_EQ(placed[4], (Rect{160, 20, 200, 85})) << "right: between top and bottom";
  EXPECT_EQ(placed[5], (Rect{5, 6, 45, 30})) << "not aligned: where the layout puts it";
  EXPECT_EQ(placed[6], (Rect{30, 20, 160, 30})) << "a second top: below the first";
  EXPECT_EQ(placed[0], (Rect{30, 30, 160, 85})) << "client: what is left, though first";
}

TEST(Alignment, ScalesEachEdgeAndTakesTheSizeBetween) {
  // At 144 dpi 2 units are 2 pixels and 4 units 5: a 2 by 2 child at 2, 2
  // ends where one at 4, 4 begins.
  const auto placed =
      AlignChildren({0, 0, 100, 100}, {{Align::None, 2, 2, 2, 2}, {Align::None, 4, 4, 2, 2}}, 144);
  EXPECT_EQ(placed[0], (Rect{2, 2, 5, 5}));
  EXPECT_EQ(placed[1], (Rect{5, 5, 7, 7})) << "the equal size gives way to the shared edge";
  // An aligned child's size comes from its own two edges: 3 to 28 units.
  const auto top = AlignChildren({0, 0, 100, 100}, {{Align::Top, 0, 3, 10, 25}}, 144);
  EXPECT_EQ(top[0], (Rect{0, 0, 100, 30}));
  const auto right = AlignChildren({0, 0, 100, 100}, {{Align::Right, 3, 0, 25, 10}}, 144);
  EXPECT_EQ(right[0], (Rect{70, 0, 100, 100}));
}

// A layout of 60 by 40 units whose edges meet: a top strip 13 high, a left
// one 7 wide below it, two children without alignment corner to corner in
// the corner they leave (7,13 to 28,22 and 28,22 to 38,40), and the client.
// A unit edge u lies at u * dpi / 120 pixels, halves away from zero:
//   96 dpi (x0.8): 7 -> 5.6 -> 6, 13 -> 10.4 -> 10, 22 -> 17.6 -> 18,
//                  28 -> 22.4 -> 22, 38 -> 30.4 -> 30, 40 -> 32, 60 -> 48;
//   180 dpi (x1.5): 7 -> 10.5 -> 11, 13 -> 19.5 -> 20, 22 -> 33, 28 -> 42,
//                  38 -> 57, 40 -> 60, 60 -> 90.
// Scaled sizes would not meet: 21 wide is 16.8 -> 17 at 96 dpi, so 6 + 17
// would end at 23, past the second child's left edge at 22.
TEST(Alignment, EdgesThatMeetInTheLayoutMeetInPixels) {
  const std::vector<ui::AlignedChild> children = {{Align::Top, 0, 0, 60, 13},
                                                  {Align::Left, 0, 13, 7, 27},
                                                  {Align::None, 7, 13, 21, 9},
                                                  {Align::None, 28, 22, 10, 18},
                                                  {Align::Client, 7, 13, 53, 27}};
  const struct {
    int dpi;
    Rect area;
    std::vector<Rect> placed;
  } cases[] = {
      {96,
       {0, 0, 48, 32},
       {{0, 0, 48, 10}, {0, 10, 6, 32}, {6, 10, 22, 18}, {22, 18, 30, 32}, {6, 10, 48, 32}}},
      {120,
       {0, 0, 60, 40},
       {{0, 0, 60, 13}, {0, 13, 7, 40}, {7, 13, 28, 22}, {28, 22, 38, 40}, {7, 13, 60, 40}}},
      {180,
       {0, 0, 90, 60},
       {{0, 0, 90, 20}, {0, 20, 11, 60}, {11, 20, 42, 33}, {42, 33, 57, 60}, {11, 20, 90, 60}}},
  };
  for (const auto& c : cases) {
    const auto placed = AlignChildren(c.area, children, c.dpi);
    ASSERT_EQ(placed.size(), c.placed.size());
    for (size_t i = 0; i < placed.size(); ++i)
      EXPECT_EQ(placed[i], c.placed[i]) << "child " << i << " at " << c.dpi << " dpi";
  }
}

// Layouts as they are saved: children placed at random, some aligned with
// design bounds that agree with where alignment puts them (the top ones
// stacked from the top, and so on). At every resolution, edges that
// coincide in layout units coincide in pixels, the area's edges included,
// and no two edges change their order.
TEST(Alignment, EdgesThatCoincideInTheLayoutCoincideAtEveryResolution) {
  uint32_t seed = 12345;
  auto next = [&seed](int n) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 16) % static_cast<uint32_t>(n));
  };
  for (int round = 0; round < 2000; ++round) {
    const int width = 50 + next(300), height = 50 + next(300);
    std::vector<ui::AlignedChild> children;
    int top = 0, bottom = height, left = 0, right = width;
    const int count = 1 + next(8);
    for (int i = 0; i < count; ++i) {
      const int kind = next(5);
      if (kind == 0 && bottom - top > 4) {
        const int h = 1 + next((bottom - top) / 2);
        children.push_back({Align::Top, left, top, right - left, h});
        top += h;
      } else if (kind == 1 && bottom - top > 4) {
        const int h = 1 + next((bottom - top) / 2);
        children.push_back({Align::Bottom, left, bottom - h, right - left, h});
        bottom -= h;
      } else if (kind == 2 && right - left > 4) {
        const int w = 1 + next((right - left) / 2);
        children.push_back({Align::Left, left, top, w, bottom - top});
        left += w;
      } else if (kind == 3 && right - left > 4) {
        const int w = 1 + next((right - left) / 2);
        children.push_back({Align::Right, right - w, top, w, bottom - top});
        right -= w;
      } else {
        const int x = next(width), y = next(height);
        children.push_back({Align::None, x, y, next(width - x + 1), next(height - y + 1)});
      }
    }
    if (next(2)) children.push_back({Align::Client, left, top, right - left, bottom - top});
    // Each edge in units beside the same edge in pixels, the area's first.
    struct Edge {
      int units, pixels;
    };
    for (int dpi : {96, 120, 144, 168, 192}) {
      const Rect area{0, 0, ui::ScaleUnits(width, dpi), ui::ScaleUnits(height, dpi)};
      const auto placed = AlignChildren(area, children, dpi);
      ASSERT_EQ(placed.size(), children.size());
      std::vector<Edge> xs = {{0, area.left}, {width, area.right}};
      std::vector<Edge> ys = {{0, area.top}, {height, area.bottom}};
      for (size_t i = 0; i < children.size(); ++i) {
        const ui::AlignedChild& c = children[i];
        xs.push_back({c.left, placed[i].left});
        xs.push_back({c.left + c.width, placed[i].right});
        ys.push_back({c.top, placed[i].top});
        ys.push_back({c.top + c.height, placed[i].bottom});
      }
      const auto where = [&](const Edge& a, const Edge& b) {
        return "round " + std::to_string(round) + " at " + std::to_string(dpi) + " dpi, edges " +
               std::to_string(a.units) + " and " + std::to_string(b.units);
      };
      for (const auto* edges : {&xs, &ys}) {
        for (const Edge& a : *edges) {
          for (const Edge& b : *edges) {
            if (a.units == b.units) {
              ASSERT_EQ(a.pixels, b.pixels) << where(a, b);
            } else if (a.units < b.units) {
              ASSERT_LE(a.pixels, b.pixels) << where(a, b);
            }
          }
        }
      }
    }
  }
}

TEST(Alignment, AnAreaUsedUpLeavesTheClientEmptyOrInverted) {
  const auto placed = AlignChildren(
      {0, 0, 50, 50},
      {{Align::Top, 0, 0, 0, 40}, {Align::Bottom, 0, 0, 0, 30}, {Align::Client, 0, 0, 0, 0}}, 120);
  EXPECT_EQ(placed[1], (Rect{0, 20, 50, 50}));
  EXPECT_EQ(placed[2], (Rect{0, 40, 50, 20}));
}

}  // namespace
