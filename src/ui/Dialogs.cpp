/*
 * Implements the dialog seam over the system's message box and color dialog and the program's own
 * input box. Callers go through CurrentDialogs, which picks the installed replacement if there is
 * one and otherwise a single shared SystemDialogs.
 */
#include "ui/Dialogs.h"

#include <commdlg.h>

#include <stdexcept>

#include "ui/Application.h"
#include "ui/SystemLibrary.h"

namespace ui {

namespace {

// Null when the calling thread has no active window; the box then opens without an owner.
HWND ActiveOwner() { return GetActiveWindow(); }

class SystemDialogs : public Dialogs {
 public:
  void ShowMessage(const std::string& text) override {
    MessageBoxW(ActiveOwner(), Widen(text).c_str(), Application::Title().c_str(), MB_OK);
  }
  void ShowError(const std::string& text) override {
    MessageBoxW(ActiveOwner(), Widen(text).c_str(), Application::Title().c_str(),
                MB_OK | MB_ICONERROR);
  }
  bool ExecuteColorDialog(HWND owner, TColor& color) override {
    // Static, so the custom colors a user mixes are still there the next time the dialog opens in
    // this run.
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
    // Both statics are set once, so a failed load is remembered and each later call throws again
    // without retrying.
    static HMODULE comdlg = LoadSystemLibrary(L"comdlg32.dll");
    static auto choose = comdlg ? reinterpret_cast<ChooseColorFn>(reinterpret_cast<void*>(
                                      GetProcAddress(comdlg, "ChooseColorW")))
                                : nullptr;
    if (!choose) throw std::runtime_error("The color dialog is not available");
    // Zero means Cancel or a failure of the dialog; both return false and leave color as it was.
    if (!choose(&cc)) return false;
    color = cc.rgbResult;
    return true;
  }
  bool InputQuery(const std::string& caption, const std::string& prompt, AnsiText& text) override {
    return RunInputBox(ActiveOwner(), caption, prompt, text);
  }
};

// Not owned: a replacement must outlive its use, until SetDialogs is called with another or null.
Dialogs* g_override = nullptr;

}  // namespace

Dialogs& CurrentDialogs() {
  static SystemDialogs system;
  return g_override ? *g_override : system;
}

void SetDialogs(Dialogs* dialogs) { g_override = dialogs; }

}  // namespace ui
