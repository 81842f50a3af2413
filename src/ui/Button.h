#pragma once
// A push button; "&" in the caption marks its access key. Space or Enter
// presses the focused button, which shows the default button's look while it
// has the focus, as in a dialog.
#include "ui/WinControl.h"

namespace ui {

class Button : public WinControl {
 public:
  NotifyEvent OnClick;
  std::string Caption;  // UTF-8
  // The form's default button: it shows the default look while no other
  // button has the focus (what Enter does is the form's to say).
  bool Default = false;

  // Runs OnClick as a press of the button does.
  void Click();
  // The default button's look (the thick border) on or off.
  void ShowAsDefault(bool on);
  bool ShownAsDefault() const { return defaultLook_; }
  bool DialogChar(wchar_t ch) override;
  AccessibleDescription AccessibleSelf(bool withTexts) const override;
  bool LoadProperty(const LayoutProperty& p, LoadContext& ctx) override;

 protected:
  WindowParams Describe() const override;
  // The system button presses itself on Space only; outside a dialog Enter
  // reaches it as a plain key. In a form Enter presses the focused button.
  bool TakesDialogKey(WPARAM vk) const override { return vk == VK_RETURN; }
  bool DialogKeyDown(WPARAM vk) override;
  bool HandleReflected(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

 private:
  bool defaultLook_ = false;
};

}  // namespace ui
