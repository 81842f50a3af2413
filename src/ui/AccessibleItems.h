#pragma once
// A control whose items a screen reader reads one by one (a list's rows, a
// page control's tabs): the window's accessible object lists these in place
// of the controls inside it. The control asks its owner for what it does
// not keep itself (a row's text).
#include "core/Accessibility.h"
#include "ui/Win.h"

namespace ui {

class AccessibleItems {
 public:
  virtual int AccessibleItemCount() const = 0;
  virtual AccessibleDescription AccessibleItem(int index) const = 0;
  // STATE_SYSTEM_ bits of the item's own (selected, focused, off screen...);
  // whether the control shows is added to them.
  virtual long AccessibleItemState(int index) const = 0;
  // Client pixels of the control's window; empty before it is made.
  virtual RECT AccessibleItemRect(int index) const = 0;
  // What a screen reader's default action on the item does.
  virtual void DoAccessibleItemAction(int index) = 0;

 protected:
  ~AccessibleItems() = default;
};

}  // namespace ui
