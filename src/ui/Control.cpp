#include "ui/Control.h"

#include <windowsx.h>

#include <map>
#include <tuple>

#include "ui/AccessibleElements.h"
#include "ui/FontChoice.h"
#include "ui/LoadContext.h"
#include "ui/PopupMenu.h"
#include "ui/WinControl.h"

namespace ui {

AccessibleDescription Control::AccessibleSelf(bool) const { return {}; }

COLORREF ToColorRef(TColor color) {
  // With the flag set, the low byte is an index for GetSysColor; otherwise the low 24 bits are the
  // color itself.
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
  // Mouse messages carry no flag for Alt, so it is read from the key state, which is negative
  // while the key is down.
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
  NotifyAccessible(*this, EVENT_OBJECT_VALUECHANGE);  // a swatch's value is its color
}

void Control::SetFont(const FontSpec& font) {
  font_ = font;
  // From now on the control has its own font, and AddChild will not replace it.
  parentFont_ = false;
  // Cleared before FontChanged, so that an override asking for FontHandle gets the new font and
  // not the cached one.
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
    font = CreateFontAt(lf);
  }
  return font.get();
}

}  // namespace

HFONT Control::FontHandle() {
  const int dpi = Dpi();
  // Comparing the resolution here is why DpiChanged need not clear hfont_.
  if (!hfont_ || hfontDpi_ != dpi) {
    hfont_ = SharedFont(font_, ScaleUnits(font_.height, dpi));
    hfontDpi_ = dpi;
  }
  return hfont_;
}

HWND OwnWindowOf(const Control& c) {
  auto* w = dynamic_cast<const WinControl*>(&c);
  return w ? w->Handle() : nullptr;
}

HWND Control::DrawnIn(RECT* where) const {
  if (HWND own = OwnWindowOf(*this)) {
    if (where) *where = {0, 0, Width(), Height()};
    return own;
  }
  RECT r = rect_;
  const Container* p = parent_;
  // Stops at the first container whose window exists, without adding that one's position, since
  // its children are already in its client coordinates. A label at (10, 5) in a windowless panel
  // at (20, 30) of a form gives (30, 35).
  for (; p && !OwnWindowOf(*p); p = p->parent_) OffsetRect(&r, p->rect_.left, p->rect_.top);
  if (where) *where = r;
  return p ? OwnWindowOf(*p) : nullptr;
}

void Control::InvalidateWhereDrawn() const {
  RECT r;
  // Without a window yet there is nothing to repaint, and the call does nothing.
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
    if (!AlignFromWord(ctx.Word(p), align_))
      ctx.Fail(p, "Align is top, bottom, left, right, client or none");
  } else if (p.name == "Visible") {
    visible_ = ctx.Bool(p);
  } else if (p.name == "Enabled") {
    enabled_ = ctx.Bool(p);
  } else if (p.name == "Color") {
    color_ = ctx.Color(p);
  } else if (p.name == "Font") {
    // The present font is passed in along with the property.
    font_ = ctx.Font(p, font_);
    parentFont_ = false;
  } else if (p.name == "PopupMenu") {
    // popup_ stays null until the callback is run with the menu.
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
  // UpdateWindow paints the window's whole pending area before returning, not just this control's
  // part.
  if (HWND hwnd = DrawnIn(nullptr)) UpdateWindow(hwnd);
}

void GraphicControl::SetVisible(bool visible) {
  if (visible_ == visible) return;
  visible_ = visible;
  // The area is marked when hiding too, so that what lies beneath gets painted over the old
  // picture.
  InvalidateWhereDrawn();
  NotifyAccessible(*this, visible ? EVENT_OBJECT_SHOW : EVENT_OBJECT_HIDE);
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

}  // namespace ui
