#pragma once
// Our windows' answer to a screen reader (WM_GETOBJECT for the client
// area): an IAccessible that says what ui/AccessibleElements.h finds and
// passes the window's own questions (parent, frame, navigation) on to the
// system's standard object.
#include "ui/Win.h"

namespace ui {

class WinControl;

// Posted to a window to run a default action, so that the action (which
// may open a modal window) runs in the window's own message handling and
// not inside the screen reader's call. wParam: the child, 0 for the window.
constexpr UINT kAccessibleActionMessage = WM_APP + 0x1A;

// The result for WM_GETOBJECT; 0 leaves the answer to the system.
LRESULT AnswerGetObject(WinControl& window, WPARAM wp, LPARAM lp);
void RunAccessibleAction(WinControl& window, WPARAM child);

}  // namespace ui
