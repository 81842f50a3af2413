#pragma once
// A control with its own window: the window wrapper. It makes the window
// (Describe, CreateHandle), maps it to the object, subclasses system
// controls, reflects notifications to the child that sent them and keeps
// the focus and tab order. What it holds and paints without a window is the
// container's (Container.h); the mouse input of those is its GraphicHost's.
#include <string>
#include <vector>

#include "ui/Container.h"
#include "ui/GraphicHost.h"

namespace ui {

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
// WinControlMessages.cpp for the whole way of a message).
class WinControl : public Container {
 public:
  HWND Handle() const { return window_.get(); }

  int TabOrder = 0;

  KeyEvent OnKeyDown;
  NotifyEvent OnExit;

  void Invalidate() override;
  void Repaint() override;
  void SetVisible(bool visible) override;
  void SetEnabled(bool enabled) override;

  bool Focused() const;
  virtual bool CanFocus() const;
  void SetFocus();
  // The focus as Tab, an arrow or an access key moves it: a field that
  // keeps a selection (an edit) is selected whole, so typing replaces it.
  void FocusFromKeyboard();
  // The part of the client area that a menu opened from the keyboard points
  // at while this control has the focus: all of it, unless a control knows
  // better.
  virtual RECT KeyboardMenuSpot() const;
  // A menu of the window's own that only the keyboard opens (Shift+F10, the
  // menu key) where a right-click has other work or none; not owned.
  void SetKeyboardMenu(PopupMenu* menu) { keyboardMenu_ = menu; }

  // The client area (aligned children share all of it by default).
  RECT AlignRect() const override;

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
  // Enter and Escape as the controls of a dialog take them: a control names
  // the ones it acts on at their press (VK_RETURN, VK_ESCAPE), and the
  // character that press makes, at which the system's edit and button would
  // beep, never reaches its window. True for a key this control takes.
  virtual bool TakesDialogKey(WPARAM) const { return false; }
  // The press of a key that TakesDialogKey names: true when it is done with
  // here; false passes it on to HandleMessage (for the key handler).
  virtual bool DialogKeyDown(WPARAM) { return false; }
  // The character of the key being pressed does not reach the window (a
  // key handler that took a key calls it).
  void DropCharacter() { dropCharacter_ = true; }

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
  // Double-buffered paint of background (PaintBackground) and the
  // children without a window.
  void PaintWindow();
  void CreateChildHandles();
  void TabStops(std::vector<WinControl*>& out) const;

  WNDPROC original_ = nullptr;
  GraphicHost graphics_{*this};  // mouse input of the children without a window
  int controlId_ = 0;
  PopupMenu* keyboardMenu_ = nullptr;

 private:
  // At a key's press, whether its character is to be dropped (set before
  // acting on the key: the action may throw, or open a modal window whose
  // loop delivers the character meanwhile).
  bool dropCharacter_ = false;

  // Last, so that the window goes before anything its messages may use.
  UniqueWindow window_;

  static const wchar_t* ContainerClass();
  // The window map (WinControlMessages.cpp).
  static void Attach(HWND hwnd, WinControl* object);
  static void Detach(HWND hwnd);
  // The dialog keys of TakesDialogKey: true when the message was one (or
  // its character) and is done with.
  bool FilterDialogKey(UINT msg, WPARAM wp);
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) noexcept;
  static LRESULT CALLBACK SubclassProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) noexcept;
  static LRESULT Dispatch(WinControl* self, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) noexcept;
};

}  // namespace ui
