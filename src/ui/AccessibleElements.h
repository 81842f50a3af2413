#pragma once
// What a screen reader finds in one of our windows: the controls it shows,
// windowed or not, in reading order, with their role, name, value, state,
// place and default action; and the events that tell it of changes. No
// COM here: AccessibleObject.cpp answers with these.
#include <string>
#include <vector>

#include "core/Accessibility.h"
#include "ui/Win.h"

namespace ui {

class Control;
class WinControl;

// A control, or one of its items (AccessibleItems.h).
struct AccessibleElement {
  Control* control = nullptr;
  int item = -1;  // -1: the control itself
  int depth = 0;  // place in the control tree, for what lies on top
};

// The children a window's accessible object lists: the items of a control
// with items (AccessibleItems.h), or else every control inside the window (at any
// depth, through windowless and windowed containers that are there only for
// the layout; hidden ones too, which are marked invisible), in reading order.
std::vector<AccessibleElement> AccessibleChildrenOf(WinControl& window);

// What the element's class says (Control::AccessibleSelf, or its
// container's AccessibleItems), with what the window's Accessible adds.
AccessibleDescription DescriptionOf(const AccessibleElement& e);
// STATE_SYSTEM_ bits.
long AccessibleState(const AccessibleElement& e);
// The element's rectangle on screen.
RECT AccessibleRect(const AccessibleElement& e);
// The window of the element when it is a windowed control itself.
HWND AccessibleWindow(const AccessibleElement& e);
// Does the default action: what a click does, unless the window says
// otherwise; for an item, what its control says.
void DoDefaultAction(const AccessibleElement& e);

// Tells listeners (NotifyWinEvent) that something of c changed: event is
// EVENT_OBJECT_NAMECHANGE, VALUECHANGE, SHOW or HIDE.
void NotifyAccessible(const Control& c, DWORD event);

}  // namespace ui
