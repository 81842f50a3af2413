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

enum class Toward { Up, Down, Left, Right };

// The box a screen reader's arrow moves to from boxes[from], or npos: of
// the shown boxes whose middle lies past from's edge that way, those that
// share some of from's height (across) or width (up and down) before the
// others, then the nearest edge, then the nearest middle, then the first.
size_t Neighbour(const std::vector<Box>& boxes, const std::vector<bool>& shown, size_t from,
                 Toward toward);

}  // namespace ui
