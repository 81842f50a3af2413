#pragma once
// Where the picker window's magnifier sits and which pixel of the picker
// window each of its pixels shows. Everything here is in fixed pixels: the
// crosshair offsets are fixed and each source pixel must become an exact
// 8 by 8 block, so nothing follows the screen's density.
//
// Rectangles are left, top, right, bottom with right and bottom exclusive.
namespace magnifier {

struct Point {
  int x = 0, y = 0;
  bool operator==(const Point& o) const { return x == o.x && y == o.y; }
};

struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool Contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  bool operator==(const Rect& o) const {
    return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
  }
};

constexpr int kZoom = 8;         // each source pixel becomes kZoom x kZoom pixels
constexpr int kSize = 80;        // the magnifier's bitmap is kSize x kSize
constexpr int kSourceSize = 10;  // kSize / kZoom source pixels a side
constexpr int kSourceReach = 5;  // the square starts this far left of and above the pointer

// The magnifier in picker window coordinates.
constexpr Rect kBounds{44, 34, 44 + kSize, 34 + kSize};

// The square of the picker window that the magnifier enlarges while the
// pointer is at `pointer`: columns x - 5 to x + 4, rows y - 5 to y + 4.
Rect SourceRect(Point pointer);

// The picker window pixel that magnifier pixel `pixel` (0..79 each way) shows
// while the pointer is at `pointer`. The pointer's own pixel fills columns and
// rows 40 to 47.
Point SourcePixel(Point pointer, Point pixel);

// The crosshair: two lines drawn with a 1-pixel pen, each without its end point.
struct Line {
  Point from, to;
};
constexpr Line kCrosshair[2] = {{{34, 40}, {47, 40}}, {{40, 34}, {40, 47}}};

// Whether the crosshair sets this magnifier pixel: row 40, columns 34 to 46,
// and column 40, rows 34 to 46.
bool IsCrosshairPixel(Point pixel);

// What the picker window shows at a window point: the magnifier's bitmap
// inside its rectangle once it has one, else the frozen capture where it
// covers the point, else the window's background.
enum class Layer { Magnifier, Capture, Background };
Layer LayerAt(Point windowPoint, bool magnifierHasPicture, int captureWidth, int captureHeight);

}  // namespace magnifier
