/*
 * Lists what a window offers to a screen reader and answers for each element: its texts, state,
 * rectangle and default action. An element is a control or, when item is 0 or more, one item of a
 * control that implements AccessibleItems. AccessibleChildrenOf collects the elements and puts
 * controls in reading order. NotifyAccessible looks a control up in that same list, because its
 * position there is the child number sent with the event.
 */
#include "ui/AccessibleElements.h"

#include <set>

#include "core/ReadingOrder.h"
#include "ui/AccessibleItems.h"
#include "ui/WinControl.h"

namespace ui {

namespace {

bool HasOwnWindow(const Control& c) { return OwnWindowOf(c) != nullptr; }

AccRole RoleOf(const Control& c) {
  if (c.Accessible.role != AccRole::Default) return c.Accessible.role;
  return c.AccessibleSelf(false).role;
}

// The items a screen reader reads in place of the controls inside c, if any.
const AccessibleItems* ItemsOf(const Control& c) {
  return dynamic_cast<const AccessibleItems*>(&c);
}
AccessibleItems* ItemsOf(Control& c) { return dynamic_cast<AccessibleItems*>(&c); }

// c's rectangle in window's client area, from the layout alone.
RECT RectIn(const Control& c, const WinControl& window) {
  // BoundsRect is relative to the parent, so each container on the way up adds its offset, and
  // window itself adds none: a control at 5 in a panel at 20 lies at 25.
  RECT r = c.BoundsRect();
  for (const Container* p = c.Parent(); p && p != &window; p = p->Parent())
    OffsetRect(&r, p->Left(), p->Top());
  return r;
}

// r must be in window's client area, as the joined rectangles are. UnionRect passes over an empty
// rectangle, so a joined control without size does not stretch the result.
RECT WithJoins(const Control& c, RECT r, const WinControl& window) {
  for (const Control* joined : c.Accessible.joins) {
    const RECT j = RectIn(*joined, window);
    UnionRect(&r, &r, &j);
  }
  return r;
}

// Runs over the whole tree before Collect does, since a control may be joined by one that comes
// later or sits in another container.
void CollectJoined(const Container& container, std::set<const Control*>& joined) {
  for (const Control* c : container.Controls()) {
    joined.insert(c->Accessible.joins.begin(), c->Accessible.joins.end());
    if (auto* inner = dynamic_cast<const Container*>(c)) CollectJoined(*inner, joined);
  }
}

// depth is a running count of the controls visited, not a nesting level; it rises for those left
// out too. A container that is left out still has its children collected.
void Collect(const Container& container, const std::set<const Control*>& joined,
             std::vector<AccessibleElement>& out, int& depth) {
  for (Control* c : container.Controls()) {
    const int at = ++depth;
    if (!joined.count(c) && RoleOf(*c) != AccRole::None) out.push_back({c, -1, at});
    // Panels, and the pages of a page control, hold controls too.
    if (auto* inner = dynamic_cast<const Container*>(c)) Collect(*inner, joined, out, depth);
  }
}

// The nearest control with a window of its own decides, as IsWindowVisible takes the windows above
// into account. Controls without one must each be visible on the way there; if no window is found,
// nothing is on screen.
bool ShownOnScreen(const Control& c) {
  if (HWND own = OwnWindowOf(c)) return IsWindowVisible(own) != FALSE;
  if (!c.Visible()) return false;
  for (const Container* p = c.Parent(); p; p = p->Parent()) {
    if (HWND own = OwnWindowOf(*p)) return IsWindowVisible(own) != FALSE;
    if (!p->Visible()) return false;
  }
  return false;
}

// The same walk as in ShownOnScreen, except that a chain without a window counts as enabled.
bool EnabledOnScreen(const Control& c) {
  if (HWND own = OwnWindowOf(c)) return IsWindowEnabled(own) != FALSE;
  if (!c.Enabled()) return false;
  for (const Container* p = c.Parent(); p; p = p->Parent()) {
    if (HWND own = OwnWindowOf(*p)) return IsWindowEnabled(own) != FALSE;
    if (!p->Enabled()) return false;
  }
  return true;
}

RECT ToScreen(HWND hwnd, RECT r) {
  // The rectangle is mapped as two points, its left top and right bottom corners; a null target
  // window means the screen.
  MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

}  // namespace

std::vector<AccessibleElement> AccessibleChildrenOf(WinControl& window) {
  std::vector<AccessibleElement> elements;
  // A window with items lists only these, in their own order; controls inside it are not
  // collected.
  if (const AccessibleItems* items = ItemsOf(window)) {
    for (int i = 0, n = items->AccessibleItemCount(); i < n; ++i)
      elements.push_back({&window, i, i});
    return elements;
  }
  std::set<const Control*> joined;
  CollectJoined(window, joined);
  int depth = 0;
  Collect(window, joined, elements, depth);
  std::vector<Box> boxes;
  boxes.reserve(elements.size());
  for (const AccessibleElement& e : elements) {
    const RECT r = WithJoins(*e.control, RectIn(*e.control, window), window);
    boxes.push_back({r.left, r.top, r.right, r.bottom});
  }
  std::vector<AccessibleElement> ordered;
  ordered.reserve(elements.size());
  // boxes was filled in the order of elements, so an index into one serves for the other.
  for (size_t i : ReadingOrder(boxes)) ordered.push_back(elements[i]);
  return ordered;
}

AccessibleDescription DescriptionOf(const AccessibleElement& e) {
  const Control& c = *e.control;
  if (e.item >= 0) {
    const AccessibleItems* items = ItemsOf(c);
    return items ? items->AccessibleItem(e.item) : AccessibleDescription{};
  }
  const Accessibility& a = c.Accessible;
  // The control's own description comes first, and what is set in Accessible then replaces it
  // field by field; an empty text there keeps the control's own. The value is asked for anew on
  // each call.
  AccessibleDescription d = c.AccessibleSelf(true);
  if (a.role != AccRole::Default) d.role = a.role;
  if (!a.name.empty()) d.name = a.name;
  if (!a.description.empty()) d.description = a.description;
  if (!a.shortcut.empty()) d.shortcut = a.shortcut;
  if (a.value) d.value = a.value();
  if (!a.actionName.empty()) d.actionName = a.actionName;
  return d;
}

long AccessibleState(const AccessibleElement& e) {
  const Control& c = *e.control;
  long state = 0;
  if (!ShownOnScreen(c)) state |= STATE_SYSTEM_INVISIBLE;
  if (!EnabledOnScreen(c)) state |= STATE_SYSTEM_UNAVAILABLE;
  if (e.item >= 0) {
    // An item adds its own state to the visibility and enabled state of the control that holds it.
    if (const AccessibleItems* items = ItemsOf(c)) state |= items->AccessibleItemState(e.item);
    return state;
  }
  // This can only hide: a shown that returns true does not clear the flag set above.
  if (c.Accessible.shown && !c.Accessible.shown()) state |= STATE_SYSTEM_INVISIBLE;
  auto* w = dynamic_cast<const WinControl*>(&c);
  if (w && w->Handle() && (GetWindowLongW(w->Handle(), GWL_STYLE) & WS_TABSTOP))
    state |= STATE_SYSTEM_FOCUSABLE;
  if (w && w->Focused()) state |= STATE_SYSTEM_FOCUSED;
  if (RoleOf(c) == AccRole::Link) state |= STATE_SYSTEM_LINKED;
  return state;
}

RECT AccessibleRect(const AccessibleElement& e) {
  const Control& c = *e.control;
  // Stays empty when the element has no window to be measured in.
  RECT r{0, 0, 0, 0};
  if (e.item >= 0) {
    const AccessibleItems* items = ItemsOf(c);
    HWND own = OwnWindowOf(c);
    if (!items || !own) return r;
    return ToScreen(own, items->AccessibleItemRect(e.item));
  }
  if (HWND own = AccessibleWindow(e)) {
    GetWindowRect(own, &r);  // with its frame, as the system tells windows
    return r;
  }
  HWND hwnd = c.DrawnIn(&r);
  if (!hwnd) return r;
  if (!c.Accessible.joins.empty()) {
    // The joined rectangles are worked out in the client area of the window c is drawn in, so the
    // union must come before the change to screen coordinates.
    if (const WinControl* window = WinControl::FromHandle(hwnd)) r = WithJoins(c, r, *window);
  }
  return ToScreen(hwnd, r);
}

HWND AccessibleWindow(const AccessibleElement& e) {
  return e.item >= 0 ? nullptr : OwnWindowOf(*e.control);
}

void DoDefaultAction(const AccessibleElement& e) {
  Control& c = *e.control;
  if (e.item >= 0) {
    if (AccessibleItems* items = ItemsOf(c)) items->DoAccessibleItemAction(e.item);
    return;
  }
  // An action set on the control goes before the click, and replaces it.
  if (c.Accessible.action) {
    c.Accessible.action();
    return;
  }
  if (HasOwnWindow(c)) {
    c.Click();
    return;
  }
  // As the mouse does it: a press and a release of the left button in the middle.
  const int x = c.Width() / 2, y = c.Height() / 2;
  c.MouseDown(MouseButton::Left, 0, x, y);
  c.MouseUp(MouseButton::Left, 0, x, y);
  c.Click();
}

void NotifyAccessible(const Control& c, DWORD event) {
  // Nobody listens: no listing of the window's elements on each change.
  if (!IsWinEventHookInstalled(event)) return;
  HWND hwnd = c.DrawnIn(nullptr);
  if (!hwnd) return;
  // A control with its own window reports for itself, so no search through a list is needed.
  if (HasOwnWindow(c)) {
    NotifyWinEvent(event, hwnd, OBJID_CLIENT, CHILDID_SELF);
    return;
  }
  WinControl* window = WinControl::FromHandle(hwnd);
  if (!window) return;
  const std::vector<AccessibleElement> elements = AccessibleChildrenOf(*window);
  for (size_t i = 0; i < elements.size(); ++i) {
    if (elements[i].control == &c) {
      // Child numbers start at 1, because 0 is CHILDID_SELF: the first element is sent as 1. A
      // control that is not in the list, such as a joined one, sends no event.
      NotifyWinEvent(event, hwnd, OBJID_CLIENT, static_cast<LONG>(i + 1));
      return;
    }
  }
}

}  // namespace ui
