#include "About/About.h"

TForm2* Form2 = nullptr;

TForm2::TForm2(HWND owner) : ui::Form("ABOUT") {
  Bind();
  CreateFromLayout(owner);
  DescribeForScreenReaders();
}

TForm2::TForm2(HWND owner, const std::string& layoutText) : ui::Form("ABOUT") {
  Bind();
  CreateFromText(layoutText, owner);
  DescribeForScreenReaders();
}

TForm2::~TForm2() = default;

void TForm2::Bind() {
  FORM_HANDLER(FormCreate);
  FORM_HANDLER(FormDestroy);
  FORM_HANDLER(Timer1Timer);
  FORM_HANDLER(imageRGBClick);
  FORM_HANDLER(FormKeyDown);
}

void TForm2::FormCreate(ui::Component&) {
  // Tick and the counters go on from the last showing; the phase starts over.
  about::AnimationReset();
  Timer1->SetInterval(50);
  Timer1->SetEnabled(true);
  // The image's size after scaling; it shows nothing until the first step.
  frame_ = std::make_unique<ui::Bitmap>(imageRGB->Width(), imageRGB->Height());
}

void TForm2::FormDestroy(ui::Component&) {
  Timer1->SetEnabled(false);
  frame_.reset();
}

about::PlaneBuffer TForm2::FramePlane() const {
  about::PlaneBuffer plane;
  plane.width = frame_->Width();
  plane.height = frame_->Height();
  plane.stride = frame_->Stride();
  plane.topDown = true;
  plane.bits = frame_->Row(0);
  return plane;
}

void TForm2::Timer1Timer(ui::Component&) {
  if (!frame_) return;
  // GDI may still be drawing into the section; finish that before the bytes change.
  GdiFlush();
  if (about::AnimationStep(FramePlane())) {
    // The image keeps its own copy, so the frame can be refilled at the next step.
    imageRGB->SetPicture(frame_->Clone());
  }
}

void TForm2::imageRGBClick(ui::Component&) { ModalResult = ui::mrOk; }

void TForm2::FormKeyDown(ui::Component&, uint16_t& key, ui::ShiftState) {
  // Shift, Ctrl and Alt do not matter.
  if (key == 27) ModalResult = ui::mrOk;
  if (key == 13) ModalResult = ui::mrOk;
}
