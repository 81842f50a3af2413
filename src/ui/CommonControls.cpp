#include "ui/CommonControls.h"

#include "ui/SystemLibrary.h"

namespace ui {

void EnsureCommonControls() {
  static bool done = false;
  if (done) return;
  // Kept loaded for the rest of the run: the windows of its classes need it.
  HMODULE library = LoadSystemLibrary(L"comctl32.dll");
  using InitFunction = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
  const auto init = library ? reinterpret_cast<InitFunction>(reinterpret_cast<void (*)()>(
                                  GetProcAddress(library, "InitCommonControlsEx")))
                            : nullptr;
  if (!init) return;
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_STANDARD_CLASSES | ICC_TAB_CLASSES | ICC_BAR_CLASSES};
  init(&icc);
  done = true;
}

}  // namespace ui
