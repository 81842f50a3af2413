#include "ui/ReadingOrder.h"

#include <algorithm>
#include <numeric>

namespace ui {

namespace {

// Whether the middle of a lies within b's height (twice the middle, so
// that odd heights need no rounding; an empty height counts as one pixel).
bool MiddleWithin(const Box& a, const Box& b) {
  const int middle2 = a.top + a.bottom;
  return middle2 >= 2 * b.top && middle2 < 2 * std::max(b.bottom, b.top + 1);
}

}  // namespace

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
