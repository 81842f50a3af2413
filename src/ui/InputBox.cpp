// The input box: a small modal window of our own, built from its layout.
// Enter takes the text (or presses the focused button), Escape cancels.
#include "core/NameFilter.h"
#include "core/Text.h"
#include "ui/Button.h"
#include "ui/Clipboard.h"
#include "ui/Dialogs.h"
#include "ui/Form.h"
#include "ui/Label.h"
#include "ui/Screen.h"

namespace ui {

namespace {

constexpr int kMaxInputLength = 255;

// The text of a name: a line break, a character 26 or another control
// character is left out of a paste (NameFilter.h), and whatever got past
// that (the edit's own menu pastes it) is dropped from the result. Typed, the
// edit inserts none of them: Enter is OK, and Ctrl+Z, Ctrl+V and the like
// are its commands. A character the code page lacks becomes '?'.
class InputEdit : public WinControl {
 public:
  AccessibleDescription AccessibleSelf(bool withTexts) const override {
    AccessibleDescription d;
    d.role = AccRole::EditableText;
    if (withTexts) d.value = AnsiToUtf8(Text());
    return d;
  }
  AnsiText Text() const {
    if (!Handle()) return {};
    const int n = GetWindowTextLengthW(Handle());
    std::wstring w(static_cast<size_t>(n) + 1, L'\0');
    GetWindowTextW(Handle(), w.data(), n + 1);
    w.resize(static_cast<size_t>(n));
    return WideToAnsiExact(AcceptedNameText(w));
  }
  void SetText(const AnsiText& text) {
    if (Handle()) SetWindowTextW(Handle(), AnsiToWide(text).c_str());
  }

 protected:
  WindowParams Describe() const override {
    return {L"EDIT", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, L""};
  }
  void HandleCreated() override { SendMessageW(Handle(), EM_SETLIMITTEXT, kMaxInputLength, 0); }
  // Enter takes the text, Escape cancels.
  bool TakesDialogKey(WPARAM) const override { return true; }
  bool DialogKeyDown(WPARAM vk) override {
    if (form_) form_->ModalResult = vk == VK_RETURN ? mrOk : mrCancel;
    return true;
  }
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override {
    // A paste leaves out what a name refuses.
    if ((msg == WM_KEYDOWN && IsShiftInsert(wp)) || msg == WM_PASTE) {
      PasteIntoEdit(Handle(), AcceptedNameText(ClipboardTextForPaste(Handle())), kMaxInputLength);
      return 0;
    }
    if (msg == WM_SETFOCUS) {
      // As in a dialog: the whole text is selected, so typing replaces it.
      LRESULT r = WinControl::HandleMessage(msg, wp, lp);
      SendMessageW(Handle(), EM_SETSEL, 0, -1);
      return r;
    }
    return WinControl::HandleMessage(msg, wp, lp);
  }
};

// Enter presses the focused button, Escape cancels.
class InputButton : public Button {
 protected:
  bool TakesDialogKey(WPARAM) const override { return true; }
  bool DialogKeyDown(WPARAM vk) override {
    if (vk == VK_RETURN) return Button::DialogKeyDown(vk);
    if (form_) form_->ModalResult = mrCancel;
    return true;
  }
};

class InputBoxForm : public Form {
 public:
  explicit InputBoxForm(HWND owner) : Form("INPUTBOX") {
    LayoutBuilder::Register<InputEdit>("InputBoxEdit");
    LayoutBuilder::Register<InputButton>("InputBoxButton");
    FORM_HANDLER(btnOKClick);
    FORM_HANDLER(btnCancelClick);
    CreateFromLayout(owner);
  }

  FORM_COMPONENT(Label, lblPrompt);
  FORM_COMPONENT(InputEdit, txtValue);
  FORM_COMPONENT(Button, btnOK);
  FORM_COMPONENT(Button, btnCancel);

  void btnOKClick(Component&) { ModalResult = mrOk; }
  void btnCancelClick(Component&) { ModalResult = mrCancel; }

 protected:
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override {
    // The box passes its focus on to the text, as a dialog does.
    if (msg == WM_SETFOCUS && txtValue && txtValue->Handle()) {
      txtValue->SetFocus();
      return 0;
    }
    return Form::HandleMessage(msg, wp, lp);
  }
};

}  // namespace

bool RunInputBox(HWND owner, const std::string& caption, const std::string& prompt,
                 AnsiText& text) {
  InputBoxForm box(owner);
  box.SetCaption(caption);
  box.lblPrompt->SetCaption(prompt);
  box.txtValue->Accessible.name = prompt;  // for screen readers: the prompt names the field
  box.txtValue->SetText(text);
  const RECT r = box.WindowRect();
  const int width = r.right - r.left, height = r.bottom - r.top;
  box.SetWindowBounds((Screen::Width() - width) / 2, (Screen::Height() - height) / 2, width,
                      height);
  const bool ok = box.ShowModal() == mrOk;
  if (ok) text = box.txtValue->Text();
  box.Destroy();
  return ok;
}

}  // namespace ui
