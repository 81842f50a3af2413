#include "ui/AccessibleElements.h"

#include <set>

#include "ui/Button.h"
#include "ui/Form.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/ListBox.h"
#include "ui/MaskEdit.h"
#include "ui/PageControl.h"
#include "ui/Panel.h"
#include "ui/ReadingOrder.h"
#include "ui/ScrollBar.h"
#include "ui/Shape.h"
#include "ui/Text.h"
#include "ui/TextFormat.h"

namespace ui {

namespace {

const char kPress[] = "Press";

bool HasOwnWindow(const Control& c) { return OwnWindowOf(c) != nullptr; }

// The label whose access key focuses c: it names c.
const Label* LabelFor(const Control& c) {
  const Control* root = &c;
  while (root->Parent()) root = root->Parent();
  std::vector<const Control*> todo{root};
  while (!todo.empty()) {
    const Control* at = todo.back();
    todo.pop_back();
    if (auto* label = dynamic_cast<const Label*>(at); label && label->FocusControl == &c)
      return label;
    if (auto* inner = dynamic_cast<const Container*>(at))
      todo.insert(todo.end(), inner->Controls().begin(), inner->Controls().end());
  }
  return nullptr;
}

// What the control's kind says, before the control's own Accessible;
// without texts only the role (cheap: events ask it of every control).
AccessibleDescription KindOf(const Control& c, bool texts = true) {
  AccessibleDescription d;
  if (auto* button = dynamic_cast<const Button*>(&c)) {
    d.role = AccRole::PushButton;
    d.name = CaptionText(button->Caption);
    d.shortcut = AccessKeyText(button->Caption);
    d.actionName = kPress;
  } else if (auto* bar = dynamic_cast<const ScrollBar*>(&c)) {
    d.role = AccRole::ScrollBar;
    if (texts) d.value = IntToStr(bar->Position());
  } else if (auto* edit = dynamic_cast<const MaskEdit*>(&c)) {
    d.role = AccRole::EditableText;
    if (!texts) return d;
    d.value = AnsiToUtf8(edit->Text());
    if (const Label* label = LabelFor(c)) {
      d.name = CaptionText(label->Caption());
      d.shortcut = AccessKeyText(label->Caption());
    }
  } else if (dynamic_cast<const ListBox*>(&c)) {
    d.role = AccRole::List;
  } else if (dynamic_cast<const PageControl*>(&c)) {
    d.role = AccRole::PageTabList;
  } else if (auto* form = dynamic_cast<const Form*>(&c)) {
    d.role = AccRole::Client;
    if (texts) d.name = form->Caption();
  } else if (auto* panel = dynamic_cast<const PanelFace*>(&c)) {
    // Only a panel that does something is more than layout.
    if (panel->OnClick) {
      d.role = AccRole::PushButton;
      d.name = CaptionText(panel->Caption);
      d.actionName = kPress;
    }
  } else if (auto* label = dynamic_cast<const Label*>(&c)) {
    // A label that names a field is said with the field.
    if (!label->FocusControl) {
      d.role = AccRole::StaticText;
      d.name = label->ShowAccelChar ? CaptionText(label->Caption()) : label->Caption();
      if (label->ShowAccelChar) d.shortcut = AccessKeyText(label->Caption());
      if (label->OnClick) d.actionName = kPress;
    }
  } else if (auto* shape = dynamic_cast<const Shape*>(&c)) {
    d.role = AccRole::Graphic;
    if (shape->OnClick || shape->OnMouseDown) d.actionName = kPress;
  } else if (auto* image = dynamic_cast<const Image*>(&c)) {
    // Pictures are anonymous unless the form names them.
    if (image->OnClick || image->OnMouseDown) d.actionName = kPress;
  }
  return d;
}

AccRole RoleOf(const Control& c) {
  if (c.Accessible.role != AccRole::Default) return c.Accessible.role;
  return KindOf(c, false).role;
}

// c's rectangle in window's client area, from the layout alone.
RECT RectIn(const Control& c, const WinControl& window) {
  RECT r = c.BoundsRect();
  for (const Container* p = c.Parent(); p && p != &window; p = p->Parent())
    OffsetRect(&r, p->Left(), p->Top());
  return r;
}

RECT WithJoins(const Control& c, RECT r, const WinControl& window) {
  for (const Control* joined : c.Accessible.joins) {
    const RECT j = RectIn(*joined, window);
    UnionRect(&r, &r, &j);
  }
  return r;
}

void CollectJoined(const Container& container, std::set<const Control*>& joined) {
  for (const Control* c : container.Controls()) {
    joined.insert(c->Accessible.joins.begin(), c->Accessible.joins.end());
    if (auto* inner = dynamic_cast<const Container*>(c)) CollectJoined(*inner, joined);
  }
}

void Collect(const Container& container, const std::set<const Control*>& joined,
             std::vector<AccessibleElement>& out, int& depth) {
  for (Control* c : container.Controls()) {
    const int at = ++depth;
    if (!joined.count(c) && RoleOf(*c) != AccRole::None) out.push_back({c, -1, at});
    // Panels, and the pages of a page control, hold controls too.
    if (auto* inner = dynamic_cast<const Container*>(c)) Collect(*inner, joined, out, depth);
  }
}

bool ShownOnScreen(const Control& c) {
  if (HWND own = OwnWindowOf(c)) return IsWindowVisible(own) != FALSE;
  if (!c.Visible()) return false;
  for (const Container* p = c.Parent(); p; p = p->Parent()) {
    if (HWND own = OwnWindowOf(*p)) return IsWindowVisible(own) != FALSE;
    if (!p->Visible()) return false;
  }
  return false;
}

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
  MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

}  // namespace

std::vector<AccessibleElement> AccessibleChildrenOf(WinControl& window) {
  std::vector<AccessibleElement> elements;
  if (auto* list = dynamic_cast<ListBox*>(&window)) {
    for (int i = 0; i < list->Count(); ++i) elements.push_back({list, i, i});
    return elements;
  }
  if (auto* pages = dynamic_cast<PageControl*>(&window)) {
    for (int i = 0; i < pages->PageCount(); ++i) elements.push_back({pages, i, i});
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
  for (size_t i : ReadingOrder(boxes)) ordered.push_back(elements[i]);
  return ordered;
}

AccessibleDescription Describe(const AccessibleElement& e) {
  const Control& c = *e.control;
  const Accessibility& a = c.Accessible;
  AccessibleDescription d;
  if (e.item >= 0) {
    if (auto* list = dynamic_cast<const ListBox*>(&c)) {
      d.role = AccRole::ListItem;
      d.name = AnsiToUtf8(list->ItemText(e.item));
      if (a.itemValue) d.value = a.itemValue(e.item);
      d.actionName = a.itemActionName.empty() ? "Double Click" : a.itemActionName;
    } else if (auto* pages = dynamic_cast<const PageControl*>(&c)) {
      d.role = AccRole::PageTab;
      d.name = CaptionText(pages->Page(e.item)->Caption);
      d.actionName = "Switch";
    }
    return d;
  }
  d = KindOf(c);
  if (a.role != AccRole::Default) d.role = a.role;
  if (!a.name.empty()) d.name = a.name;
  if (!a.description.empty()) d.description = a.description;
  if (a.value) d.value = a.value();
  if (!a.actionName.empty()) d.actionName = a.actionName;
  if (!a.shortcut.empty()) d.shortcut = a.shortcut;
  return d;
}

long AccessibleState(const AccessibleElement& e) {
  const Control& c = *e.control;
  long state = 0;
  if (!ShownOnScreen(c)) state |= STATE_SYSTEM_INVISIBLE;
  if (!EnabledOnScreen(c)) state |= STATE_SYSTEM_UNAVAILABLE;
  auto* w = dynamic_cast<const WinControl*>(&c);
  const bool focused = w && w->Focused();
  if (e.item >= 0) {
    if (auto* list = dynamic_cast<const ListBox*>(&c)) {
      state |= STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_FOCUSABLE;
      if (list->ExtendedSelect) state |= STATE_SYSTEM_MULTISELECTABLE | STATE_SYSTEM_EXTSELECTABLE;
      if (list->Selected(e.item)) state |= STATE_SYSTEM_SELECTED;
      if (focused && list->FocusedIndex() == e.item) state |= STATE_SYSTEM_FOCUSED;
    } else if (auto* pages = dynamic_cast<const PageControl*>(&c)) {
      state |= STATE_SYSTEM_SELECTABLE;
      if (pages->ActivePageIndex() == e.item) state |= STATE_SYSTEM_SELECTED;
    }
    return state;
  }
  if (w && w->Handle() && (GetWindowLongW(w->Handle(), GWL_STYLE) & WS_TABSTOP))
    state |= STATE_SYSTEM_FOCUSABLE;
  if (focused) state |= STATE_SYSTEM_FOCUSED;
  if (RoleOf(c) == AccRole::Link) state |= STATE_SYSTEM_LINKED;
  return state;
}

RECT AccessibleRect(const AccessibleElement& e) {
  const Control& c = *e.control;
  RECT r{0, 0, 0, 0};
  if (e.item >= 0) {
    auto* w = dynamic_cast<const WinControl*>(&c);
    if (!w || !w->Handle()) return r;
    if (auto* list = dynamic_cast<const ListBox*>(&c)) {
      r = list->ItemRect(e.item);
    } else {
      SendMessageW(w->Handle(), TCM_GETITEMRECT, static_cast<WPARAM>(e.item),
                   reinterpret_cast<LPARAM>(&r));
    }
    return ToScreen(w->Handle(), r);
  }
  if (HWND own = AccessibleWindow(e)) {
    GetWindowRect(own, &r);  // with its frame, as the system tells windows
    return r;
  }
  HWND hwnd = c.DrawnIn(&r);
  if (!hwnd) return r;
  if (!c.Accessible.joins.empty()) {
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
    if (auto* list = dynamic_cast<ListBox*>(&c)) {
      // As a double-click: the item alone selected and focused, then the event.
      for (int i = 0; i < list->Count(); ++i)
        if (i != e.item && list->Selected(i)) list->SetSelected(i, false);
      list->SetSelected(e.item, true);
      list->SetFocusedIndex(e.item);
      if (list->OnDblClick) list->OnDblClick(*list);
    } else if (auto* pages = dynamic_cast<PageControl*>(&c)) {
      pages->SetActivePage(pages->Page(e.item));
    }
    return;
  }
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
  if (HasOwnWindow(c)) {
    NotifyWinEvent(event, hwnd, OBJID_CLIENT, CHILDID_SELF);
    return;
  }
  WinControl* window = WinControl::FromHandle(hwnd);
  if (!window) return;
  const std::vector<AccessibleElement> elements = AccessibleChildrenOf(*window);
  for (size_t i = 0; i < elements.size(); ++i) {
    if (elements[i].control == &c) {
      NotifyWinEvent(event, hwnd, OBJID_CLIENT, static_cast<LONG>(i + 1));
      return;
    }
  }
}

}  // namespace ui
