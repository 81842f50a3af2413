#include "ui/Button.h"

#include "ui/Label.h"
#include "ui/LoadContext.h"

namespace ui {

void Button::Click() {
  if (OnClick) OnClick(*this);
}

void Button::ShowAsDefault(bool on) {
  if (on == defaultLook_) return;
  defaultLook_ = on;
  if (Handle()) SendMessageW(Handle(), BM_SETSTYLE, on ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
}

WindowParams Button::Describe() const {
  const DWORD kind = defaultLook_ ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
  return {L"BUTTON", WS_TABSTOP | kind, 0, Widen(Caption)};
}

bool Button::DialogChar(wchar_t ch) {
  wchar_t accel = Label::AccelOf(Widen(Caption));
  if (!accel || UpperChar(accel) != UpperChar(ch) || !CanFocus()) return false;
  SetFocus();
  Click();
  return true;
}

bool Button::DialogKeyDown(WPARAM) {
  Click();
  return true;
}

bool Button::HandleReflected(UINT msg, WPARAM wp, LPARAM, LRESULT& result) {
  if (msg == WM_COMMAND && HIWORD(wp) == BN_CLICKED) {
    Click();
    result = 0;
    return true;
  }
  return false;
}

bool Button::LoadProperty(const LayoutProperty& p, LoadContext& ctx) {
  if (p.name == "Caption")
    Caption = ctx.Text(p);
  else if (p.name == "Default")
    Default = defaultLook_ = ctx.Bool(p);
  else if (p.name == "OnClick")
    ctx.Bind(p, OnClick);
  else
    return WinControl::LoadProperty(p, ctx);
  return true;
}

AccessibleDescription Button::AccessibleSelf(bool) const {
  AccessibleDescription d;
  d.role = AccRole::PushButton;
  d.name = CaptionText(Caption);
  d.shortcut = AccessKeyText(Caption);
  d.actionName = kPressAction;
  return d;
}

}  // namespace ui
