// The reading order of what a window shows, and where the arrow keys go
// from a box.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

#include "core/ReadingOrder.h"

namespace {

using ui::Box;
using ui::ReadingOrder;

std::vector<size_t> Order(const std::vector<Box>& boxes) { return ReadingOrder(boxes); }

TEST(ReadingOrder, LinesFromTopToBottomEachFromLeftToRight) {
  struct Case {
    const char* what;
    std::vector<Box> boxes;
    std::vector<size_t> order;
  } cases[] = {
      {"nothing", {}, {}},
      {"a grid given out of order",
       {{50, 30, 60, 40}, {0, 0, 10, 10}, {0, 30, 10, 40}, {50, 0, 60, 10}, {20, 0, 30, 10}},
       {1, 4, 3, 2, 0}},
      // A swatch one pixel higher than the bar beside it: still after it.
      {"tops that differ a little", {{154, 144, 179, 159}, {6, 145, 147, 158}}, {1, 0}},
      // Buttons that overlap by a pixel are two lines.
      {"one pixel of overlap", {{3, 340, 184, 361}, {3, 320, 184, 341}}, {1, 0}},
      // A container and what fills it: the container first, as given.
      {"the same place twice", {{1, 1, 186, 104}, {1, 1, 186, 104}}, {0, 1}},
      {"inside, further right", {{2, 2, 185, 103}, {1, 1, 186, 104}}, {1, 0}},
      // A tall strip on the left takes the boxes beside it into its line.
      {"a tall strip beside tabs and a list",
       {{21, 26, 200, 480}, {21, 4, 200, 24}, {4, 4, 19, 482}},
       {2, 1, 0}},
      {"zero height", {{10, 5, 20, 5}, {0, 5, 5, 5}, {0, 6, 5, 6}}, {1, 0, 2}},
  };
  for (const Case& c : cases) EXPECT_EQ(Order(c.boxes), c.order) << c.what;
}

// Over many generated layouts: every box once, and the order depends on
// the boxes only: not on the order they are given in (with distinct tops
// and lefts, so that no tie is left to it), nor on where the window lies.
TEST(ReadingOrder, EveryBoxOnceWhateverTheGivenOrderAndPlace) {
  std::mt19937 random(12345);
  std::uniform_int_distribution<int> size(0, 40), count(0, 30);
  for (int round = 0; round < 2000; ++round) {
    const size_t n = static_cast<size_t>(count(random));
    std::vector<int> tops(200), lefts(200);
    std::iota(tops.begin(), tops.end(), 0);
    std::iota(lefts.begin(), lefts.end(), 0);
    std::shuffle(tops.begin(), tops.end(), random);
    std::shuffle(lefts.begin(), lefts.end(), random);
    std::vector<Box> boxes(n);
    for (size_t i = 0; i < n; ++i)
      boxes[i] = {lefts[i], tops[i], lefts[i] + size(random), tops[i] + size(random)};
    const std::vector<size_t> order = ReadingOrder(boxes);
    std::vector<size_t> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    std::vector<size_t> every(n);
    std::iota(every.begin(), every.end(), size_t{0});
    ASSERT_EQ(sorted, every) << "round " << round;

    std::vector<size_t> shuffle = every;
    std::shuffle(shuffle.begin(), shuffle.end(), random);
    std::vector<Box> shuffled, moved;
    for (size_t i : shuffle) shuffled.push_back(boxes[i]);
    for (const Box& b : boxes)
      moved.push_back({b.left + 300, b.top - 70, b.right + 300, b.bottom - 70});
    std::vector<size_t> back;
    for (size_t i : ReadingOrder(shuffled)) back.push_back(shuffle[i]);
    ASSERT_EQ(back, order) << "round " << round;
    ASSERT_EQ(ReadingOrder(moved), order) << "round " << round;
  }
}

}  // namespace

namespace {

constexpr size_t kNone = static_cast<size_t>(-1);

TEST(ReadingOrder, ArrowsGoToTheNearestShownBoxThatWay) {
  using ui::Neighbour;
  using ui::Toward;
  // Two rows of three cells, a wide bar below, a tall box at the right that
  // spans both rows, and a small box a little lower than the first cell.
  const std::vector<Box> boxes = {
      {0, 0, 10, 10},  {20, 0, 30, 10},  {40, 0, 50, 10},   // 0 1 2
      {0, 20, 10, 30}, {20, 20, 30, 30}, {40, 20, 50, 30},  // 3 4 5
      {0, 40, 50, 50},                                      // 6
      {60, 0, 70, 30},                                      // 7
  };
  const std::vector<bool> all(boxes.size(), true);
  struct {
    size_t from;
    Toward toward;
    size_t to;
  } cases[] = {
      {0, Toward::Right, 1},     {1, Toward::Right, 2},  {2, Toward::Right, 7},
      {7, Toward::Right, kNone}, {1, Toward::Left, 0},   {0, Toward::Left, kNone},
      {7, Toward::Left, 2},  // a tie: the first
      {0, Toward::Down, 3},      {4, Toward::Down, 6},   {6, Toward::Down, kNone},
      {6, Toward::Up, 4},  // the nearest middle of the row above
      {3, Toward::Up, 0},        {1, Toward::Up, kNone}, {5, Toward::Right, 7},
      {7, Toward::Down, 6},  // none below shares its width: the nearest
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Neighbour(boxes, all, c.from, c.toward), c.to)
        << c.from << " toward " << static_cast<int>(c.toward);
  }
  // A hidden box is passed over; out of range finds nothing.
  std::vector<bool> shown = all;
  shown[1] = false;
  EXPECT_EQ(Neighbour(boxes, shown, 0, Toward::Right), 2u);
  EXPECT_EQ(Neighbour(boxes, all, boxes.size(), Toward::Right), kNone);
}

TEST(ReadingOrder, ArrowsInAGridGoBackWhereTheyCameFrom) {
  std::vector<Box> boxes;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 5; ++col)
      boxes.push_back({col * 30, row * 20, col * 30 + 25, row * 20 + 15});
  const std::vector<bool> all(boxes.size(), true);
  const std::pair<ui::Toward, ui::Toward> back[] = {{ui::Toward::Up, ui::Toward::Down},
                                                    {ui::Toward::Left, ui::Toward::Right}};
  for (size_t i = 0; i < boxes.size(); ++i) {
    for (auto [there, again] : back) {
      for (auto [a, b] : {std::pair{there, again}, std::pair{again, there}}) {
        const size_t to = ui::Neighbour(boxes, all, i, a);
        if (to == kNone) continue;
        EXPECT_EQ(ui::Neighbour(boxes, all, to, b), i) << i;
        // One step in a grid: the next cell in reading order across, a row down.
        const long step = (a == ui::Toward::Left || a == ui::Toward::Right) ? 1 : 5;
        EXPECT_EQ(std::labs(static_cast<long>(to) - static_cast<long>(i)), step) << i;
      }
    }
  }
}

}  // namespace
