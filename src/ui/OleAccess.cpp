#include "ui/OleAccess.h"

#include "ui/SystemLibrary.h"

namespace ui {

namespace {

template <typename F>
bool Load(HMODULE library, const char* name, F& function) {
  function = library
                 ? reinterpret_cast<F>(reinterpret_cast<void (*)()>(GetProcAddress(library, name)))
                 : nullptr;
  return function != nullptr;
}

}  // namespace

const OleAccess* Ole() {
  static const OleAccess* loaded = []() -> const OleAccess* {
    static OleAccess ole;
    // Kept loaded for the rest of the run: objects handed out live in them.
    HMODULE oleacc = LoadSystemLibrary(L"oleacc.dll");
    HMODULE ole32 = LoadSystemLibrary(L"ole32.dll");
    HMODULE oleaut32 = LoadSystemLibrary(L"oleaut32.dll");
    decltype(&::CoInitializeEx) coInitializeEx;
    if (!Load(oleacc, "LresultFromObject", ole.LresultFromObject) ||
        !Load(oleacc, "CreateStdAccessibleObject", ole.CreateStdAccessibleObject) ||
        !Load(oleacc, "AccessibleObjectFromWindow", ole.AccessibleObjectFromWindow) ||
        !Load(oleaut32, "SysAllocStringLen", ole.SysAllocStringLen) ||
        !Load(ole32, "CoInitializeEx", coInitializeEx))
      return nullptr;
    // Once for the run, never undone: the apartment must outlive every
    // object handed out, and the process's end takes it down.
    const HRESULT hr = coInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    if (FAILED(hr) && hr != RPC_E_CHANGED_MODE) return nullptr;
    return &ole;
  }();
  return loaded;
}

}  // namespace ui
