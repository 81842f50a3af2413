#pragma once
// The base of every component a layout creates, and of the controls that
// show on screen. Windowed controls own an HWND; graphic controls (labels,
// shapes, images) have none and are painted and fed mouse input by the
// windowed control that contains them.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/Alignment.h"
#include "ui/Colors.h"
#include "ui/Events.h"
#include "ui/GraphicHost.h"
#include "ui/Handles.h"
#include "ui/Layout.h"
#include "ui/Win.h"

namespace ui {

class Form;
class LoadContext;
class PopupMenu;
class WinControl;

struct FontSpec {
  std::string name = "MS Sans Serif";
  int height = 13;  // character height in layout units
  TColor color = clWindowText;
  bool bold = false, italic = false, underline = false;
};

// Anything a layout names: controls, menus, menu items, timers.
class Component {
 public:
  virtual ~Component() = default;
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  std::string Name;
  int Tag = 0;

  Form* OwnerForm() const { return form_; }

  // Takes one layout property; false if the class does not know it.
  virtual bool LoadProperty(const LayoutProperty& p, LoadContext& ctx);
  // Runs once after the whole layout has been applied.
  virtual void Loaded() {}

 protected:
  friend class Form;
  friend class LayoutBuilder;
  Form* form_ = nullptr;
};

// A control with a place on screen.
class Control : public Component {
 public:
  WinControl* Parent() const { return parent_; }

  void SetDesignBounds(int left, int top, int width, int height);
  // Position in pixels of the parent's client area, after scaling and alignment.
  const RECT& BoundsRect() const { return rect_; }
  int Left() const { return rect_.left; }
  int Top() const { return rect_.top; }
  int Width() const { return rect_.right - rect_.left; }
  int Height() const { return rect_.bottom - rect_.top; }

  bool Visible() const { return visible_; }
  virtual void SetVisible(bool visible);
  bool Enabled() const { return enabled_; }
  virtual void SetEnabled(bool enabled);

  TColor Color() const { return color_; }
  virtual void SetColor(TColor color);
  const FontSpec& Font() const { return font_; }
  virtual void SetFont(const FontSpec& font);
  HFONT FontHandle();

  PopupMenu* GetPopupMenu() const { return popup_; }

  // The window this control is drawn in (its own, or the nearest
  // container's that has one), or null before it exists; where gets the
  // control's rectangle in that window's client area.
  HWND DrawnIn(RECT* where) const;

  // The resolution of this control's form (DpiOf).
  int Dpi() const;
  // Layout units to pixels at Dpi().
  int Scale(int units) const;

  // Marks the control for repainting, or repaints it before returning.
  virtual void Invalidate() = 0;
  virtual void Repaint() = 0;

  // An accelerator character offered by the form; true if handled.
  virtual bool DialogChar(wchar_t) { return false; }

  // Mouse input over a control without a window of its own, routed by the
  // window it is drawn in; x and y are the control's own pixels.
  virtual bool HitTest(POINT) const { return true; }
  virtual void MouseEnter() {}
  virtual void MouseLeave() {}
  virtual void MouseDown(MouseButton, ShiftState, int, int) {}
  virtual void MouseMove(ShiftState, int, int) {}
  virtual void MouseUp(MouseButton, ShiftState, int, int) {}
  virtual void Click() {}

  // The form now has another resolution: takes on what depends on it apart
  // from position and size (the form lays its children out again after).
  virtual void DpiChanged();

  bool LoadProperty(const LayoutProperty& p, LoadContext& ctx) override;

 protected:
  friend class WinControl;
  virtual void SetBoundsPx(const RECT& r) { rect_ = r; }
  virtual void FontChanged() {}
  // Marks where the control lies in the window it is drawn in for repainting.
  void InvalidateWhereDrawn() const;

  WinControl* parent_ = nullptr;
  RECT design_{0, 0, 0, 0};
  RECT rect_{0, 0, 0, 0};
  Align align_ = Align::None;
  bool visible_ = true;
  bool enabled_ = true;
  bool parentFont_ = true;
  TColor color_ = clBtnFace;
  FontSpec font_;
  HFONT hfont_ = nullptr;  // shared, see FontHandle
  int hfontDpi_ = 0;
  PopupMenu* popup_ = nullptr;
};

// A control without a window of its own.
class GraphicControl : public Control {
 public:
  NotifyEvent OnClick;
  MouseEvent OnMouseDown;
  MouseMoveEvent OnMouseMove;

  void Invalidate() override;
  void Repaint() override;
  void SetVisible(bool visible) override;

  // Draws into dc, whose origin is the control's top-left corner.
  virtual void Paint(HDC dc) = 0;

  void MouseDown(MouseButton button, ShiftState shift, int x, int y) override;
  void MouseMove(ShiftState shift, int x, int y) override;
  void Click() override;

  bool LoadProperty(const LayoutProperty& p, LoadContext& ctx) override;
};

// What a control's window is: the class and the control's own style bits
// (BS_, ES_, WS_TABSTOP...), filled in by Describe.
struct WindowParams {
  const wchar_t* className = nullptr;  // null: our own container class
  DWORD style = 0;
  DWORD exStyle = 0;
  std::wstring text;
  // A window without a parent window: its place and size on the screen,
  // which it is made with (moving it later costs a second round to X).
  RECT bounds{0, 0, 0, 0};
};

// A control with its own window. One window procedure serves every
// windowed control: it finds the object and calls HandleMessage (see
// Dispatch.cpp for the whole way of a message).
class WinControl : public Control {
 public:
  HWND Handle() const { return window_.get(); }
  const std::vector<Control*>& Controls() const { return children_; }
  // The children without a window that this control's window draws, hit-tests
  // and lists (GraphicHost::Children).
  const GraphicHost& Graphics() const { return graphics_; }
  void AddChild(Control* child);

  int TabOrder = 0;

  KeyEvent OnKeyDown;
  NotifyEvent OnExit;

  void Invalidate() override;
  void Repaint() override;
  void SetVisible(bool visible) override;
  void SetEnabled(bool enabled) override;
  void SetColor(TColor color) override;

  bool Focused() const;
  virtual bool CanFocus() const;
  void SetFocus();
  // The part of the client area that a menu opened from the keyboard points
  // at while this control has the focus: all of it, unless a control knows
  // better.
  virtual RECT KeyboardMenuSpot() const;

  // Lays out the aligned children inside the client area, then places
  // every child window.
  void Realign();
  // The part of the client area that aligned children share.
  virtual RECT AlignRect() const;

  // Whether this container goes without a window (WindowlessContainer);
  // a plain windowed control never does.
  virtual bool Windowless() const { return false; }

  // Offers an accelerator character to the children, in order.
  bool DialogChar(wchar_t ch) override;

  // The control that Tab (or Shift+Tab when backward) moves the focus to
  // from the window from: the children that can take the focus, in their
  // TabOrder, each followed by its own children; wrapping around. From a
  // window that is none of them, the first (or the last). Null if none.
  WinControl* NextTabStop(HWND from, bool backward) const;

  // The window this control is created as: Describe's class, style and
  // text, and for a child window also WS_CHILD, WS_CLIPSIBLINGS and, as
  // Visible and Enabled say, WS_VISIBLE and WS_DISABLED. Needs no window.
  WindowParams CreationParams() const;
  // The one way a window is made: creates it from CreationParams under
  // parentWindow (with the control ID for a child), makes its messages ours,
  // sets the font, runs HandleCreated and then creates the children's.
  void CreateHandle(HWND parentWindow);
  // The ID a child window is created with, unique among its siblings.
  int ControlId() const { return controlId_; }

  static WinControl* FromHandle(HWND hwnd);

  bool LoadProperty(const LayoutProperty& p, LoadContext& ctx) override;

 protected:
  // ---- Hooks a control overrides, in the order they run ----

  // Before the window is made: which window this control is. The default
  // is a container of our own class.
  virtual WindowParams Describe() const;
  // Whether the window has no parent window (a form): no child bits, no ID.
  virtual bool TopLevel() const { return false; }
  // Once the window exists, is ours and has its font, before the
  // children's windows are made.
  virtual void HandleCreated() {}
  // Every message of this control's window. The default reflects
  // notifications to the child that sent them, routes mouse input to
  // graphic children and paints them; call it for what you leave.
  virtual LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp);
  // A notification that the parent passed back to this control.
  virtual bool HandleReflected(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);
  // During WM_PAINT of our own windows: the background and frame, below
  // the graphic children.
  virtual void PaintBackground(HDC dc, const RECT& client);

  void SetBoundsPx(const RECT& r) override;
  void FontChanged() override;

  // ---- For derived controls to call ----

  // What the window would do without us: DefWindowProc or the control's
  // original procedure.
  LRESULT DefaultHandler(UINT msg, WPARAM wp, LPARAM lp);
  // The windowed child created with that control ID, or null.
  WinControl* ChildById(int id) const;
  // Destroys the window now (the owner does it at the latest).
  void DestroyHandle() { window_.reset(); }
  // The last member of a control whose own members the window's last
  // messages use (items, child components): destroyed first, it takes the
  // window with it, before any of them goes.
  class WindowGoesFirst {
   public:
    explicit WindowGoesFirst(WinControl& control) : control_(control) {}
    WindowGoesFirst(const WindowGoesFirst&) = delete;
    WindowGoesFirst& operator=(const WindowGoesFirst&) = delete;
    ~WindowGoesFirst() { control_.DestroyHandle(); }

   private:
    WinControl& control_;
  };
  // Double-buffered paint of background and graphic children.
  void PaintWindow();
  void CreateChildHandles();
  void TabStops(std::vector<WinControl*>& out) const;

  WNDPROC original_ = nullptr;
  std::vector<Control*> children_;
  UniqueBrush background_;
  GraphicHost graphics_{*this};  // the children without a window
  int controlId_ = 0;

 private:
  // Last, so that the window goes before anything its messages may use.
  UniqueWindow window_;

  static const wchar_t* ContainerClass();
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) noexcept;
  static LRESULT CALLBACK SubclassProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) noexcept;
  static LRESULT Dispatch(WinControl* self, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) noexcept;
};

// The resolution that form is laid out for (Form::Dpi); the layout's own
// (kLayoutDpi) without a form. The one source of a control's resolution
// (Control::Dpi); a function, so that the controls need not know the form.
int DpiOf(const Form* form);

// System colors resolved for drawing.
COLORREF ToColorRef(TColor color);
ShiftState ShiftFromKeys(WPARAM mkFlags);
ShiftState KeyboardShift();

}  // namespace ui
