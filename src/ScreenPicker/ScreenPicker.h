#pragma once
// The screen picker window: the frozen screenshot over the whole screen, a
// pick with the left button, the magnifier while Shift is held, and "E&xit"
// in its popup menu. Picker mode is started by its host, the main window.
#include "ScreenPicker/PickerHost.h"
#include "core/Color.h"
#include "ui/Form.h"
#include "ui/Image.h"
#include "ui/PopupMenu.h"

// An image whose layout bounds are fixed pixels, whatever the density.
class TPixelImage : public ui::Image {
 protected:
  void SetBoundsPx(const RECT&) override;
};

class TfrmDT : public ui::Form {
 public:
  explicit TfrmDT(PickerHost& host);

  // Shows the window maximized over the whole screen, above every ordinary
  // window and below the main window, which stays active.
  void ShowOverTheScreen();

  FORM_COMPONENT(ui::PopupMenu, PopupMenu1);
  FORM_COMPONENT(ui::MenuItem, mnuExit1);
  FORM_COMPONENT(ui::Image, Image1);

  void FormPaint(ui::Component& sender);
  void FormMouseDown(ui::Component& sender, ui::MouseButton button, ui::ShiftState shift, int x,
                     int y);
  void FormDestroy(ui::Component& sender);
  void mnuExit1Click(ui::Component& sender);
  void FormMouseMove(ui::Component& sender, ui::ShiftState shift, int x, int y);
  void FormCreate(ui::Component& sender);

  // The color this window shows at a window point: the magnifier, the frozen
  // capture of the main window, or the background where neither is.
  TColor ShownColor(int x, int y) const;

 protected:
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  PickerHost& host_;
  // What the pointer was over at the last Shift move: the magnifier's value.
  TColor underPointer_ = 0;
  // Names and a description for screen readers (PickerAccessibility.cpp).
  void DescribeForScreenReaders();
};

extern TfrmDT* frmDT;
