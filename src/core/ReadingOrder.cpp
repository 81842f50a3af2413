#include "core/ReadingOrder.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

namespace ui {

namespace {

// Whether the middle of a lies within b's height (twice the middle, so
// that odd heights need no rounding; an empty height counts as one pixel).
bool MiddleWithin(const Box& a, const Box& b) {
  const int middle2 = a.top + a.bottom;
  return middle2 >= 2 * b.top && middle2 < 2 * std::max(b.bottom, b.top + 1);
}

// The box turned so that toward is Right: the same rule serves all four.
Box Turned(const Box& b, Toward toward) {
  switch (toward) {
    case Toward::Right:
      return b;
    case Toward::Left:
      return {-b.right, b.top, -b.left, b.bottom};
    case Toward::Down:
      return {b.top, b.left, b.bottom, b.right};
    case Toward::Up:
      return {-b.bottom, b.left, -b.top, b.right};
  }
  return b;
}

}  // namespace

size_t Neighbour(const std::vector<Box>& boxes, const std::vector<bool>& shown, size_t from,
                 Toward toward) {
  size_t best = static_cast<size_t>(-1);
  if (from >= boxes.size()) return best;
  const Box f = Turned(boxes[from], toward);
  // Rank: not sharing, the gap, twice the distance of the middles.
  long bestRank[3] = {0, 0, 0};
  for (size_t i = 0; i < boxes.size(); ++i) {
    if (i == from || (i < shown.size() && !shown[i])) continue;
    const Box b = Turned(boxes[i], toward);
    if (b.left + b.right < 2 * f.right) continue;  // its middle is not past the edge
    const long rank[3] = {b.top < f.bottom && f.top < b.bottom ? 0 : 1,
                          static_cast<long>(b.left) - f.right,
                          std::labs(static_cast<long>(b.top + b.bottom) - (f.top + f.bottom))};
    if (best == static_cast<size_t>(-1) ||
        std::lexicographical_compare(rank, rank + 3, bestRank, bestRank + 3)) {
      best = i;
      std::copy(rank, rank + 3, bestRank);
    }
  }
  return best;
}

std::vector<size_t> ReadingOrder(const std::vector<Box>& boxes) {
  std::vector<size_t> byTop(boxes.size());
  std::iota(byTop.begin(), byTop.end(), size_t{0});
  std::stable_sort(byTop.begin(), byTop.end(),
                   [&](size_t a, size_t b) { return boxes[a].top < boxes[b].top; });
  std::vector<size_t> order;
  order.reserve(boxes.size());
  std::vector<bool> placed(boxes.size(), false);
  for (size_t i = 0; i < byTop.size(); ++i) {
    if (placed[byTop[i]]) continue;
    const Box& head = boxes[byTop[i]];
    std::vector<size_t> line;
    for (size_t j = i; j < byTop.size(); ++j) {
      const size_t k = byTop[j];
      if (placed[k] || !(MiddleWithin(boxes[k], head) || MiddleWithin(head, boxes[k]))) continue;
      line.push_back(k);
      placed[k] = true;
    }
    std::stable_sort(line.begin(), line.end(),
                     [&](size_t a, size_t b) { return boxes[a].left < boxes[b].left; });
    order.insert(order.end(), line.begin(), line.end());
  }
  return order;
}

}  // namespace ui
