#include "ui/PanelFace.h"

#include "ui/Control.h"
#include "ui/Handles.h"
#include "ui/LoadContext.h"

namespace ui {

namespace {

// Draws a one-pixel bevel along the edges of r and shrinks r by that pixel, so the next part of
// the frame starts inside it. Bevel::None leaves r as it is.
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
  // Drawn after the bottom and right edges, so the two corners they share take the top-left color.
  FillRect(dc, &top, topLeft.get());
  FillRect(dc, &left, topLeft.get());
  InflateRect(&r, -1, -1);
}

Bevel ParseBevel(const LayoutProperty& p, LoadContext& ctx) {
  Bevel b = Bevel::None;
  // A quoted value is refused even if the word fits; b stays None for an unknown word.
  if (p.quoted || !BevelFromWord(p.value, b)) ctx.Fail(p, p.name + " is none, lowered or raised");
  return b;
}

}  // namespace

bool PanelFace::LoadFace(const LayoutProperty& p, LoadContext& ctx) {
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
    return false;
  return true;
}

RECT PanelFace::Inside(RECT area) const {
  // A raised outer bevel, a border of 2 and no inner bevel give 1 + 2 + 0 = 3 pixels on each side.
  const int inset = PanelInset(BevelOuter, BorderWidth, BevelInner);
  InflateRect(&area, -inset, -inset);
  return area;
}

void PanelFace::PaintFace(HDC dc, const RECT& client, HFONT font, COLORREF textColor) const {
  RECT r = client;
  DrawBevel(dc, r, BevelOuter);
  InflateRect(&r, -BorderWidth, -BorderWidth);
  DrawBevel(dc, r, BevelInner);
  if (!Caption.empty()) {
    Selected selected(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, textColor);
    std::wstring text = Widen(Caption);
    DrawTextW(dc, text.c_str(), -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
}

AccessibleDescription PanelFace::AccessibleFace() const {
  AccessibleDescription d;
  if (!OnClick) return d;
  d.role = AccRole::PushButton;
  d.name = CaptionText(Caption);
  d.actionName = kPressAction;
  return d;
}

}  // namespace ui
