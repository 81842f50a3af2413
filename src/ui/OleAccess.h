#pragma once
// The system's accessibility and COM functions, loaded from the system
// folder on first need: a program that no screen reader asks never loads
// oleacc or oleaut32 nor enters COM (ole32 is loaded at start, see
// SystemLibrary.h), and the exe needs nothing beside it.
#include "ui/Win.h"
// After windows.h.
#include <oleacc.h>

namespace ui {

struct OleAccess {
  decltype(&::LresultFromObject) LresultFromObject;
  decltype(&::CreateStdAccessibleObject) CreateStdAccessibleObject;
  decltype(&::AccessibleObjectFromWindow) AccessibleObjectFromWindow;
  decltype(&::SysAllocStringLen) SysAllocStringLen;
};

// The functions, with this thread in a COM apartment of its own, so that
// other processes' calls arrive through its message loop; null when the
// system lacks them.
const OleAccess* Ole();

}  // namespace ui
