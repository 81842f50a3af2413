#pragma once
// A picture on its parent's surface. It takes the mouse input that falls
// inside its rectangle, so that input does not reach the parent.
#include <memory>

#include "ui/Bitmap.h"
#include "ui/Control.h"

namespace ui {

class Image : public GraphicControl {
 public:
  // The picture, or null while there is none.
  Bitmap* Picture() const { return picture_.get(); }
  void SetPicture(std::unique_ptr<Bitmap> picture);
  // The picture, made (or remade) with that size when it has another.
  Bitmap& PictureOfSize(int width, int height);

  void Paint(HDC dc) override;
  // Anonymous (not shown) unless the window names it; one that reacts to
  // the mouse can be pressed.
  AccessibleDescription AccessibleSelf(bool withTexts) const override;

 private:
  std::unique_ptr<Bitmap> picture_;
};

}  // namespace ui
