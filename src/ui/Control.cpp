#include "ui/Control.h"

#include <windowsx.h>

#include <algorithm>
#include <map>
#include <tuple>
#include <unordered_map>

#include "ui/Application.h"
#include "ui/LoadContext.h"
#include "ui/PopupMenu.h"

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

int Control::Scale(int units) const { return form_ ? ScaleUnits(units, DpiOf(form_)) : units; }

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
  const int dpi = DpiOf(form_);
  if (!hfont_ || hfontDpi_ != dpi) {
    hfont_ = SharedFont(font_, MulDiv(font_.height, dpi, 120));
    hfontDpi_ = dpi;
  }
  return hfont_;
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

void GraphicControl::Invalidate() {
  if (parent_ && parent_->Handle()) InvalidateRect(parent_->Handle(), &rect_, FALSE);
}

void GraphicControl::Repaint() {
  Invalidate();
  if (parent_ && parent_->Handle()) UpdateWindow(parent_->Handle());
}

void GraphicControl::SetVisible(bool visible) {
  if (visible_ == visible) return;
  visible_ = visible;
  if (parent_ && parent_->Handle()) InvalidateRect(parent_->Handle(), &rect_, FALSE);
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

namespace {
// Window to object. A table of our own: window properties cost a server
// round trip under Wine on every message, and GWLP_USERDATA of a window
// that is not ours (a common dialog) could hold anything.
std::unordered_map<HWND, WinControl*>& Objects() {
  static std::unordered_map<HWND, WinControl*> objects;
  return objects;
}
void Attach(HWND hwnd, WinControl* object) { Objects()[hwnd] = object; }
void Detach(HWND hwnd) { Objects().erase(hwnd); }

// Child IDs start clear of the dialog command IDs (IDOK, IDCANCEL...).
constexpr int kFirstControlId = 100;
}  // namespace

WinControl* WinControl::FromHandle(HWND hwnd) {
  if (!hwnd) return nullptr;
  auto it = Objects().find(hwnd);
  return it == Objects().end() ? nullptr : it->second;
}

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

void WinControl::SetFocus() {
  if (Handle()) ::SetFocus(Handle());
}

void WinControl::Invalidate() {
  if (Handle()) InvalidateRect(Handle(), nullptr, FALSE);
}

void WinControl::Repaint() {
  if (Handle()) {
    InvalidateRect(Handle(), nullptr, FALSE);
    UpdateWindow(Handle());
  }
}

void WinControl::SetVisible(bool visible) {
  visible_ = visible;
  if (Handle() && GetParent(Handle()) && (GetWindowLongW(Handle(), GWL_STYLE) & WS_CHILD))
    ShowWindow(Handle(), visible ? SW_SHOWNA : SW_HIDE);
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
  const std::vector<Rect> placed = AlignChildren({area.left, area.top, area.right, area.bottom},
                                                 layout, form_ ? DpiOf(form_) : 120);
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
  if (Handle() && (GetWindowLongW(Handle(), GWL_STYLE) & WS_CHILD)) {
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

const wchar_t* WinControl::ContainerClass() {
  static const wchar_t* name = [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = &WinControl::WindowProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hIcon = LoadIconW(GetModuleHandleW(nullptr), L"MAINICON");
    wc.lpszClassName = L"DabnHue.Window";
    RegisterClassExW(&wc);
    return wc.lpszClassName;
  }();
  return name;
}

WindowSpec WinControl::Describe() const {
  return {nullptr, WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, L""};
}

WindowSpec WinControl::CreationSpec() const {
  WindowSpec spec = Describe();
  if (!TopLevel()) {
    spec.style |= WS_CHILD | WS_CLIPSIBLINGS;
    if (visible_) spec.style |= WS_VISIBLE;
    if (!enabled_) spec.style |= WS_DISABLED;
  }
  return spec;
}

void WinControl::CreateHandle(HWND parentWindow) {
  const WindowSpec spec = CreationSpec();
  const bool child = (spec.style & WS_CHILD) != 0;
  const bool ours = !spec.className;
  int x = child ? rect_.left : CW_USEDEFAULT, y = child ? rect_.top : CW_USEDEFAULT;
  int w = child ? rect_.right - rect_.left : CW_USEDEFAULT;
  int h = child ? rect_.bottom - rect_.top : CW_USEDEFAULT;
  // A child's menu handle is its ID.
  HMENU id = child ? reinterpret_cast<HMENU>(static_cast<INT_PTR>(controlId_)) : nullptr;
  HWND hwnd = CreateWindowExW(spec.exStyle, ours ? ContainerClass() : spec.className,
                              spec.text.c_str(), spec.style, x, y, w, h, parentWindow, id,
                              GetModuleHandleW(nullptr), ours ? this : nullptr);
  if (!hwnd) throw std::runtime_error("CreateWindowEx failed: " + std::to_string(GetLastError()));
  if (!ours) {
    // A class of the system's (BUTTON, EDIT...): subclassed, so that its
    // messages reach HandleMessage too.
    window_.reset(hwnd);
    Attach(hwnd, this);
    original_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SubclassProc)));
  }
  SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(FontHandle()), FALSE);
  HandleCreated();
  if (!children_.empty()) CreateChildHandles();
}

void WinControl::CreateChildHandles() {
  Realign();
  // Stacked as graphic children are painted: a later one in the layout lies
  // over an earlier one. The tab order is separate (TabStops).
  int nextId = kFirstControlId;
  for (Control* c : children_) {
    auto* w = dynamic_cast<WinControl*>(c);
    if (!w) continue;
    w->controlId_ = nextId++;
    w->CreateHandle(Handle());
    if (w->Handle())
      SetWindowPos(w->Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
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

GraphicControl* WinControl::GraphicAt(POINT pt, bool allowDisabled) const {
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    auto* g = dynamic_cast<GraphicControl*>(*it);
    if (!g || !g->Visible() || (!allowDisabled && !g->Enabled())) continue;
    const RECT& r = g->BoundsRect();
    if (PtInRect(&r, pt) && g->HitTest({pt.x - r.left, pt.y - r.top})) return g;
  }
  return nullptr;
}

void WinControl::PaintBackground(HDC dc, const RECT& client) {
  if (!background_) background_.reset(CreateSolidBrush(ToColorRef(color_)));
  FillRect(dc, &client, background_.get());
}

void WinControl::PaintGraphicChildren(HDC dc, const RECT& dirty) {
  for (Control* c : children_) {
    auto* g = dynamic_cast<GraphicControl*>(c);
    if (!g || !g->Visible()) continue;
    RECT r = g->BoundsRect(), overlap;
    if (!IntersectRect(&overlap, &r, &dirty)) continue;
    SavedDc saved(dc);
    IntersectClipRect(dc, r.left, r.top, r.right, r.bottom);
    OffsetViewportOrgEx(dc, r.left, r.top, nullptr);
    g->Paint(dc);
  }
}

void WinControl::PaintWindow() {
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
    PaintGraphicChildren(mem.get(), d);
    SetViewportOrgEx(mem.get(), 0, 0, nullptr);
    BitBlt(paint.get(), d.left, d.top, d.right - d.left, d.bottom - d.top, mem.get(), 0, 0,
           SRCCOPY);
  }
}

bool WinControl::RouteMouse(UINT msg, WPARAM wp, LPARAM lp) {
  POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
  if (msg == WM_MOUSELEAVE) {
    tracking_ = false;
    if (hover_) std::exchange(hover_, nullptr)->MouseLeave();
    return false;
  }
  GraphicControl* target = captured_ ? captured_ : GraphicAt(pt);
  if (msg == WM_MOUSEMOVE) {
    GraphicControl* under = GraphicAt(pt, true);
    if (under != hover_) {
      if (hover_) std::exchange(hover_, nullptr)->MouseLeave();
      hover_ = under;
      if (hover_) hover_->MouseEnter();
    }
    if (!tracking_) {
      TRACKMOUSEEVENT tme{sizeof tme, TME_LEAVE, Handle(), 0};
      tracking_ = TrackMouseEvent(&tme) != FALSE;
    }
  }
  if (!target) return false;
  const RECT& r = target->BoundsRect();
  const int x = pt.x - r.left, y = pt.y - r.top;
  const ShiftState shift = ShiftFromKeys(wp);
  switch (msg) {
    case WM_MOUSEMOVE:
      target->MouseMove(shift, x, y);
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      captured_ = target;
      SetCapture(Handle());
      target->MouseDown(MouseButton::Left, shift | (msg == WM_LBUTTONDBLCLK ? ssDouble : 0), x, y);
      break;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
      target->MouseDown(MouseButton::Right, shift, x, y);
      break;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
      target->MouseDown(MouseButton::Middle, shift, x, y);
      break;
    case WM_LBUTTONUP: {
      captured_ = nullptr;
      if (GetCapture() == Handle()) ReleaseCapture();
      target->MouseUp(MouseButton::Left, shift, x, y);
      // A click is a press and a release over the same control.
      if (GraphicAt(pt) == target) target->Click();
      break;
    }
    case WM_RBUTTONUP:
      target->MouseUp(MouseButton::Right, shift, x, y);
      break;
    case WM_MBUTTONUP:
      target->MouseUp(MouseButton::Middle, shift, x, y);
      break;
    default:
      return false;
  }
  return true;
}

bool WinControl::HandleReflected(UINT, WPARAM, LPARAM, LRESULT&) { return false; }

WinControl* WinControl::ChildById(int id) const {
  for (Control* c : children_) {
    auto* w = dynamic_cast<WinControl*>(c);
    if (w && w->controlId_ == id) return w;
  }
  return nullptr;
}

LRESULT WinControl::DefaultHandler(UINT msg, WPARAM wp, LPARAM lp) {
  return original_ ? CallWindowProcW(original_, Handle(), msg, wp, lp)
                   : DefWindowProcW(Handle(), msg, wp, lp);
}

LRESULT WinControl::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_COMMAND:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSCROLLBAR: {
      // Notifications come to the parent; the child that sent them acts.
      if (WinControl* child = FromHandle(reinterpret_cast<HWND>(lp))) {
        LRESULT result = 0;
        if (child->HandleReflected(msg, wp, lp, result)) return result;
      }
      break;
    }
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_NOTIFY: {
      WinControl* child = nullptr;
      if (msg == WM_DRAWITEM) child = FromHandle(reinterpret_cast<DRAWITEMSTRUCT*>(lp)->hwndItem);
      if (msg == WM_NOTIFY) child = FromHandle(reinterpret_cast<NMHDR*>(lp)->hwndFrom);
      // Measuring comes while the child's window is being made, before it
      // is ours: found by its ID.
      if (msg == WM_MEASUREITEM)
        child = ChildById(static_cast<int>(reinterpret_cast<MEASUREITEMSTRUCT*>(lp)->CtlID));
      if (child) {
        LRESULT result = 0;
        if (child->HandleReflected(msg, wp, lp, result)) return result;
      }
      break;
    }
    case WM_CONTEXTMENU: {
      POINT screen{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
      POINT client = screen;
      ScreenToClient(Handle(), &client);
      PopupMenu* menu = nullptr;
      if (GraphicControl* g = GraphicAt(client)) menu = g->GetPopupMenu();
      if (!menu) menu = popup_;
      if (menu) {
        if (screen.x == -1 && screen.y == -1) GetCursorPos(&screen);
        menu->Popup(screen.x, screen.y, Handle());
        return 0;
      }
      break;
    }
    default:
      break;
  }
  if (!original_) {
    // Our own container windows.
    switch (msg) {
      case WM_PAINT:
        PaintWindow();
        return 0;
      case WM_ERASEBKGND:
        return 1;
      case WM_MOUSEMOVE:
      case WM_MOUSELEAVE:
      case WM_LBUTTONDOWN:
      case WM_LBUTTONUP:
      case WM_LBUTTONDBLCLK:
      case WM_RBUTTONDOWN:
      case WM_RBUTTONDBLCLK:
      case WM_MBUTTONDOWN:
      case WM_MBUTTONUP:
      case WM_MBUTTONDBLCLK:
        if (RouteMouse(msg, wp, lp)) return 0;
        break;
      case WM_RBUTTONUP:
        // Also over a graphic child, the default handling still sends
        // WM_CONTEXTMENU, which opens the child's or the window's popup menu.
        RouteMouse(msg, wp, lp);
        break;
      case WM_CAPTURECHANGED:
        captured_ = nullptr;
        break;
      case WM_SIZE:
        Realign();
        break;
      default:
        break;
    }
  }
  return DefaultHandler(msg, wp, lp);
}

LRESULT WinControl::Dispatch(WinControl* self, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) noexcept {
  LRESULT result = 0;
  try {
    result = self->HandleMessage(msg, wp, lp);
  } catch (const std::exception& e) {
    Application::HandleException(e);
  } catch (...) {
    Application::HandleException(std::runtime_error("unknown error"));
  }
  if (msg == WM_NCDESTROY) {
    Detach(hwnd);
    self->window_.release();
    self->hover_ = self->captured_ = nullptr;
  }
  return result;
}

LRESULT CALLBACK WinControl::WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) noexcept {
  WinControl* self = FromHandle(hwnd);
  if (!self && msg == WM_NCCREATE) {
    self = static_cast<WinControl*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
    self->window_.reset(hwnd);
    Attach(hwnd, self);
  }
  if (!self) return DefWindowProcW(hwnd, msg, wp, lp);
  return Dispatch(self, hwnd, msg, wp, lp);
}

LRESULT CALLBACK WinControl::SubclassProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) noexcept {
  WinControl* self = FromHandle(hwnd);
  if (!self) return DefWindowProcW(hwnd, msg, wp, lp);
  if (msg == WM_NCDESTROY) {
    // Hand the window back to its own procedure before it goes.
    WNDPROC original = self->original_;
    SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
    Detach(hwnd);
    self->window_.release();
    return CallWindowProcW(original, hwnd, msg, wp, lp);
  }
  return Dispatch(self, hwnd, msg, wp, lp);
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
