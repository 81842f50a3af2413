// Starting the screen picker from the main window.
#include <windowsx.h>

#include "Main/MainForm.h"
#include "ScreenPicker/ScreenGrab.h"
#include "ScreenPicker/ScreenPicker.h"
#include "ui/Application.h"
#include "ui/Dialogs.h"

void TForm1::Button1Click(ui::Component&) {
  // Made after the first frame; a press before that makes it here.
  if (auto* app = ui::Application::Instance()) app->Realize(frmDT);
  PickerMode = true;
  if (frmDT && IsWindowVisible(frmDT->Handle())) {
    ui::CurrentDialogs().ShowMessage("You are already in this mode!");
    return;
  }
  // The picker window is still hidden, so the screenshot never shows it.
  try {
    picker::CaptureScreen(*Image1);
  } catch (const std::exception& e) {
    // The picker comes up with whatever the capture holds; the banner is
    // left as it was.
    if (frmDT) frmDT->ShowOverTheScreen();
    ui::Application::HandleException(e);
    return;
  }
  if (frmDT) frmDT->ShowOverTheScreen();
  SetControls();
}

void TForm1::ApplyPickedColor(TColor color) {
  TColorParts picked;
  picked.Color = color;
  ApplyColor(0, picked, Refresh::FocusFirst);
}

void TForm1::EndPickerMode() {
  Label4->SetVisible(false);
  PickerMode = false;
}

LRESULT TForm1::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_QUERYENDSESSION || msg == WM_ENDSESSION) return SessionMessage(msg, wp, lp);
  // The picker never takes the activation, so the keys stay here: a menu
  // asked for from the keyboard while it shows is the picker's, which holds
  // the only way out of picker mode.
  if (msg == WM_CONTEXTMENU && GET_X_LPARAM(lp) == -1 && GET_Y_LPARAM(lp) == -1 && frmDT &&
      IsWindowVisible(frmDT->Handle())) {
    SendMessageW(frmDT->Handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(frmDT->Handle()), lp);
    return 0;
  }
  return Form::HandleMessage(msg, wp, lp);
}
