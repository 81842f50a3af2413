#pragma once
// A top-level window built from a layout resource. A derived form names its
// fields and handlers in its constructor and then calls CreateFromLayout,
// which creates every component, binds the fields, checks that each handler
// the layout names exists, runs Loaded on every component and then OnCreate.
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

#include "ui/Control.h"

// Bindings use the name a member has in the code, which is the name the
// layout uses. In a derived form's class, one field per declaration: declares
// the component field and binds it, so the name is written once in the code.
#define FORM_COMPONENT(Type, name) Type* name = BindField(#name, name)
// In a derived form's constructor, one handler per statement.
#define FORM_HANDLER(name) Handler(#name, &std::remove_pointer_t<decltype(this)>::name)

namespace ui {

enum class BorderStyle { Single, None, Sizeable };

// Modal results.
constexpr int mrNone = 0, mrOk = 1, mrCancel = 2;

// An owner-drawn item to paint: its index, its rectangle and its od* state.
using DrawItemEvent =
    std::function<void(Component& sender, int index, const RECT& rect, unsigned state)>;

using HandlerRef = std::variant<NotifyEvent, MouseEvent, MouseMoveEvent, KeyEvent, DrawItemEvent>;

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

  // Shows the window (running OnShow first when it was hidden) or hides it.
  void Show();
  void Hide();
  // Closes as the close box does: the main form ends the program, a modal
  // form ends its modal showing, any other form hides.
  void Close();
  int ShowModal();
  int ModalResult = mrNone;
  bool IsModal() const { return modal_; }

  // Gives this window the input focus and brings it to the front.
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

  // Registers a component class that layouts can name by kind.
  using Factory = std::function<std::unique_ptr<Component>()>;
  static void RegisterClass(const std::string& kind, Factory factory);
  template <typename T>
  static void RegisterClass(const std::string& kind) {
    RegisterClass(kind, [] { return std::make_unique<T>(); });
  }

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
  // this one (null for none).
  void CreateFromLayout(HWND owner = nullptr);
  // The same from a layout text (tests build small forms this way).
  void CreateFromText(const std::string& layoutText, HWND owner = nullptr);

  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;
  void PaintBackground(HDC dc, const RECT& client) override;

 private:
  friend class LoadContext;
  std::unique_ptr<Component> Build(const LayoutNode& node, WinControl* parent, LoadContext& ctx);
  void Apply(Component& c, const LayoutNode& node, LoadContext& ctx);
  void ShowWindowNow();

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
  int dpi_ = 96;
  RECT designWindow_{0, 0, 0, 0};  // left, top, client width, client height
  bool clientSized_ = false;
  HCURSOR cursor_ = nullptr;
  bool modal_ = false;
  bool destroyed_ = false;
  HWND lastFocus_ = nullptr;
  HDC paintDc_ = nullptr;
};

// Registers the kinds that every layout may name (Panel, Label, Button...).
void RegisterStandardComponents();

// Applies one layout to a form: typed reads of property values, handler
// lookup and references that resolve once every component exists.
class LoadContext {
 public:
  LoadContext(Form& form, std::string source) : form_(form), source_(std::move(source)) {}

  int Int(const LayoutProperty& p) const;
  std::vector<int> Ints(const LayoutProperty& p, size_t count) const;
  bool Bool(const LayoutProperty& p) const;
  TColor Color(const LayoutProperty& p) const;
  std::string Text(const LayoutProperty& p) const;  // a quoted string
  std::string Word(const LayoutProperty& p) const;  // a bare identifier
  FontSpec Font(const LayoutProperty& p, const FontSpec& base) const;

  // Binds the handler that the property names; its kind must fit E.
  template <typename E>
  void Bind(const LayoutProperty& p, E& event) {
    const HandlerRef* h = form_.FindHandler(Word(p));
    if (!h) Fail(p, "unknown handler \"" + p.value + "\"");
    const E* e = std::get_if<E>(h);
    if (!e) Fail(p, "handler \"" + p.value + "\" does not fit the event " + p.name);
    event = *e;
  }
  // Resolves a component name after the whole layout is built.
  template <typename T>
  void Reference(const LayoutProperty& p, std::function<void(T*)> assign) {
    std::string name = Word(p);
    LayoutProperty copy = p;
    later_.push_back([this, name, copy, assign] {
      T* target = dynamic_cast<T*>(form_.FindComponent(name));
      if (!target) Fail(copy, "no suitable component \"" + name + "\"");
      assign(target);
    });
  }
  void ResolveReferences();

  [[noreturn]] void Fail(const LayoutProperty& p, const std::string& what) const;
  const std::string& Source() const { return source_; }

 private:
  Form& form_;
  std::string source_;
  std::vector<std::function<void()>> later_;
};

}  // namespace ui
