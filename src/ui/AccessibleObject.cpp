#include "ui/AccessibleObject.h"

#include <algorithm>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "core/ReadingOrder.h"
#include "ui/AccessibleElements.h"
#include "ui/Form.h"
#include "ui/OleAccess.h"
#include "ui/WinControl.h"

namespace ui {

namespace {

// An empty text is answered with S_FALSE and a null string, which tells the caller there is none.
// Otherwise the caller owns the string and frees it. Ole() is used unchecked because our objects
// are made only after AnswerGetObject has found it.
HRESULT ReturnText(const std::string& utf8, BSTR* out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (utf8.empty()) return S_FALSE;
  const std::wstring text = Widen(utf8);
  *out = Ole()->SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  return *out ? S_OK : E_OUTOFMEMORY;
}

bool TowardOf(LONG direction, Toward& toward) {
  switch (direction) {
    case NAVDIR_UP:
      toward = Toward::Up;
      return true;
    case NAVDIR_DOWN:
      toward = Toward::Down;
      return true;
    case NAVDIR_LEFT:
      toward = Toward::Left;
      return true;
    case NAVDIR_RIGHT:
      toward = Toward::Right;
      return true;
    default:
      return false;
  }
}

// Overwrites the variant without clearing it, so v must not own a string or an object at this
// point.
void SetChild(VARIANT* v, LONG child) {
  v->vt = VT_I4;
  v->lVal = child;
}

// The accessible object of a child window's client area.
HRESULT WindowObject(HWND own, IDispatch** object) {
  return Ole()->AccessibleObjectFromWindow(own, static_cast<DWORD>(OBJID_CLIENT),
                                           __uuidof(IDispatch), reinterpret_cast<void**>(object));
}

// The same, as the answer in v.
HRESULT SetWindowObject(VARIANT* v, HWND own) {
  IDispatch* object = nullptr;
  const HRESULT hr = WindowObject(own, &object);
  // v is left as it was, so callers set it to VT_EMPTY first. On success the reference obtained
  // here passes to whoever receives v.
  if (FAILED(hr)) return hr;
  v->vt = VT_DISPATCH;
  v->pdispVal = object;
  return S_OK;
}

// What every object of ours shares: the reference count, an IDispatch
// with no type library (screen readers call through the table), and the
// window it belongs to (IOleWindow, which WindowFromAccessibleObject asks
// first). Interfaces it does not know are the wrapped system object's. The
// last Release deletes the object.
class AccessibleBase : public IAccessible, public IOleWindow {
 public:
  AccessibleBase(HWND hwnd, IAccessible* standard) : hwnd_(hwnd), standard_(standard) {}
  AccessibleBase(const AccessibleBase&) = delete;
  AccessibleBase& operator=(const AccessibleBase&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (riid == __uuidof(IUnknown) || riid == __uuidof(IDispatch) ||
        riid == __uuidof(IAccessible)) {
      *out = static_cast<IAccessible*>(this);
    } else if (riid == __uuidof(IOleWindow)) {
      *out = static_cast<IOleWindow*>(this);
    } else if (void* own = OwnInterface(riid)) {
      *out = own;
    } else if (riid == __uuidof(IMarshal) || riid == __uuidof(IStdMarshalInfo) ||
               riid == __uuidof(IExternalConnection)) {
      // COM's questions on how to reach this object across processes are
      // about this one, never the wrapped one.
      return E_NOINTERFACE;
    } else {
      return standard_->QueryInterface(riid, out);
    }
    AddRef();
    return S_OK;
  }
  // COM lets any thread count references, so the count is interlocked.
  ULONG STDMETHODCALLTYPE AddRef() override {
    return static_cast<ULONG>(InterlockedIncrement(&refs_));
  }
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG left = InterlockedDecrement(&refs_);
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
  }

  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                   UINT*) override {
    return E_NOTIMPL;
  }

  // IOleWindow
  HRESULT STDMETHODCALLTYPE GetWindow(HWND* hwnd) override {
    if (!hwnd) return E_POINTER;
    *hwnd = hwnd_;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

 protected:
  virtual ~AccessibleBase() { standard_->Release(); }
  // Another interface of the object itself, or null.
  virtual void* OwnInterface(REFIID) { return nullptr; }

  HWND hwnd_;
  IAccessible* standard_;

 private:
  LONG refs_ = 1;
};

// One window's object. It holds the window's handle, not the control: a
// screen reader may keep it after the window is gone, and then every
// question fails.
class WindowAccessible final : public AccessibleBase, public IEnumVARIANT {
 public:
  WindowAccessible(HWND hwnd, IAccessible* standard, ULONG next = 0)
      : AccessibleBase(hwnd, standard), next_(next) {}

  // The same for both bases.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
    return AccessibleBase::QueryInterface(riid, out);
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return AccessibleBase::AddRef(); }
  ULONG STDMETHODCALLTYPE Release() override { return AccessibleBase::Release(); }

  // IEnumVARIANT: the children as AccessibleChildren lists them, a window's
  // own object for a windowed one, else its number.
  HRESULT STDMETHODCALLTYPE Next(ULONG count, VARIANT* out, ULONG* fetched) override {
    return Guard([&](WinControl& window) {
      if (fetched) *fetched = 0;
      if (!out || (count != 1 && !fetched)) return E_POINTER;
      const std::vector<AccessibleElement> children = AccessibleChildrenOf(window);
      ULONG got = 0;
      for (; got < count && next_ < children.size(); ++got, ++next_) {
        VARIANT& v = out[got];
        v.vt = VT_EMPTY;
        if (HWND own = AccessibleWindow(children[next_])) {
          if (SUCCEEDED(SetWindowObject(&v, own))) continue;
        }
        SetChild(&v, static_cast<LONG>(next_ + 1));
      }
      if (fetched) *fetched = got;
      return got == count ? S_OK : S_FALSE;
    });
  }
  HRESULT STDMETHODCALLTYPE Skip(ULONG count) override {
    return Guard([&](WinControl& window) {
      const size_t total = AccessibleChildrenOf(window).size();
      const size_t want = size_t{next_} + count;
      next_ = static_cast<ULONG>(std::min(total, want));
      return want <= total ? S_OK : S_FALSE;
    });
  }
  HRESULT STDMETHODCALLTYPE Reset() override {
    next_ = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Clone(IEnumVARIANT** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    standard_->AddRef();
    auto* copy = new (std::nothrow) WindowAccessible(hwnd_, standard_, next_);
    if (!copy) {
      standard_->Release();
      return E_OUTOFMEMORY;
    }
    *out = static_cast<IEnumVARIANT*>(copy);
    return S_OK;
  }

  // IAccessible
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    return standard_->get_accParent(parent);
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
    return Guard([&](WinControl& window) {
      if (!count) return E_POINTER;
      *count = static_cast<LONG>(AccessibleChildrenOf(window).size());
      return S_OK;
    });
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT id, IDispatch** child) override {
    return Guard([&](WinControl& window) {
      if (!child) return E_POINTER;
      *child = nullptr;
      AccessibleElement e;
      if (!Child(window, id, e)) return E_INVALIDARG;
      if (HWND own = AccessibleWindow(e)) return WindowObject(own, child);
      return S_FALSE;  // a simple element: asked through this object
    });
  }
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT id, BSTR* name) override {
    return Text(id, name, &AccessibleDescription::name, &IAccessible::get_accName);
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT id, BSTR* value) override {
    return Text(id, value, &AccessibleDescription::value, &IAccessible::get_accValue);
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT id, BSTR* text) override {
    return Text(id, text, &AccessibleDescription::description, &IAccessible::get_accDescription);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT id, BSTR* text) override {
    return Text(id, text, &AccessibleDescription::shortcut, &IAccessible::get_accKeyboardShortcut);
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT id, BSTR* text) override {
    return Text(id, text, &AccessibleDescription::actionName, &IAccessible::get_accDefaultAction);
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT id, VARIANT* role) override {
    return Guard([&](WinControl& window) {
      if (!role) return E_POINTER;
      AccessibleElement e;
      if (!Child(window, id, e)) return E_INVALIDARG;
      const AccRole r = DescriptionOf(e).role;
      if (IsSelf(id) && r == AccRole::None) return standard_->get_accRole(id, role);
      SetChild(role, static_cast<LONG>(r));
      return S_OK;
    });
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT id, VARIANT* state) override {
    return Guard([&](WinControl& window) {
      if (!state) return E_POINTER;
      AccessibleElement e;
      if (!Child(window, id, e)) return E_INVALIDARG;
      const long ours = AccessibleState(e);
      if (IsSelf(id)) {
        // The system looks at the window's own style only: a list on a
        // page behind the other is hidden with its page.
        const HRESULT hr = standard_->get_accState(id, state);
        if (SUCCEEDED(hr) && state->vt == VT_I4) state->lVal |= ours & STATE_SYSTEM_INVISIBLE;
        return hr;
      }
      SetChild(state, ours);
      return S_OK;
    });
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT, BSTR* help) override {
    if (!help) return E_POINTER;
    *help = nullptr;
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT, LONG* topic) override {
    if (file) *file = nullptr;
    if (topic) *topic = 0;
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
    return Guard([&](WinControl& window) {
      if (!focus) return E_POINTER;
      focus->vt = VT_EMPTY;
      HWND focused = GetFocus();
      if (!focused) return S_FALSE;
      const std::vector<AccessibleElement> children = AccessibleChildrenOf(window);
      if (focused == hwnd_) {
        // In a list, the item with the focus rectangle.
        for (size_t i = 0; i < children.size(); ++i) {
          if (AccessibleState(children[i]) & STATE_SYSTEM_FOCUSED) {
            SetChild(focus, static_cast<LONG>(i + 1));
            return S_OK;
          }
        }
        SetChild(focus, CHILDID_SELF);
        return S_OK;
      }
      for (const AccessibleElement& e : children) {
        HWND own = AccessibleWindow(e);
        if (own && (own == focused || IsChild(own, focused))) return SetWindowObject(focus, own);
      }
      return S_FALSE;
    });
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
    if (!selection) return E_POINTER;
    selection->vt = VT_EMPTY;
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT id) override {
    if (IsSelf(id)) return standard_->accSelect(flags, id);
    return DISP_E_MEMBERNOTFOUND;
  }
  HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                        VARIANT id) override {
    return Guard([&](WinControl& window) {
      // A form's client area is the system's to tell; a control is all of
      // its window, frame included, wherever it is asked from.
      if (IsSelf(id) && dynamic_cast<Form*>(&window))
        return standard_->accLocation(left, top, width, height, id);
      if (!left || !top || !width || !height) return E_POINTER;
      AccessibleElement e;
      if (!Child(window, id, e)) return E_INVALIDARG;
      const RECT r = AccessibleRect(e);
      *left = r.left;
      *top = r.top;
      *width = r.right - r.left;
      *height = r.bottom - r.top;
      return S_OK;
    });
  }
  HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
    return Guard([&](WinControl& window) {
      if (!end) return E_POINTER;
      end->vt = VT_EMPTY;
      const std::vector<AccessibleElement> children = AccessibleChildrenOf(window);
      const LONG count = static_cast<LONG>(children.size());
      LONG to = 0;
      if (IsSelf(start)) {
        // Among the window's siblings the system knows the way.
        if (direction != NAVDIR_FIRSTCHILD && direction != NAVDIR_LASTCHILD)
          return standard_->accNavigate(direction, start, end);
        to = direction == NAVDIR_FIRSTCHILD ? 1 : count;
      } else if (start.vt != VT_I4 || start.lVal < 1 || start.lVal > count) {
        return E_INVALIDARG;
      } else if (direction == NAVDIR_NEXT || direction == NAVDIR_PREVIOUS) {
        to = start.lVal + (direction == NAVDIR_NEXT ? 1 : -1);
      } else if (direction == NAVDIR_FIRSTCHILD || direction == NAVDIR_LASTCHILD) {
        return S_FALSE;  // an element of ours has no children
      } else {
        Toward toward;
        if (!TowardOf(direction, toward)) return E_INVALIDARG;
        std::vector<Box> boxes;
        std::vector<bool> shown;
        for (const AccessibleElement& e : children) {
          const RECT r = AccessibleRect(e);
          boxes.push_back({r.left, r.top, r.right, r.bottom});
          shown.push_back((AccessibleState(e) & STATE_SYSTEM_INVISIBLE) == 0);
        }
        const size_t found = Neighbour(boxes, shown, static_cast<size_t>(start.lVal - 1), toward);
        to = found < children.size() ? static_cast<LONG>(found + 1) : 0;
      }
      if (to < 1 || to > count) return S_FALSE;
      if (HWND own = AccessibleWindow(children[static_cast<size_t>(to - 1)]))
        return SetWindowObject(end, own);
      SetChild(end, to);
      return S_OK;
    });
  }
  HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* hit) override {
    return Guard([&](WinControl& window) {
      if (!hit) return E_POINTER;
      hit->vt = VT_EMPTY;
      RECT client;
      GetClientRect(hwnd_, &client);
      MapWindowPoints(hwnd_, nullptr, reinterpret_cast<POINT*>(&client), 2);
      const POINT pt{x, y};
      if (!PtInRect(&client, pt)) return standard_->accHitTest(x, y, hit);
      // The topmost shown element there: the innermost and latest drawn.
      const std::vector<AccessibleElement> children = AccessibleChildrenOf(window);
      int found = -1;
      for (size_t i = 0; i < children.size(); ++i) {
        const RECT r = AccessibleRect(children[i]);
        if (!PtInRect(&r, pt) || (AccessibleState(children[i]) & STATE_SYSTEM_INVISIBLE)) continue;
        if (found < 0 || children[i].depth > children[static_cast<size_t>(found)].depth)
          found = static_cast<int>(i);
      }
      if (found < 0) {
        SetChild(hit, CHILDID_SELF);
        return S_OK;
      }
      if (HWND own = AccessibleWindow(children[static_cast<size_t>(found)]))
        return SetWindowObject(hit, own);
      SetChild(hit, found + 1);
      return S_OK;
    });
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT id) override {
    return Guard([&](WinControl& window) {
      AccessibleElement e;
      if (!Child(window, id, e)) return E_INVALIDARG;
      if (DescriptionOf(e).actionName.empty()) {
        if (IsSelf(id)) return standard_->accDoDefaultAction(id);
        return DISP_E_MEMBERNOTFOUND;
      }
      const WPARAM child = IsSelf(id) ? 0 : static_cast<WPARAM>(id.lVal);
      return PostMessageW(hwnd_, kAccessibleActionMessage, child, 0) ? S_OK : E_FAIL;
    });
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

 private:
  void* OwnInterface(REFIID riid) override {
    return riid == __uuidof(IEnumVARIANT) ? static_cast<IEnumVARIANT*>(this) : nullptr;
  }

  static bool IsSelf(const VARIANT& id) { return id.vt == VT_I4 && id.lVal == CHILDID_SELF; }

  // The element that id names: the window's own control, or a child.
  static bool Child(WinControl& window, const VARIANT& id, AccessibleElement& out) {
    // Only plain numbers name a child here; an object or an empty variant is refused.
    if (id.vt != VT_I4) return false;
    if (id.lVal == CHILDID_SELF) {
      out = {&window, -1, 0};
      return true;
    }
    const std::vector<AccessibleElement> children = AccessibleChildrenOf(window);
    // Numbers run from 1 to the size: with three children, 3 is the element at index 2, and 4 or a
    // negative number is refused.
    if (id.lVal < 1 || static_cast<size_t>(id.lVal) > children.size()) return false;
    out = children[static_cast<size_t>(id.lVal - 1)];
    return true;
  }

  // Runs body with the live window, on the window's own thread (the
  // controls know no locks); no exception leaves a COM call.
  template <typename Body>
  HRESULT Guard(Body body) noexcept {
    try {
      // Must come before the lookup of the control, which belongs to the window's thread. For a
      // destroyed window the system gives thread 0, so the call ends here as well.
      if (GetWindowThreadProcessId(hwnd_, nullptr) != GetCurrentThreadId())
        return RPC_E_WRONG_THREAD;
      WinControl* window = WinControl::FromHandle(hwnd_);
      // The handle exists but no control of ours is behind it.
      if (!window) return RPC_E_DISCONNECTED;
      return body(*window);
    } catch (const std::bad_alloc&) {
      return E_OUTOFMEMORY;
    } catch (...) {
      return E_FAIL;
    }
  }

  // A text of ours, or for the window itself the standard one when we have none.
  HRESULT Text(VARIANT id, BSTR* out, std::string AccessibleDescription::*field,
               HRESULT (STDMETHODCALLTYPE IAccessible::*standard)(VARIANT, BSTR*)) {
    return Guard([&](WinControl& window) {
      if (!out) return E_POINTER;
      *out = nullptr;
      AccessibleElement e;
      if (!Child(window, id, e)) return E_INVALIDARG;
      const std::string text = DescriptionOf(e).*field;
      if (text.empty() && IsSelf(id)) return (standard_->*standard)(id, out);
      return ReturnText(text, out);
    });
  }

  ULONG next_;  // the enumeration's place
};

// A form's window (title bar and frame) as the system tells it, with the
// name the form gives itself where its caption is none (a window without a
// title bar, a caption never shown), else its caption: that is what a
// screen reader says when the window comes to the front.
class NamedWindow final : public AccessibleBase {
 public:
  NamedWindow(HWND hwnd, std::string name, IAccessible* standard)
      : AccessibleBase(hwnd, standard), name_(std::move(name)) {}

  HRESULT STDMETHODCALLTYPE get_accName(VARIANT id, BSTR* name) override {
    if (id.vt == VT_I4 && id.lVal == CHILDID_SELF) {
      // Widening the name allocates memory, and an exception must not leave a COM call. Guard is
      // not needed, as no control is touched.
      try {
        return ReturnText(name_, name);
      } catch (...) {
        return E_OUTOFMEMORY;
      }
    }
    // Other numbers are the standard object's own, for parts of the window such as the title bar.
    return standard_->get_accName(id, name);
  }
  // Everything else is the system's.
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** p) override {
    return standard_->get_accParent(p);
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* n) override {
    return standard_->get_accChildCount(n);
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT id, IDispatch** p) override {
    return standard_->get_accChild(id, p);
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT id, BSTR* p) override {
    return standard_->get_accValue(id, p);
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT id, BSTR* p) override {
    return standard_->get_accDescription(id, p);
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT id, VARIANT* p) override {
    return standard_->get_accRole(id, p);
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT id, VARIANT* p) override {
    return standard_->get_accState(id, p);
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT id, BSTR* p) override {
    return standard_->get_accHelp(id, p);
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT id, LONG* topic) override {
    return standard_->get_accHelpTopic(file, id, topic);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT id, BSTR* p) override {
    return standard_->get_accKeyboardShortcut(id, p);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* p) override { return standard_->get_accFocus(p); }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* p) override {
    return standard_->get_accSelection(p);
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT id, BSTR* p) override {
    return standard_->get_accDefaultAction(id, p);
  }
  HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT id) override {
    return standard_->accSelect(flags, id);
  }
  HRESULT STDMETHODCALLTYPE accLocation(LONG* x, LONG* y, LONG* w, LONG* h, VARIANT id) override {
    return standard_->accLocation(x, y, w, h, id);
  }
  HRESULT STDMETHODCALLTYPE accNavigate(LONG dir, VARIANT start, VARIANT* end) override {
    return standard_->accNavigate(dir, start, end);
  }
  HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* p) override {
    return standard_->accHitTest(x, y, p);
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT id) override {
    return standard_->accDoDefaultAction(id);
  }
  // Setting a name or a value is refused here and not passed on to the standard object.
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

 private:
  std::string name_;
};

// The result for an object of ours made around the system's standard one.
template <typename Object, typename... Args>
LRESULT Answer(const OleAccess& ole, HWND hwnd, LONG id, WPARAM wp, Args&&... args) {
  IAccessible* standard = nullptr;
  if (FAILED(ole.CreateStdAccessibleObject(hwnd, id, __uuidof(IAccessible),
                                           reinterpret_cast<void**>(&standard))) ||
      !standard)
    return 0;
  auto* object = new (std::nothrow) Object(std::forward<Args>(args)..., standard);
  if (!object) {
    standard->Release();
    return 0;
  }
  const LRESULT result =
      ole.LresultFromObject(__uuidof(IAccessible), wp, static_cast<IAccessible*>(object));
  object->Release();
  return result < 0 ? 0 : result;
}

}  // namespace

LRESULT AnswerGetObject(WinControl& window, WPARAM wp, LPARAM lp) {
  const LONG id = static_cast<LONG>(static_cast<DWORD>(lp));
  if (!window.Handle() || (id != OBJID_CLIENT && id != OBJID_WINDOW)) return 0;
  std::string windowName;
  if (id == OBJID_WINDOW) {
    // Only a form's window, by the name it gives itself or else its
    // caption (Wine's standard window object has no name at all).
    auto* form = dynamic_cast<Form*>(&window);
    if (!form) return 0;
    windowName = window.Accessible.name.empty() ? form->Caption() : window.Accessible.name;
    if (windowName.empty()) return 0;
  }
  const OleAccess* ole = Ole();
  if (!ole) return 0;
  if (id == OBJID_WINDOW)
    return Answer<NamedWindow>(*ole, window.Handle(), id, wp, window.Handle(), windowName);
  return Answer<WindowAccessible>(*ole, window.Handle(), id, wp, window.Handle());
}

void RunAccessibleAction(WinControl& window, WPARAM child) {
  if (child == 0) {
    // The window's own control, built as Child builds it for CHILDID_SELF.
    DoDefaultAction({&window, -1, 0});
    return;
  }
  // The list is made anew when the message arrives, so the number is matched against the controls
  // as they are now, not as they were when it was posted.
  const std::vector<AccessibleElement> children = AccessibleChildrenOf(window);
  // A number past the end is ignored: with three children left, 4 does nothing. Zero was handled
  // above, so child - 1 cannot wrap around.
  if (child <= children.size()) DoDefaultAction(children[child - 1]);
}

}  // namespace ui
