#pragma once
// The base of every component a layout creates, and of the controls that
// show on screen. Windowed controls own an HWND (WinControl.h); graphic
// controls (labels, shapes, images) and windowless containers have none and
// are painted and fed mouse input by the window they lie in.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Accessibility.h"
#include "core/Alignment.h"
#include "core/Colors.h"
#include "core/Layout.h"
#include "ui/Events.h"
#include "ui/Handles.h"
#include "ui/Win.h"

namespace ui {

class Container;
class Form;
class LoadContext;
class PopupMenu;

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
  Container* Parent() const { return parent_; }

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

  // What this control's class tells a screen reader of it, before the
  // window's Accessible: with withTexts false only the role counts (cheap:
  // events ask it of every control). Role None, the default: not shown, its
  // children take its place.
  virtual AccessibleDescription AccessibleSelf(bool withTexts) const;
  // What the window adds, or says in place of the class.
  Accessibility Accessible;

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
  friend class Container;
  virtual void SetBoundsPx(const RECT& r) { rect_ = r; }
  virtual void FontChanged() {}
  // Marks where the control lies in the window it is drawn in for repainting.
  void InvalidateWhereDrawn() const;

  Container* parent_ = nullptr;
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

// The control's own window: null for a control without one, or before it
// is made.
HWND OwnWindowOf(const Control& c);

// The resolution that form is laid out for (Form::Dpi); the layout's own
// (kLayoutDpi) without a form. The one source of a control's resolution
// (Control::Dpi); a function, so that the controls need not know the form.
int DpiOf(const Form* form);

// System colors resolved for drawing.
COLORREF ToColorRef(TColor color);
ShiftState ShiftFromKeys(WPARAM mkFlags);
ShiftState KeyboardShift();

}  // namespace ui
