#include "ui/Control.h"

#include <windowsx.h>

#include <algorithm>
#include <map>
#include <tuple>

#include "ui/LoadContext.h"
#include "ui/PopupMenu.h"
#include "ui/StartupTrace.h"

namespace ui {

COLORREF ToColorRef(TColor color) {
  if (color & kSystemColorFlag) return GetSysColor(static_cast<int>(color & 0xFF));
  return color & 0xFFFFFF;
}

ShiftState ShiftFromKeys(WPARAM mk) {
  ShiftState s = 0;
  if (mk & MK_SHIFT) s |= ssShift;
  if (mk & MK_CONTROL) s |= ssCtrl;
  if (mk & MK_LBUTTON) s |= ssLeft;
  if (mk & MK_RBUTTON) s |= ssRight;
  if (mk & MK_MBUTTON) s |= ssMiddle;
  if (GetKeyState(VK_MENU) < 0) s |= ssAlt;
  return s;
}

ShiftState KeyboardShift() {
  ShiftState s = 0;
  if (GetKeyState(VK_SHIFT) < 0) s |= ssShift;
  if (GetKeyState(VK_CONTROL) < 0) s |= ssCtrl;
  if (GetKeyState(VK_MENU) < 0) s |= ssAlt;
  return s;
}

// ---- Component ------------------------------------------------------------

bool Component::LoadProperty(const LayoutProperty& p, LoadContext& ctx) {
  if (p.name == "Tag") {
    Tag = ctx.Int(p);
    return true;
  }
  return false;
}

// ---- Control --------------------------------------------------------------

void Control::SetDesignBounds(int left, int top, int width, int height) {
  design_ = {left, top, width, height};
}

int Control::Dpi() const { return DpiOf(form_); }

int Control::Scale(int units) const { return ScaleUnits(units, Dpi()); }

void Control::SetVisible(bool visible) { visible_ = visible; }
void Control::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  Invalidate();
}
void Control::SetColor(TColor color) {
  if (color_ == color) return;
  color_ = color;
  Invalidate();
}

void Control::SetFont(const FontSpec& font) {
  font_ = font;
  parentFont_ = false;
  hfont_ = nullptr;
  FontChanged();
  Invalidate();
}

namespace {

// Fonts are shared: controls with the same face, size and style use one
// HFONT, made once for the run (creating fonts is slow under Wine).
HFONT SharedFont(const FontSpec& style, int pixelHeight) {
  using Key = std::tuple<std::string, int, bool, bool, bool>;
  static std::map<Key, UniqueFont> fonts;
  UniqueFont& font = fonts[Key{style.name, pixelHeight, style.bold, style.italic, style.underline}];
  if (!font) {
    LOGFONTW lf{};
    lf.lfHeight = -pixelHeight;
    lf.lfWeight = style.bold ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = style.italic;
    lf.lfUnderline = style.underline;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfQuality = DEFAULT_QUALITY;
    std::wstring face = Widen(style.name);
    lstrcpynW(lf.lfFaceName, face.c_str(), LF_FACESIZE);
    font.reset(CreateFontIndirectW(&lf));
  }
  return font.get();
}

}  // namespace

HFONT Control::FontHandle() {
  const int dpi = Dpi();
  if (!hfont_ || hfontDpi_ != dpi) {
    hfont_ = SharedFont(font_, ScaleUnits(font_.height, dpi));
    hfontDpi_ = dpi;
  }
  return hfont_;
}

HWND Control::DrawnIn(RECT* where) const {
  RECT r = rect_;
  const WinControl* self = dynamic_cast<const WinControl*>(this);
  if (self && self->Handle()) {
    if (where) *where = {0, 0, Width(), Height()};
    return self->Handle();
  }
  const WinControl* p = parent_;
  for (; p && !p->Handle(); p = p->parent_) OffsetRect(&r, p->rect_.left, p->rect_.top);
  if (where) *where = r;
  return p ? p->Handle() : nullptr;
}

void Control::InvalidateWhereDrawn() const {
  RECT r;
  if (HWND hwnd = DrawnIn(&r)) InvalidateRect(hwnd, &r, FALSE);
}

void Control::DpiChanged() {
  FontChanged();
  Invalidate();
}

bool Control::LoadProperty(const LayoutProperty& p, LoadContext& ctx) {
  if (p.name == "Bounds") {
    auto v = ctx.Ints(p, 4);
    SetDesignBounds(v[0], v[1], v[2], v[3]);
  } else if (p.name == "Align") {
    align_ = ctx.Choice<Align>(p, {{"top", Align::Top},
                                   {"bottom", Align::Bottom},
                                   {"left", Align::Left},
                                   {"right", Align::Right},
                                   {"client", Align::Client},
                                   {"none", Align::None}});
  } else if (p.name == "Visible") {
    visible_ = ctx.Bool(p);
  } else if (p.name == "Enabled") {
    enabled_ = ctx.Bool(p);
  } else if (p.name == "Color") {
    color_ = ctx.Color(p);
  } else if (p.name == "Font") {
    font_ = ctx.Font(p, font_);
    parentFont_ = false;
  } else if (p.name == "PopupMenu") {
    ctx.Reference<PopupMenu>(p, [this](PopupMenu* m) { popup_ = m; });
  } else {
    return Component::LoadProperty(p, ctx);
  }
  return true;
}

// ---- GraphicControl -------------------------------------------------------

void GraphicControl::Invalidate() { InvalidateWhereDrawn(); }

void GraphicControl::Repaint() {
  Invalidate();
  if (HWND hwnd = DrawnIn(nullptr)) UpdateWindow(hwnd);
}

void GraphicControl::SetVisible(bool visible) {
  if (visible_ == visible) return;
  visible_ = visible;
  InvalidateWhereDrawn();
}

void GraphicControl::MouseDown(MouseButton button, ShiftState shift, int x, int y) {
  if (OnMouseDown) OnMouseDown(*this, button, shift, x, y);
}

void GraphicControl::MouseMove(ShiftState shift, int x, int y) {
  if (OnMouseMove) OnMouseMove(*this, shift, x, y);
}

void GraphicControl::Click() {
  if (OnClick) OnClick(*this);
}

bool GraphicControl::LoadProperty(const LayoutProperty& p, LoadContext& ctx) {
  if (p.name == "OnClick")
    ctx.Bind(p, OnClick);
  else if (p.name == "OnMouseDown")
    ctx.Bind(p, OnMouseDown);
  else if (p.name == "OnMouseMove")
    ctx.Bind(p, OnMouseMove);
  else
    return Control::LoadProperty(p, ctx);
  return true;
}

// ---- WinControl -----------------------------------------------------------

void WinControl::AddChild(Control* child) {
  child->parent_ = this;
  if (child->parentFont_) child->font_ = font_;
  children_.push_back(child);
}

bool WinControl::Focused() const { return Handle() && GetFocus() == Handle(); }

bool WinControl::CanFocus() const {
  if (!Handle() || !IsWindowVisible(Handle()) || !IsWindowEnabled(Handle())) return false;
  return (GetWindowLongW(Handle(), GWL_STYLE) & WS_TABSTOP) != 0;
}

RECT WinControl::KeyboardMenuSpot() const {
  RECT r{0, 0, 0, 0};
  if (Handle()) GetClientRect(Handle(), &r);
  return r;
}

void WinControl::SetFocus() {
  if (Handle()) ::SetFocus(Handle());
}

void WinControl::Invalidate() {
  if (Handle()) InvalidateRect(Handle(), nullptr, FALSE);
}

void WinControl::Repaint() {
  Invalidate();
  if (HWND hwnd = DrawnIn(nullptr)) UpdateWindow(hwnd);
}

void WinControl::SetVisible(bool visible) {
  visible_ = visible;
  if (Handle() && !TopLevel()) ShowWindow(Handle(), visible ? SW_SHOWNA : SW_HIDE);
}

void WinControl::SetEnabled(bool enabled) {
  enabled_ = enabled;
  if (Handle()) EnableWindow(Handle(), enabled);
}

void WinControl::SetColor(TColor color) {
  if (color_ == color) return;
  color_ = color;
  background_.reset();
  Invalidate();
}

RECT WinControl::AlignRect() const {
  RECT r{0, 0, 0, 0};
  if (Handle()) GetClientRect(Handle(), &r);
  return r;
}

void WinControl::Realign() {
  const RECT area = AlignRect();
  std::vector<AlignedChild> layout;
  layout.reserve(children_.size());
  for (const Control* c : children_) {
    const RECT& d = c->design_;  // left, top, width, height
    layout.push_back({c->align_, d.left, d.top, d.right, d.bottom});
  }
  const std::vector<Rect> placed =
      AlignChildren({area.left, area.top, area.right, area.bottom}, layout, Dpi());
  // The filling children last, as they take what the others leave.
  for (int pass = 0; pass < 2; ++pass) {
    for (size_t i = 0; i < children_.size(); ++i) {
      if ((children_[i]->align_ == Align::Client) != (pass == 1)) continue;
      const Rect& r = placed[i];
      children_[i]->SetBoundsPx({r.left, r.top, r.right, r.bottom});
    }
  }
}

void WinControl::SetBoundsPx(const RECT& r) {
  rect_ = r;
  if (Handle() && !TopLevel()) {
    MoveWindow(Handle(), r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
    Realign();
  }
}

void WinControl::FontChanged() {
  if (Handle()) SendMessageW(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(FontHandle()), TRUE);
}

bool WinControl::DialogChar(wchar_t ch) {
  for (Control* c : children_) {
    if (c->DialogChar(ch)) return true;
  }
  return false;
}

void WinControl::TabStops(std::vector<WinControl*>& out) const {
  std::vector<WinControl*> windowed;
  for (Control* c : children_)
    if (auto* w = dynamic_cast<WinControl*>(c)) windowed.push_back(w);
  std::stable_sort(windowed.begin(), windowed.end(),
                   [](WinControl* a, WinControl* b) { return a->TabOrder < b->TabOrder; });
  for (WinControl* w : windowed) {
    if (!w->Handle() || !IsWindowVisible(w->Handle()) || !IsWindowEnabled(w->Handle())) continue;
    if (w->CanFocus()) out.push_back(w);
    w->TabStops(out);
  }
}

WinControl* WinControl::NextTabStop(HWND from, bool backward) const {
  std::vector<WinControl*> stops;
  TabStops(stops);
  if (stops.empty()) return nullptr;
  const int n = static_cast<int>(stops.size());
  int at = -1;
  for (int i = 0; i < n; ++i)
    if (stops[static_cast<size_t>(i)]->Handle() == from) at = i;
  if (at < 0) return stops[backward ? stops.size() - 1 : 0];
  return stops[static_cast<size_t>((at + (backward ? n - 1 : 1)) % n)];
}

void WinControl::PaintBackground(HDC dc, const RECT& client) {
  if (!background_) background_.reset(CreateSolidBrush(ToColorRef(color_)));
  FillRect(dc, &client, background_.get());
}

void WinControl::PaintWindow() {
  StartupTrace::Mark("paint");
  PaintDc paint(Handle());
  RECT client;
  GetClientRect(Handle(), &client);
  const RECT& d = paint.dirty();
  if (client.right <= 0 || client.bottom <= 0 || IsRectEmpty(&d)) return;
  // Drawn off screen first, so a repaint never flickers. The buffer covers
  // only the part to repaint; drawing in client coordinates lands in it
  // through the viewport origin and is clipped to it.
  UniqueMemoryDc mem(CreateCompatibleDC(paint.get()));
  UniqueBitmap bmp(CreateCompatibleBitmap(paint.get(), d.right - d.left, d.bottom - d.top));
  {
    Selected sel(mem.get(), bmp.get());
    SetViewportOrgEx(mem.get(), -d.left, -d.top, nullptr);
    PaintBackground(mem.get(), client);
    graphics_.Paint(mem.get(), d);
    SetViewportOrgEx(mem.get(), 0, 0, nullptr);
    BitBlt(paint.get(), d.left, d.top, d.right - d.left, d.bottom - d.top, mem.get(), 0, 0,
           SRCCOPY);
  }
}

bool WinControl::LoadProperty(const LayoutProperty& p, LoadContext& ctx) {
  if (p.name == "TabOrder")
    TabOrder = ctx.Int(p);
  else if (p.name == "OnKeyDown")
    ctx.Bind(p, OnKeyDown);
  else if (p.name == "OnExit")
    ctx.Bind(p, OnExit);
  else
    return Control::LoadProperty(p, ctx);
  return true;
}

}  // namespace ui
