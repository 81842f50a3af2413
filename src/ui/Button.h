#pragma once
// A push button; "&" in the caption marks its access key. Space or Enter
// presses the focused button.
#include "ui/WinControl.h"

namespace ui {

class Button : public WinControl {
 public:
  NotifyEvent OnClick;
  std::string Caption;  // UTF-8

  // Runs OnClick as a press of the button does.
  void Click();
  bool DialogChar(wchar_t ch) override;
  AccessibleDescription AccessibleSelf(bool withTexts) const override;
  bool LoadProperty(const LayoutProperty& p, LoadContext& ctx) override;

 protected:
  WindowParams Describe() const override;
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;
  bool HandleReflected(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

 private:
  bool swallowChar_ = false;
};

}  // namespace ui
