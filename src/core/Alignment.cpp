#include "core/Alignment.h"

#include <cstddef>
#include <cstdint>

namespace ui {

bool AlignFromWord(const std::string& word, Align& align) {
  static const struct {
    const char* word;
    Align align;
  } kWords[] = {{"top", Align::Top},     {"bottom", Align::Bottom}, {"left", Align::Left},
                {"right", Align::Right}, {"client", Align::Client}, {"none", Align::None}};
  for (const auto& w : kWords) {
    if (word == w.word) {
      align = w.align;
      return true;
    }
  }
  return false;
}

int ScaleUnits(int units, int dpi) {
  const int64_t product = static_cast<int64_t>(units) * dpi;
  const int64_t half = kLayoutDpi / 2;
  return static_cast<int>((product >= 0 ? product + half : product - half) / kLayoutDpi);
}

std::vector<Rect> AlignChildren(Rect area, const std::vector<AlignedChild>& children, int dpi) {
  std::vector<Rect> placed;
  placed.reserve(children.size());
  for (const AlignedChild& c : children) {
    // Each edge on its own; the size is what lies between them.
    Rect r{ScaleUnits(c.left, dpi), ScaleUnits(c.top, dpi), ScaleUnits(c.left + c.width, dpi),
           ScaleUnits(c.top + c.height, dpi)};
    const int w = r.right - r.left, h = r.bottom - r.top;
    switch (c.align) {
      case Align::Top:
        r = {area.left, area.top, area.right, area.top + h};
        area.top += h;
        break;
      case Align::Bottom:
        r = {area.left, area.bottom - h, area.right, area.bottom};
        area.bottom -= h;
        break;
      case Align::Left:
        r = {area.left, area.top, area.left + w, area.bottom};
        area.left += w;
        break;
      case Align::Right:
        r = {area.right - w, area.top, area.right, area.bottom};
        area.right -= w;
        break;
      case Align::None:
      case Align::Client:
        break;
    }
    placed.push_back(r);
  }
  // What is left once every edge has taken its share.
  for (size_t i = 0; i < children.size(); ++i)
    if (children[i].align == Align::Client) placed[i] = area;
  return placed;
}

}  // namespace ui
