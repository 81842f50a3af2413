// A list box as a screen reader reads it: a list, and each row an item.
#include "ui/ListBox.h"

namespace ui {

AccessibleDescription ListBox::AccessibleSelf(bool) const {
  AccessibleDescription d;
  d.role = AccRole::List;
  return d;
}

AccessibleDescription ListBox::AccessibleItem(int index) const {
  AccessibleDescription d;
  d.role = AccRole::ListItem;
  d.name = AnsiToUtf8(ItemText(index));
  if (Accessible.itemValue) d.value = Accessible.itemValue(index);
  d.actionName = Accessible.itemActionName.empty() ? "Double Click" : Accessible.itemActionName;
  return d;
}

long ListBox::AccessibleItemState(int index) const {
  long state = STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_FOCUSABLE;
  if (ExtendedSelect) state |= STATE_SYSTEM_MULTISELECTABLE | STATE_SYSTEM_EXTSELECTABLE;
  if (Selected(index)) state |= STATE_SYSTEM_SELECTED;
  if (Focused() && FocusedIndex() == index) state |= STATE_SYSTEM_FOCUSED;
  // Scrolled out of the list's view.
  RECT item = ItemRect(index), view, both;
  if (Handle() && GetClientRect(Handle(), &view) && !IntersectRect(&both, &item, &view))
    state |= STATE_SYSTEM_OFFSCREEN;
  return state;
}

RECT ListBox::AccessibleItemRect(int index) const {
  return Handle() ? ItemRect(index) : RECT{0, 0, 0, 0};
}

void ListBox::DoAccessibleItemAction(int index) {
  for (int i = 0; i < Count(); ++i)
    if (i != index && Selected(i)) SetSelected(i, false);
  SetSelected(index, true);
  SetFocusedIndex(index);
  if (OnDblClick) OnDblClick(*this);
}

}  // namespace ui
