#include "ui/Dialogs.h"

#include <commdlg.h>

#include <stdexcept>

#include "core/Finally.h"
#include "core/Seam.h"
#include "ui/Application.h"
#include "ui/SystemLibrary.h"

namespace ui {

namespace {

// Null when the calling thread has no active window; the box then opens without an owner.
HWND ActiveOwner() { return GetActiveWindow(); }

// A box to answer lies above every window of the program, the main window
// on top of all others included, whichever window it was asked from. Wine
// leaves MB_TOPMOST out, so the box is put on top as it is activated.
LRESULT CALLBACK PutBoxOnTop(int code, WPARAM wp, LPARAM lp) {
  if (code == HCBT_ACTIVATE) {
    const HWND box = reinterpret_cast<HWND>(wp);
    wchar_t cls[16] = {};
    if (GetClassNameW(box, cls, 16) && std::wstring(cls) == L"#32770")
      SetWindowPos(box, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  }
  return CallNextHookEx(nullptr, code, wp, lp);
}

int BoxAboveAll(const std::string& text, UINT type) {
  HHOOK hook = SetWindowsHookExW(WH_CBT, &PutBoxOnTop, nullptr, GetCurrentThreadId());
  const Finally unhook([hook] {
    if (hook) UnhookWindowsHookEx(hook);
  });
  return MessageBoxW(ActiveOwner(), Widen(text).c_str(), Application::Title().c_str(),
                     type | MB_TOPMOST);
}

class RealDialogs : public Dialogs {
 public:
  void ShowMessage(const std::string& text) override { BoxAboveAll(text, MB_OK); }
  void ShowError(const std::string& text) override { BoxAboveAll(text, MB_OK | MB_ICONERROR); }
  bool ExecuteColorDialog(HWND owner, TColor& color) override {
    static COLORREF custom[16] = {};
    CHOOSECOLORW cc{};
    cc.lStructSize = sizeof cc;
    cc.hwndOwner = owner;
    cc.rgbResult = color & 0xFFFFFF;
    cc.lpCustColors = custom;
    cc.Flags = CC_RGBINIT | CC_FULLOPEN | CC_ANYCOLOR;
    // comdlg32 pulls in shell32 and the printing DLLs: load it on first use
    // only, so that start-up does not pay for a dialog it may never open.
    using ChooseColorFn = BOOL(WINAPI*)(CHOOSECOLORW*);
    static HMODULE comdlg = LoadSystemLibrary(L"comdlg32.dll");
    static auto choose = comdlg ? reinterpret_cast<ChooseColorFn>(reinterpret_cast<void*>(
                                      GetProcAddress(comdlg, "ChooseColorW")))
                                : nullptr;
    if (!choose) throw std::runtime_error("Der Farbdialog ist nicht verfügbar");
    if (!choose(&cc)) return false;
    color = cc.rgbResult;
    return true;
  }
  bool InputQuery(const std::string& caption, const std::string& prompt, AnsiText& text) override {
    return RunInputBox(ActiveOwner(), caption, prompt, text);
  }
};

}  // namespace

Dialogs& SystemDialogs() {
  static RealDialogs system;
  return system;
}

Dialogs& CurrentDialogs() { return seam::Current(SystemDialogs()); }

}  // namespace ui
