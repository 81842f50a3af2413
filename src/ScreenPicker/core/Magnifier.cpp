#include "ScreenPicker/core/Magnifier.h"

namespace magnifier {

Rect SourceRect(Point pointer) {
  return {pointer.x - kSourceReach, pointer.y - kSourceReach,
          pointer.x - kSourceReach + kSourceSize, pointer.y - kSourceReach + kSourceSize};
}

Point SourcePixel(Point pointer, Point pixel) {
  return {pointer.x - kSourceReach + pixel.x / kZoom, pointer.y - kSourceReach + pixel.y / kZoom};
}

bool IsCrosshairPixel(Point pixel) {
  for (const Line& line : kCrosshair) {
    const bool horizontal = line.from.y == line.to.y;
    if (horizontal && pixel.y == line.from.y && pixel.x >= line.from.x && pixel.x < line.to.x)
      return true;
    if (!horizontal && pixel.x == line.from.x && pixel.y >= line.from.y && pixel.y < line.to.y)
      return true;
  }
  return false;
}

Layer LayerAt(Point windowPoint, bool magnifierHasPicture, int captureWidth, int captureHeight) {
  if (magnifierHasPicture && kBounds.Contains(windowPoint)) return Layer::Magnifier;
  const Rect capture{0, 0, captureWidth, captureHeight};
  return capture.Contains(windowPoint) ? Layer::Capture : Layer::Background;
}

}  // namespace magnifier
