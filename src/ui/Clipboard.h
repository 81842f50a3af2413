#pragma once
// The clipboard as plain text. It is opened for one operation and always
// closed again; a clipboard that another program keeps open is waited for
// only briefly.
#include <string>

#include "core/Errors.h"
#include "ui/Win.h"

namespace ui {

// The clipboard could not be opened or written.
class EClipboardError : public Exception {
 public:
  using Exception::Exception;
};

// The clipboard, open for owner while this object lives.
class Clipboard {
 public:
  // Retries for about 200 ms while another window holds the clipboard open,
  // then raises EClipboardError.
  explicit Clipboard(HWND owner);
  ~Clipboard();
  Clipboard(const Clipboard&) = delete;
  Clipboard& operator=(const Clipboard&) = delete;

  // Replaces the whole content by the text (UTF-8), as Unicode text and as
  // text in the system code page.
  void SetText(const std::string& utf8);
  // The Unicode text on the clipboard; empty when it holds none.
  std::wstring Text() const;
};

// Opens the clipboard for owner, puts the text on it and closes it.
void SetClipboardText(HWND owner, const std::string& utf8);
// The clipboard's text for a paste: empty when there is none, and when the
// clipboard stays busy (a paste then does nothing, as in the system's edit).
std::wstring ClipboardTextForPaste(HWND owner);

// Pastes text, already filtered by the field, into the system's edit
// control edit: its selection is replaced by as much as fits in maxLength
// characters.
void PasteIntoEdit(HWND edit, std::wstring text, int maxLength);
// Whether a WM_KEYDOWN of key is Shift+Insert, which the system's edit
// pastes by itself, past WM_PASTE.
bool IsShiftInsert(WPARAM key);

}  // namespace ui
