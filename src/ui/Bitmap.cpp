#include "ui/Bitmap.h"

#include <stdexcept>

namespace ui {

Bitmap::Bitmap(int width, int height)
    : width_(width), height_(height), stride_(((width * 3) + 3) & ~3) {
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = width;
  bi.bmiHeader.biHeight = -height;  // top-down rows
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 24;
  bi.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  WindowDc screen(nullptr);
  bmp_.reset(CreateDIBSection(screen.get(), &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!bmp_)
    throw std::runtime_error("Zu wenig Speicher für ein Bild von " + std::to_string(width) + "x" +
                             std::to_string(height) + " Punkten");
  bits_ = static_cast<uint8_t*>(bits);
  dc_.reset(CreateCompatibleDC(screen.get()));
  old_ = SelectObject(dc_.get(), bmp_.get());
}

Bitmap::~Bitmap() {
  // Members go in reverse order, bmp_ before dc_, and a bitmap must not be deleted while selected
  // into a context.
  if (dc_) SelectObject(dc_.get(), old_);
}

uint32_t Bitmap::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  // GDI may batch drawing calls; flushing completes them before the memory is read.
  GdiFlush();
  const uint8_t* p = bits_ + static_cast<ptrdiff_t>(y) * stride_ + x * 3;
  return p[2] | (p[1] << 8) | (p[0] << 16);
}

std::unique_ptr<Bitmap> Bitmap::Clone() const {
  auto copy = std::make_unique<Bitmap>(width_, height_);
  BitBlt(copy->Dc(), 0, 0, width_, height_, dc_.get(), 0, 0, SRCCOPY);
  return copy;
}

}  // namespace ui
