#include "ui/Image.h"

namespace ui {

void Image::SetPicture(std::unique_ptr<Bitmap> picture) {
  picture_ = std::move(picture);
  Invalidate();
}

Bitmap& Image::PictureOfSize(int width, int height) {
  if (!picture_ || picture_->Width() != width || picture_->Height() != height)
    picture_ = std::make_unique<Bitmap>(width, height);
  return *picture_;
}

void Image::Paint(HDC dc) {
  // Without a picture nothing is drawn: the parent shows through.
  if (picture_)
    BitBlt(dc, 0, 0, picture_->Width(), picture_->Height(), picture_->Dc(), 0, 0, SRCCOPY);
}

AccessibleDescription Image::AccessibleSelf(bool) const {
  AccessibleDescription d;
  if (OnClick || OnMouseDown) d.actionName = kPressAction;
  return d;
}

}  // namespace ui
