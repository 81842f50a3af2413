// Enter and Escape as the controls of a dialog take them: a control acts on
// the keys it takes at their press, and their characters, at which the
// system's edit and button would beep, never reach the system's window
// procedure; every other character does. Watched below our subclassing, at
// the system's own procedures of the classes.
#include <windows.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "GuiTest.h"
#include "ui/Button.h"
#include "ui/Dialogs.h"
#include "ui/Form.h"
#include "ui/MaskEdit.h"

namespace gui {
namespace {

// The characters that reached the system's procedures, with their windows.
std::vector<std::pair<HWND, wchar_t>> g_reached;
WNDPROC g_edit = nullptr, g_button = nullptr;

LRESULT CALLBACK EditSeen(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_CHAR) g_reached.emplace_back(hwnd, static_cast<wchar_t>(wp));
  return CallWindowProcW(g_edit, hwnd, msg, wp, lp);
}
LRESULT CALLBACK ButtonSeen(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_CHAR) g_reached.emplace_back(hwnd, static_cast<wchar_t>(wp));
  return CallWindowProcW(g_button, hwnd, msg, wp, lp);
}

// While it lives, the windows of the system's edit and button classes made
// meanwhile run the procedures above before the system's own.
class SystemProceduresWatched {
 public:
  SystemProceduresWatched() {
    g_edit = Swap(L"EDIT", &EditSeen);
    g_button = Swap(L"BUTTON", &ButtonSeen);
    g_reached.clear();
  }
  ~SystemProceduresWatched() {
    Swap(L"EDIT", g_edit);
    Swap(L"BUTTON", g_button);
  }
  SystemProceduresWatched(const SystemProceduresWatched&) = delete;
  SystemProceduresWatched& operator=(const SystemProceduresWatched&) = delete;

 private:
  static WNDPROC Swap(const wchar_t* className, WNDPROC proc) {
    HWND any = CreateWindowW(className, L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
    auto old = reinterpret_cast<WNDPROC>(
        SetClassLongPtrW(any, GCLP_WNDPROC, reinterpret_cast<LONG_PTR>(proc)));
    DestroyWindow(any);
    return old;
  }
};

bool Reached(HWND hwnd, wchar_t ch) {
  for (const auto& [w, c] : g_reached)
    if (w == hwnd && c == ch) return true;
  return false;
}

const char kLayout[] = R"(Form KeysForm
  ClientBounds = 40, 40, 220, 90
  Button btnGo
    Bounds = 10, 10, 80, 24
    Caption = "&Los"
    OnClick = Clicked
  MaskEdit edtNumber
    Bounds = 10, 44, 60, 24
    EditMask = "999;0; "
    OnKeyDown = KeyPressed
)";

class KeysForm : public ui::Form {
 public:
  KeysForm() : ui::Form("KeysForm") {
    Field("btnGo", btnGo);
    Field("edtNumber", edtNumber);
    Handler("Clicked", &KeysForm::Clicked);
    Handler("KeyPressed", &KeysForm::KeyPressed);
    CreateFromText(kLayout);
  }
  void Clicked(ui::Component&) { acted.push_back("click"); }
  void KeyPressed(ui::Component&, uint16_t& key, ui::ShiftState) {
    acted.push_back("key " + std::to_string(key));
  }
  ui::Button* btnGo;
  ui::MaskEdit* edtNumber;
  std::vector<std::string> acted;
};

TEST(DialogKeys, AButtonTakesEnterAMaskEditPassesItToItsHandlerAndNeitherTakesEscape) {
  SystemProceduresWatched watched;
  std::unique_ptr<KeysForm, DestroyForm> form(new KeysForm);
  form->Show();
  Pump();
  const HWND button = form->btnGo->Handle(), edit = form->edtNumber->Handle();
  struct {
    HWND hwnd;
    WPARAM vk;
    wchar_t ch;
    bool reaches;  // the character reaches the system's procedure
    std::vector<std::string> acted;
  } cases[] = {
      {button, VK_RETURN, L'\r', false, {"click"}}, {button, VK_ESCAPE, 27, true, {}},
      {edit, VK_RETURN, L'\r', false, {"key 13"}},  {edit, VK_ESCAPE, 27, true, {"key 27"}},
      {edit, '5', L'5', true, {"key 53"}},
  };
  for (const auto& c : cases) {
    const std::string what =
        std::string(c.hwnd == button ? "button" : "edit") + ", key " + std::to_string(c.vk);
    form->acted.clear();
    g_reached.clear();
    SetFocus(c.hwnd);
    PressKey(c.hwnd, c.vk);
    EXPECT_EQ(Reached(c.hwnd, c.ch), c.reaches) << what;
    EXPECT_EQ(form->acted, c.acted) << what;
  }
}

// The input box's text and buttons take both keys.
HWND g_box = nullptr;
WPARAM g_key = 0;
bool g_onOk = false;
bool g_reachedInBox = true;

BOOL CALLBACK FindKeysBox(HWND w, LPARAM) {
  wchar_t caption[64] = {};
  GetWindowTextW(w, caption, 64);
  if (!IsWindowVisible(w) || std::wstring(caption) != L"Keys test") return TRUE;
  g_box = w;
  return FALSE;
}

void CALLBACK PressInBox(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  g_box = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), &FindKeysBox, 0);
  if (!g_box) {
    ADD_FAILURE() << "the input box is not open";
    return;
  }
  HWND target = g_onOk ? FindWindowExW(g_box, nullptr, L"Button", L"OK")
                       : FindWindowExW(g_box, nullptr, L"Edit", nullptr);
  SetFocus(target);
  g_reached.clear();
  PressKey(target, g_key);
  g_reachedInBox = !g_reached.empty();
  // Should the key not have ended the box, Cancel does (and the result tells).
  if (IsWindow(g_box) && IsWindowVisible(g_box)) PostMessageW(g_box, WM_CLOSE, 0, 0);
}

TEST(DialogKeys, TheInputBoxsFieldAndButtonsTakeEnterAndEscape) {
  SystemProceduresWatched watched;
  struct {
    bool onOk;
    WPARAM vk;
    bool ok;
  } cases[] = {
      {false, VK_RETURN, true},
      {false, VK_ESCAPE, false},
      {true, VK_RETURN, true},
      {true, VK_ESCAPE, false},
  };
  for (const auto& c : cases) {
    const std::string what =
        std::string(c.onOk ? "OK button" : "field") + ", key " + std::to_string(c.vk);
    g_onOk = c.onOk;
    g_key = c.vk;
    g_reachedInBox = true;
    SetTimer(nullptr, 0, 10, &PressInBox);
    ui::AnsiText text("Name");
    EXPECT_EQ(ui::RunInputBox(nullptr, "Keys test", "Name", text), c.ok) << what;
    EXPECT_FALSE(g_reachedInBox) << what << ": the character reached the system's control";
  }
}

}  // namespace
}  // namespace gui
