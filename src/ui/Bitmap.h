#pragma once
// A device-independent bitmap with its own memory drawing context, top-down
// rows, 24 bits per pixel (bytes blue, green, red).
#include <cstdint>
#include <memory>

#include "ui/Handles.h"

namespace ui {

class Bitmap {
 public:
  Bitmap(int width, int height);
  ~Bitmap();
  Bitmap(const Bitmap&) = delete;
  Bitmap& operator=(const Bitmap&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  HDC Dc() const { return dc_.get(); }
  HBITMAP Handle() const { return bmp_.get(); }
  uint8_t* Row(int y) { return bits_ + static_cast<ptrdiff_t>(y) * stride_; }
  int Stride() const { return stride_; }
  // The pixel's color number (red in the low byte).
  uint32_t Pixel(int x, int y) const;
  // A copy of this bitmap.
  std::unique_ptr<Bitmap> Clone() const;

 private:
  int width_, height_, stride_;
  UniqueMemoryDc dc_;
  UniqueBitmap bmp_;
  HGDIOBJ old_ = nullptr;
  uint8_t* bits_ = nullptr;
};

}  // namespace ui
