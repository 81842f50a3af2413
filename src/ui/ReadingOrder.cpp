#include "ui/ReadingOrder.h"

#include <algorithm>
#include <numeric>

namespace ui {

std::vector<size_t> ReadingOrder(const std::vector<Box>& boxes) {
  std::vector<size_t> byTop(boxes.size());
  std::iota(byTop.begin(), byTop.end(), size_t{0});
  std::stable_sort(byTop.begin(), byTop.end(),
                   [&](size_t a, size_t b) { return boxes[a].top < boxes[b].top; });
  std::vector<size_t> order;
  order.reserve(boxes.size());
  std::vector<bool> placed(boxes.size(), false);
  for (size_t i = 0; i < byTop.size(); ++i) {
    const size_t first = byTop[i];
    if (placed[first]) continue;
    // Twice the middle, so that odd heights need no rounding.
    const Box& head = boxes[first];
    std::vector<size_t> line;
    for (size_t j = i; j < byTop.size(); ++j) {
      const size_t k = byTop[j];
      if (placed[k]) continue;
      const int middle2 = boxes[k].top + boxes[k].bottom;
      if (middle2 >= 2 * head.top && middle2 < 2 * std::max(head.bottom, head.top + 1)) {
        line.push_back(k);
        placed[k] = true;
      }
    }
    std::stable_sort(line.begin(), line.end(),
                     [&](size_t a, size_t b) { return boxes[a].left < boxes[b].left; });
    order.insert(order.end(), line.begin(), line.end());
  }
  return order;
}

}  // namespace ui
