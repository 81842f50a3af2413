#pragma once
// The About window: a borderless black window with the logo, the animated
// sweep through the RGB cube (about::AnimationStep) and the program's texts.
// A click on the picture, Escape or Enter closes it.
#include <cstdint>
#include <memory>
#include <string>

#include "About/core/AboutAnimation.h"
#include "ui/Bitmap.h"
#include "ui/Form.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/Timer.h"

class TForm2 : public ui::Form {
 public:
  // owner: the window this one stays above (the main window).
  explicit TForm2(HWND owner = nullptr);
  ~TForm2() override;

  // Layout components, in the order they are painted.
  FORM_COMPONENT(ui::Label, Label7);
  FORM_COMPONENT(ui::Label, Label8);
  FORM_COMPONENT(ui::Label, Label9);
  FORM_COMPONENT(ui::Label, Label4);
  FORM_COMPONENT(ui::Label, Label6);
  FORM_COMPONENT(ui::Label, Label5);
  FORM_COMPONENT(ui::Label, Label2);
  FORM_COMPONENT(ui::Label, Label3);
  FORM_COMPONENT(ui::Label, Label1);
  FORM_COMPONENT(ui::Label, Label10);
  FORM_COMPONENT(ui::WindowlessPanel, Panel1);
  FORM_COMPONENT(ui::Image, imageRGB);
  FORM_COMPONENT(ui::Timer, Timer1);

  // Named by the layout's On... properties; the constructor binds each (FORM_HANDLER).
  void FormCreate(ui::Component& sender);
  void FormDestroy(ui::Component& sender);
  void Timer1Timer(ui::Component& sender);
  void imageRGBClick(ui::Component& sender);
  void FormKeyDown(ui::Component& sender, uint16_t& key, ui::ShiftState shift);

  // The frame the steps fill, or null before creation and after destruction.
  const ui::Bitmap* FrameBitmap() const { return frame_.get(); }

 protected:
  // The same window from another layout text (a differently sized image).
  TForm2(HWND owner, const std::string& layoutText);

 private:
  void Bind();
  // Names and roles for screen readers (AboutAccessibility.cpp).
  void DescribeForScreenReaders();
  // The frame bitmap's rows as the fill writes them.
  about::PlaneBuffer FramePlane() const;

  std::unique_ptr<ui::Bitmap> frame_;
};

// The About window while it is shown; null otherwise.
extern TForm2* Form2;
