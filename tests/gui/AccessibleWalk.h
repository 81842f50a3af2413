#pragma once
// Reads our windows as a screen reader does, through Active Accessibility:
// the client object of a window (AccessibleObjectFromWindow) and its
// children (AccessibleChildren), asking each for role, name, value and
// shortcut.
#include <oleacc.h>

#include <ostream>
#include <string>
#include <vector>

namespace gui {

// A child ID as the accessible objects take it.
VARIANT Id(long id);

// One child as a screen reader says it.
struct AccRow {
  long role;
  std::string name, value, shortcut;  // UTF-8
  bool operator==(const AccRow& o) const {
    return role == o.role && name == o.name && value == o.value && shortcut == o.shortcut;
  }
};
std::ostream& operator<<(std::ostream& os, const AccRow& row);

// An owned reference to a COM object.
class AccRef {
 public:
  AccRef() = default;
  explicit AccRef(IAccessible* p) : p_(p) {}
  AccRef(AccRef&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
  AccRef& operator=(AccRef&& o) noexcept;
  AccRef(const AccRef&) = delete;
  AccRef& operator=(const AccRef&) = delete;
  ~AccRef();
  IAccessible* operator->() const { return p_; }
  IAccessible* get() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }

 private:
  IAccessible* p_ = nullptr;
};

// One child of a client object: an object of its own (id 0) or a simple
// element of its parent (id >= 1).
struct AccChild {
  AccRef object;  // the one to ask
  long id;
};

AccRef ClientObject(HWND hwnd);
// The window's own object: its frame and title bar.
AccRef WindowObject(HWND hwnd);
std::vector<AccChild> ChildrenOf(const AccRef& parent);
AccRow RowOf(const AccChild& child);
std::vector<AccRow> Walk(HWND hwnd);
std::string NameOf(const AccChild& child);
// A text of the object itself (CHILDID_SELF): its name, its description...
std::string SelfText(const AccRef& object,
                     HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*));
std::string DefaultActionOf(const AccChild& child);
long StateOf(const AccChild& child);
RECT LocationOf(const AccChild& child);
// The child of parent found at a screen point, as a row (role and name).
AccRow HitAt(const AccRef& parent, POINT screen);
// Runs the default action and handles the messages it posts.
HRESULT DoDefault(const AccChild& child);

// What a screen reader hears of this process while one lives: the object
// events (show, hide, focus, selection, name and value changes).
class HeardEvents {
 public:
  HeardEvents();
  ~HeardEvents();
  HeardEvents(const HeardEvents&) = delete;
  HeardEvents& operator=(const HeardEvents&) = delete;
  // Whether that event came (after handling what waits).
  bool Heard(DWORD event, HWND hwnd, LONG object, LONG child) const;
  void Clear();

 private:
  HWINEVENTHOOK hook_;
};

}  // namespace gui
