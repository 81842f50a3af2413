#include "ui/MaskEdit.h"

#include "ui/AccessibleElements.h"

#include "ui/Clipboard.h"
#include "ui/Label.h"
#include "ui/LoadContext.h"

namespace ui {

void MaskEdit::SetMask(const std::string& mask) {
  mask_ = mask;
  // Everything before the first semicolon counts as places: "999;0; " gives "999", a MaxLength of
  // 3. Without a semicolon the whole mask is taken.
  places_ = mask.substr(0, mask.find(';'));
  for (char c : places_)
    if (c != 'a' && c != '9') throw LayoutError("unsupported edit mask \"" + mask + "\"");
}

bool MaskEdit::Accepts(wchar_t ch) const {
  if (ch == L' ') return true;  // an empty place
  // A character has to suit every place, not just the one it lands in, so a mask mixing 'a' and
  // '9' takes digits only.
  for (char place : places_) {
    if (place == '9' && !(ch >= L'0' && ch <= L'9')) return false;
    if (place == 'a' && !IsCharAlphaNumericW(ch)) return false;
  }
  return true;
}

void MaskEdit::PasteFromClipboard() {
  if (!Handle() || (GetWindowLongW(Handle(), GWL_STYLE) & ES_READONLY)) return;
  std::wstring insert;
  // Accepts lets a blank through, so it is dropped here: "12 a4" pasted under "999" becomes "124".
  for (wchar_t ch : ClipboardTextForPaste(Handle()))
    if (ch != L' ' && Accepts(ch)) insert += ch;
  PasteIntoEdit(Handle(), std::move(insert), MaxLength());
}

AnsiText MaskEdit::Text() const {
  if (!Handle()) return {};
  int n = GetWindowTextLengthW(Handle());
  // One character more than the length, for the terminating null that GetWindowTextW writes; the
  // resize cuts it off again.
  std::wstring w(static_cast<size_t>(n) + 1, L'\0');
  GetWindowTextW(Handle(), w.data(), n + 1);
  w.resize(static_cast<size_t>(n));
  return WideToAnsi(w);
}

void MaskEdit::SetText(const AnsiText& text) {
  if (Handle()) SetWindowTextW(Handle(), AnsiToWide(text).c_str());
}

WindowParams MaskEdit::Describe() const {
  return {L"EDIT", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, L""};
}

void MaskEdit::HandleCreated() { SendMessageW(Handle(), EM_SETLIMITTEXT, places_.size(), 0); }

LRESULT MaskEdit::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_KEYDOWN: {
      if (IsShiftInsert(wp)) {
        PasteFromClipboard();
        return 0;
      }
      if (OnKeyDown) {
        uint16_t key = static_cast<uint16_t>(wp);
        OnKeyDown(*this, key, KeyboardShift());
        if (key == 0) {
          DropCharacter();
          return 0;
        }
      }
      break;
    }
    case WM_CHAR:
      if (wp >= L' ' && !Accepts(static_cast<wchar_t>(wp))) {
        MessageBeep(MB_OK);
        return 0;
      }
      break;
    case WM_PASTE:
      PasteFromClipboard();
      return 0;
    case WM_KILLFOCUS: {
      LRESULT r = DefaultHandler(msg, wp, lp);
      // Leaving the field means focusing another control of the same
      // window; a message box or another window taking over does not count.
      HWND to = reinterpret_cast<HWND>(wp);
      if (OnExit && to && GetAncestor(to, GA_ROOT) == GetAncestor(Handle(), GA_ROOT)) OnExit(*this);
      return r;
    }
    default:
      break;
  }
  return WinControl::HandleMessage(msg, wp, lp);
}

bool MaskEdit::HandleReflected(UINT msg, WPARAM wp, LPARAM, LRESULT& result) {
  // The system's edit does not tell screen readers that its text changed.
  if (msg == WM_COMMAND && HIWORD(wp) == EN_CHANGE)
    NotifyAccessible(*this, EVENT_OBJECT_VALUECHANGE);
  if (msg != WM_CTLCOLOREDIT && msg != WM_CTLCOLORSTATIC) return false;
  HDC dc = reinterpret_cast<HDC>(wp);
  SetBkColor(dc, ToColorRef(color_));
  SetTextColor(dc, ToColorRef(font_.color));
  result = reinterpret_cast<LRESULT>(BackgroundBrush());
  return true;
}

bool MaskEdit::LoadProperty(const LayoutProperty& p, LoadContext& ctx) {
  if (p.name == "EditMask")
    SetMask(ctx.Text(p));
  else
    return WinControl::LoadProperty(p, ctx);
  return true;
}

AccessibleDescription MaskEdit::AccessibleSelf(bool withTexts) const {
  AccessibleDescription d;
  d.role = AccRole::EditableText;
  if (!withTexts) return d;
  d.value = AnsiToUtf8(Text());
  if (const Label* label = LabelFor(*this)) {
    d.name = CaptionText(label->Caption());
    d.shortcut = AccessKeyText(label->Caption());
  }
  return d;
}

}  // namespace ui
