// The window wrapper: how a control's window is made (the one way,
// CreateHandle), and its focus, tab order, visibility and painting. How its
// messages reach it is in WinControlMessages.cpp.
#include "ui/WinControl.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "ui/LoadContext.h"
#include "ui/StartupTrace.h"

namespace ui {

namespace {

// Child IDs start clear of the dialog command IDs (IDOK, IDCANCEL...).
constexpr int kFirstControlId = 100;

}  // namespace

const wchar_t* WinControl::ContainerClass() {
  // Registered once, on the first call; later calls return the same name.
  static const wchar_t* name = [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    // Without CS_DBLCLKS the double-click messages that HandleMessage routes to graphic children
    // would never come.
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

WindowParams WinControl::Describe() const {
  // The null class name is what makes CreateHandle choose ContainerClass. WS_CLIPCHILDREN keeps
  // PaintWindow's copy to the screen off the children's windows.
  return {nullptr, WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, L""};
}

WindowParams WinControl::CreationParams() const {
  WindowParams params = Describe();
  // States set before the window existed were only stored; here they reach a child window. A
  // top-level window gets neither from here.
  if (!TopLevel()) {
    params.style |= WS_CHILD | WS_CLIPSIBLINGS;
    if (visible_) params.style |= WS_VISIBLE;
    if (!enabled_) params.style |= WS_DISABLED;
  }
  return params;
}

void WinControl::CreateHandle(HWND parentWindow) {
  const WindowParams params = CreationParams();
  const bool child = (params.style & WS_CHILD) != 0;
  const bool ours = !params.className;
  // A child's rectangle counts in its parent's client area, a top-level window's on the screen.
  const RECT& place = child ? rect_ : params.bounds;
  const int x = place.left, y = place.top;
  const int w = place.right - place.left, h = place.bottom - place.top;
  // A child's menu handle is its ID.
  HMENU id = child ? reinterpret_cast<HMENU>(static_cast<INT_PTR>(controlId_)) : nullptr;
  // Our own class gets the object as creation parameter, so WindowProc can attach it at
  // WM_NCCREATE and the messages that follow during creation already reach it. A system class runs
  // its own procedure until it is subclassed below.
  HWND hwnd = CreateWindowExW(params.exStyle, ours ? ContainerClass() : params.className,
                              params.text.c_str(), params.style, x, y, w, h, parentWindow, id,
                              GetModuleHandleW(nullptr), ours ? this : nullptr);
  if (!hwnd)
    throw std::runtime_error("Das Fenster kann nicht erstellt werden (Fehler " +
                             std::to_string(GetLastError()) + ")");
  if (!ours) {
    // A class of the system's (BUTTON, EDIT...): subclassed, so that its
    // messages reach HandleMessage too.
    window_.reset(hwnd);
    // Attached before the procedure is swapped, because SubclassProc looks the object up and
    // treats a window it cannot find as a stranger's. A set original_ also tells HandleMessage to
    // leave painting and mouse input to the system control.
    Attach(hwnd, this);
    original_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SubclassProc)));
  }
  SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(FontHandle()), FALSE);
  HandleCreated();
  if (!children_.empty()) CreateChildHandles();
}

void WinControl::CreateChildHandles() {
  // Aligned first, since each child's CreateHandle reads the rectangle its window is made with.
  Realign();
  // Stacked as graphic children are painted: a later one in the layout lies
  // over an earlier one. The tab order is separate (TabStops).
  int nextId = kFirstControlId;
  for (Control* c : children_) {
    auto* w = dynamic_cast<WinControl*>(c);
    if (!w) continue;
    // Set before the window is made: CreateHandle passes it on, and a WM_MEASUREITEM sent during
    // creation finds the child by it. Graphic children use up no number.
    w->controlId_ = nextId++;
    w->CreateHandle(Handle());
    if (w->Handle())
      SetWindowPos(w->Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
}

bool WinControl::Focused() const { return Handle() && GetFocus() == Handle(); }

bool WinControl::CanFocus() const {
  if (!Handle() || !IsWindowVisible(Handle()) || !IsWindowEnabled(Handle())) return false;
  // The style decides whether Tab stops here; SetFocus does not ask for it.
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

void WinControl::FocusFromKeyboard() {
  if (!Handle()) return;
  // Only a window that says it understands EM_SETSEL is sent it; 0 to -1 selects the whole text.
  if (SendMessageW(Handle(), WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
    SendMessageW(Handle(), EM_SETSEL, 0, -1);
  ::SetFocus(Handle());
}

void WinControl::Invalidate() {
  if (Handle()) InvalidateRect(Handle(), nullptr, FALSE);
}

void WinControl::Repaint() {
  Invalidate();
  // UpdateWindow has the pending WM_PAINT handled now, not when the message queue runs empty.
  if (HWND hwnd = DrawnIn(nullptr)) UpdateWindow(hwnd);
}

void WinControl::SetVisible(bool visible) {
  visible_ = visible;
  // SW_SHOWNA shows the window without activating it. For a top-level window only the flag changes
  // here.
  if (Handle() && !TopLevel()) ShowWindow(Handle(), visible ? SW_SHOWNA : SW_HIDE);
}

void WinControl::SetEnabled(bool enabled) {
  enabled_ = enabled;
  if (Handle()) EnableWindow(Handle(), enabled);
}

RECT WinControl::AlignRect() const {
  RECT r{0, 0, 0, 0};
  if (Handle()) GetClientRect(Handle(), &r);
  return r;
}

void WinControl::SetBoundsPx(const RECT& r) {
  // Kept even without a window, as CreateHandle places a child by it later.
  rect_ = r;
  if (Handle() && !TopLevel()) {
    MoveWindow(Handle(), r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
    // WM_SIZE realigns only windows of our own class, and a move that keeps the size sends none,
    // so the children are placed here too.
    Realign();
  }
}

void WinControl::FontChanged() {
  if (Handle()) SendMessageW(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(FontHandle()), TRUE);
}

void WinControl::TabStops(std::vector<WinControl*>& out) const {
  std::vector<WinControl*> windowed;
  for (Control* c : children_)
    if (auto* w = dynamic_cast<WinControl*>(c)) windowed.push_back(w);
  // Stable, so children with equal TabOrder keep their layout order: A, B, C with 1, 0, 0 come out
  // as B, C, A.
  std::stable_sort(windowed.begin(), windowed.end(),
                   [](WinControl* a, WinControl* b) { return a->TabOrder < b->TabOrder; });
  for (WinControl* w : windowed) {
    // A hidden or disabled control drops out with everything inside it, whereas one that merely
    // cannot take the focus still contributes its children.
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
  // Going back adds n - 1 so that the remainder never starts from a negative number: of three
  // stops, back from 0 gives (0 + 2) % 3 = 2, and forward from 2 gives 0.
  return stops[static_cast<size_t>((at + (backward ? n - 1 : 1)) % n)];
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
  // Made to match the window's DC, not mem: a new memory DC holds a monochrome bitmap, and a
  // buffer matching that would lose the colours.
  UniqueBitmap bmp(CreateCompatibleBitmap(paint.get(), d.right - d.left, d.bottom - d.top));
  {
    Selected sel(mem.get(), bmp.get());
    // With a dirty part starting at (40, 30), client point (40, 30) lands on the buffer's pixel
    // (0, 0).
    SetViewportOrgEx(mem.get(), -d.left, -d.top, nullptr);
    PaintBackground(mem.get(), client);
    PaintWindowless(mem.get(), d);
    // BitBlt reads its source position through the origin too, so it goes back to zero for (0, 0)
    // to mean the buffer's corner.
    SetViewportOrgEx(mem.get(), 0, 0, nullptr);
    BitBlt(paint.get(), d.left, d.top, d.right - d.left, d.bottom - d.top, mem.get(), 0, 0,
           SRCCOPY);
  }
}

bool WinControl::LoadProperty(const LayoutProperty& p, LoadContext& ctx) {
  // Only stored: TabStops reads it anew at each call, so no window has to exist yet. Names not
  // known here go on to the base class, whose answer is returned.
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
