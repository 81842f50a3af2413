#pragma once
// The order in which a screen reader lists what a window shows: top to
// bottom, left to right. Window-free.
#include <cstddef>
#include <vector>

namespace ui {

struct Box {
  int left, top, right, bottom;
};

// Indices of boxes in reading order. A line starts with the topmost box
// not yet placed and takes each later box whose middle lies within that
// box's height, or within whose height that box's middle lies (a tall box
// beside short ones); the lines go from top to bottom, each from left to
// right. Ties keep the given order (a container before what it contains).
std::vector<size_t> ReadingOrder(const std::vector<Box>& boxes);

}  // namespace ui
