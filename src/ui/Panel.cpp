#include "ui/Panel.h"

#include <windowsx.h>

#include "ui/LoadContext.h"

namespace ui {

namespace {

void DrawBevel(HDC dc, RECT& r, Bevel b) {
  if (b == Bevel::None) return;
  const bool lowered = b == Bevel::Lowered;
  UniqueBrush topLeft(CreateSolidBrush(ToColorRef(lowered ? clBtnShadow : clBtnHighlight)));
  UniqueBrush bottomRight(CreateSolidBrush(ToColorRef(lowered ? clBtnHighlight : clBtnShadow)));
  RECT top{r.left, r.top, r.right, r.top + 1}, left{r.left, r.top, r.left + 1, r.bottom};
  RECT bottom{r.left, r.bottom - 1, r.right, r.bottom},
      right{r.right - 1, r.top, r.right, r.bottom};
  FillRect(dc, &bottom, bottomRight.get());
  FillRect(dc, &right, bottomRight.get());
  FillRect(dc, &top, topLeft.get());
  FillRect(dc, &left, topLeft.get());
  InflateRect(&r, -1, -1);
}

Bevel ParseBevel(const LayoutProperty& p, LoadContext& ctx) {
  Bevel b = Bevel::None;
  if (p.quoted || !BevelFromWord(p.value, b)) ctx.Fail(p, p.name + " is none, lowered or raised");
  return b;
}

}  // namespace

RECT Panel::AlignRect() const {
  RECT r = WindowlessContainer::AlignRect();
  const int inset = PanelInset(BevelOuter, BorderWidth, BevelInner);
  InflateRect(&r, -inset, -inset);
  return r;
}

void Panel::PaintBackground(HDC dc, const RECT& client) {
  WindowlessContainer::PaintBackground(dc, client);
  RECT r = client;
  DrawBevel(dc, r, BevelOuter);
  InflateRect(&r, -BorderWidth, -BorderWidth);
  DrawBevel(dc, r, BevelInner);
  if (!Caption.empty()) {
    Selected font(dc, FontHandle());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ToColorRef(font_.color));
    std::wstring text = Widen(Caption);
    DrawTextW(dc, text.c_str(), -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
}

void Panel::Click() {
  if (OnClick) OnClick(*this);
}

LRESULT Panel::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (graphics_.RouteMouse(msg, wp, lp)) return 0;
      pressed_ = true;
      SetCapture(Handle());
      return 0;
    case WM_LBUTTONUP: {
      if (graphics_.RouteMouse(msg, wp, lp)) return 0;
      const bool was = std::exchange(pressed_, false);
      if (GetCapture() == Handle()) ReleaseCapture();
      POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
      RECT client;
      GetClientRect(Handle(), &client);
      if (was && PtInRect(&client, pt)) Click();
      return 0;
    }
    default:
      return WindowlessContainer::HandleMessage(msg, wp, lp);
  }
}

bool Panel::LoadProperty(const LayoutProperty& p, LoadContext& ctx) {
  if (p.name == "Caption")
    Caption = ctx.Text(p);
  else if (p.name == "BevelOuter")
    BevelOuter = ParseBevel(p, ctx);
  else if (p.name == "BevelInner")
    BevelInner = ParseBevel(p, ctx);
  else if (p.name == "BorderWidth")
    BorderWidth = ctx.Int(p);
  else if (p.name == "OnClick")
    ctx.Bind(p, OnClick);
  else
    return WindowlessContainer::LoadProperty(p, ctx);
  return true;
}

}  // namespace ui
