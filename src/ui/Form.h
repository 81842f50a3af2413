#pragma once
// A top-level window built from a layout resource. A derived form names its
// fields and handlers in its constructor and then calls CreateFromLayout,
// which has LayoutBuilder create every component, bind the fields, check
// that each handler the layout names exists and run Loaded on every
// component, and then runs OnCreate.
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "ui/LayoutBuilder.h"
#include "ui/LoadContext.h"
#include "ui/WinControl.h"

// Bindings use the name a member has in the code, which is the name the
// layout uses. In a derived form's class, one field per declaration: declares
// the component field and binds it, so the name is written once in the code.
#define FORM_COMPONENT(Type, name) Type* name = BindField(#name, name)
// In a derived form's constructor, one handler per statement.
#define FORM_HANDLER(name) Handler(#name, &std::remove_pointer_t<decltype(this)>::name)

namespace ui {

enum class BorderStyle { Single, None, Sizeable, Dialog };

// What ShowModal gives back: ModalResult, how the window was closed.
constexpr int mrNone = 0, mrOk = 1, mrCancel = 2;

class Form : public WinControl {
 public:
  ~Form() override;

  NotifyEvent OnCreate, OnShow, OnDestroy, OnPaint;
  MouseEvent OnMouseDown;
  MouseMoveEvent OnMouseMove;

  std::string Caption() const;
  void SetCaption(const std::string& utf8);

  // Screen position and outer size in pixels.
  void SetWindowBounds(int left, int top, int width, int height);
  RECT WindowRect() const;

  // Shows a hidden window (running OnShow first) and activates it; a window
  // that shows already is left as it is. Hide hides it.
  void Show();
  void Hide();
  // Closes as the close box does: the main form ends the program, a modal
  // form ends its modal showing, any other form hides.
  void Close();
  int ShowModal();
  int ModalResult = mrNone;
  bool IsModal() const { return modal_; }

  // Brings this window to the front with the input focus where the user
  // left it: on the control of it that has the focus, or had it last.
  void FocusForm();
  void SetCursor(HCURSOR cursor);
  HCURSOR Cursor() const { return cursor_; }

  // The drawing context during OnPaint; null at any other time.
  HDC PaintCanvas() const { return paintDc_; }

  // Pixels per inch this form is laid out for: the screen's when it was
  // made, then that of each WM_DPICHANGED.
  int Dpi() const { return dpi_; }
  // Lays the form out again at dpi (positions, sizes, fonts, pens) and puts
  // the window at bounds (screen pixels, the outer rectangle).
  void ChangeDpi(int dpi, const RECT& bounds);

  // The component of this form with that name, or null.
  Component* FindComponent(const std::string& name) const;

  // Runs OnDestroy (an error there ends only that handler) and destroys the
  // window. The application calls it at program end.
  void Destroy();

  // A key pressed anywhere in the form, before the focused control sees
  // it: true when the form took it as one of its shortcut keys.
  virtual bool ShortcutKey(WPARAM, ShiftState) { return false; }

  // A control of this form got the focus: the focused push button shows the
  // default look, or, when the focus is on anything else, the default
  // button (if the form has one); no other button does.
  void FocusArrived(WinControl& control);

  // Finds a handler by name for the loader; null if there is none.
  const HandlerRef* FindHandler(const std::string& name) const;

  bool LoadProperty(const LayoutProperty& p, LoadContext& ctx) override;

 protected:
  explicit Form(std::string layoutResource);

  // A field of the derived form that receives the component of that name.
  template <typename T>
  void Field(const char* name, T*& member) {
    fields_[name] = [&member](Component* c) { return (member = dynamic_cast<T*>(c)) != nullptr; };
  }
  // Field for FORM_COMPONENT: binds and gives the field's start value, null.
  template <typename T>
  T* BindField(const char* name, T*& member) {
    Field(name, member);
    return nullptr;
  }
  // A handler of the derived form; the event it serves follows from its
  // parameters after the sender.
  template <typename T, typename... Args>
  void Handler(const char* name, void (T::*fn)(Component&, Args...)) {
    using Event = std::function<void(Component&, Args...)>;
    static_assert(IsHandlerKind<Event>(static_cast<HandlerRef*>(nullptr)),
                  "no event of the layout takes a handler with these parameters");
    T* self = static_cast<T*>(this);
    handlers_[name] = Event([self, fn](Component& sender, Args... args) {
      (self->*fn)(sender, std::forward<Args>(args)...);
    });
  }

  // Builds the form from its layout resource; owner is the window that owns
  // this one (null for none). Every kind the layout names must be registered
  // by then (LayoutBuilder::Register).
  void CreateFromLayout(HWND owner = nullptr);
  // The same from a layout text (tests build small forms this way).
  void CreateFromText(const std::string& layoutText, HWND owner = nullptr);

  // The client area, named by the caption.
  AccessibleDescription AccessibleSelf(bool withTexts) const override;

  WindowParams Describe() const override;
  bool TopLevel() const override { return true; }
  void HandleCreated() override;
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;
  void PaintBackground(HDC dc, const RECT& client) override;

 private:
  // A client-sized form whose frame took more or less than computed: resized
  // so that its client area is the layout's again.
  void FitClientArea();
  friend class LayoutBuilder;
  friend class ModalScope;
  void ShowWindowNow();
  void SystemLookChanged(UINT msg, WPARAM wp, LPARAM lp);

  template <typename E, typename... Kinds>
  static constexpr bool IsHandlerKind(std::variant<Kinds...>*) {
    return (std::is_same_v<E, Kinds> || ...);
  }

  std::string layoutResource_;
  std::vector<std::unique_ptr<Component>> components_;
  std::map<std::string, HandlerRef> handlers_;
  std::map<std::string, std::function<bool(Component*)>> fields_;
  std::wstring caption_;
  BorderStyle border_ = BorderStyle::Sizeable;
  bool minimizeBox_ = true, maximizeBox_ = true;
  bool stayOnTop_ = false;
  bool maximized_ = false;
  int dpi_ = kLayoutDpi;           // the screen's once the layout is built
  RECT designWindow_{0, 0, 0, 0};  // left, top, client width, client height
  bool clientSized_ = false;
  HCURSOR cursor_ = nullptr;
  bool modal_ = false;
  bool destroyed_ = false;
  HWND lastFocus_ = nullptr;
  HDC paintDc_ = nullptr;
  // The child windows' last messages still find their components.
  WindowGoesFirst windowGoesFirst_{*this};
};

}  // namespace ui
