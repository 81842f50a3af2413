/*
 * Ties the release of Win32 resources to C++ scopes. UniqueHandle frees through its Traits, with
 * the null handle meaning empty; the other classes pair a call in the constructor with its
 * counterpart in the destructor and cannot be moved. Locals are destroyed in reverse order, so a
 * Selected declared after its object and context restores the old object before either is freed.
 */
#pragma once
// Owners for Win32 handles: each frees what it holds exactly once, can be
// moved and cannot be copied.
#include <utility>

#include "ui/Win.h"

namespace ui {

template <typename H, typename Traits>
class UniqueHandle {
 public:
  UniqueHandle() = default;
  explicit UniqueHandle(H h) : h_(h) {}
  ~UniqueHandle() { reset(); }
  UniqueHandle(UniqueHandle&& o) noexcept : h_(std::exchange(o.h_, H{})) {}
  UniqueHandle& operator=(UniqueHandle&& o) noexcept {
    // The source is emptied before the old handle is freed, so two owners never hold the same one.
    if (this != &o) reset(std::exchange(o.h_, H{}));
    return *this;
  }
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;

  H get() const { return h_; }
  explicit operator bool() const { return h_ != H{}; }
  // The caller must free the handle from here on.
  H release() { return std::exchange(h_, H{}); }
  // Frees the old handle first, so never pass the one already held.
  void reset(H h = H{}) {
    if (h_ != H{}) Traits::Free(h_);
    h_ = h;
  }

 private:
  H h_{};
};

// GDI does not delete a pen, brush or bitmap properly while it is selected into a context; end the
// selection first.
struct GdiObjectTraits {
  static void Free(HGDIOBJ h) { DeleteObject(h); }
};
struct MemoryDcTraits {
  static void Free(HDC h) { DeleteDC(h); }
};
struct MenuTraits {
  static void Free(HMENU h) { DestroyMenu(h); }
};
// DestroyWindow works only on the thread that created the window, so the owner must end there.
struct WindowTraits {
  static void Free(HWND h) { DestroyWindow(h); }
};

using UniqueFont = UniqueHandle<HFONT, GdiObjectTraits>;
using UniqueBrush = UniqueHandle<HBRUSH, GdiObjectTraits>;
using UniquePen = UniqueHandle<HPEN, GdiObjectTraits>;
using UniqueBitmap = UniqueHandle<HBITMAP, GdiObjectTraits>;
using UniqueMemoryDc = UniqueHandle<HDC, MemoryDcTraits>;
using UniqueMenu = UniqueHandle<HMENU, MenuTraits>;
using UniqueWindow = UniqueHandle<HWND, WindowTraits>;

// GetDC/GetWindowDC paired with ReleaseDC.
class WindowDc {
 public:
  explicit WindowDc(HWND hwnd, bool wholeWindow = false)
      : hwnd_(hwnd), dc_(wholeWindow ? GetWindowDC(hwnd) : GetDC(hwnd)) {}
  ~WindowDc() {
    if (dc_) ReleaseDC(hwnd_, dc_);
  }
  WindowDc(const WindowDc&) = delete;
  WindowDc& operator=(const WindowDc&) = delete;
  HDC get() const { return dc_; }

 private:
  HWND hwnd_;
  HDC dc_;
};

// BeginPaint/EndPaint.
class PaintDc {
 public:
  // For use in WM_PAINT: BeginPaint also validates the update region, without which the message
  // would keep coming.
  explicit PaintDc(HWND hwnd) : hwnd_(hwnd) { dc_ = BeginPaint(hwnd, &ps_); }
  ~PaintDc() { EndPaint(hwnd_, &ps_); }
  PaintDc(const PaintDc&) = delete;
  PaintDc& operator=(const PaintDc&) = delete;
  HDC get() const { return dc_; }
  const RECT& dirty() const { return ps_.rcPaint; }

 private:
  HWND hwnd_;
  PAINTSTRUCT ps_{};
  HDC dc_;
};

// SelectObject that puts the old object back.
class Selected {
 public:
  Selected(HDC dc, HGDIOBJ obj) : dc_(dc), old_(SelectObject(dc, obj)) {}
  ~Selected() { SelectObject(dc_, old_); }
  Selected(const Selected&) = delete;
  Selected& operator=(const Selected&) = delete;

 private:
  HDC dc_;
  HGDIOBJ old_;
};

// SaveDC/RestoreDC around a block that changes origin, clip or modes.
class SavedDc {
 public:
  explicit SavedDc(HDC dc) : dc_(dc), id_(SaveDC(dc)) {}
  // Restoring by number also drops later saves: back to level 1 discards a level 2 left open.
  ~SavedDc() { RestoreDC(dc_, id_); }
  SavedDc(const SavedDc&) = delete;
  SavedDc& operator=(const SavedDc&) = delete;

 private:
  HDC dc_;
  int id_;
};

}  // namespace ui
