#include "ui/Clipboard.h"

#include <algorithm>
#include <cstring>
#include <cwchar>

namespace ui {

namespace {

constexpr int kOpenTries = 10;
constexpr DWORD kOpenPauseMs = 20;

// Movable global memory, freed unless the clipboard took it over.
class GlobalBlock {
 public:
  explicit GlobalBlock(size_t bytes) : h_(GlobalAlloc(GMEM_MOVEABLE, bytes)) {
    if (!h_) throw EClipboardError("Nicht genug Speicher f\xC3\xBCr die Zwischenablage");
  }
  ~GlobalBlock() {
    if (h_) GlobalFree(h_);
  }
  GlobalBlock(const GlobalBlock&) = delete;
  GlobalBlock& operator=(const GlobalBlock&) = delete;

  void Fill(const void* data, size_t bytes) {
    void* p = GlobalLock(h_);
    if (!p) throw EClipboardError("Nicht genug Speicher f\xC3\xBCr die Zwischenablage");
    std::memcpy(p, data, bytes);
    GlobalUnlock(h_);
  }
  // Hands the block to the clipboard, which frees it from now on.
  void PutOnClipboard(UINT format) {
    if (!SetClipboardData(format, h_))
      throw EClipboardError("Die Zwischenablage kann nicht beschrieben werden");
    h_ = nullptr;
  }

 private:
  HGLOBAL h_;
};

// Waits, answering the messages that other threads send to our windows
// meanwhile: the one holding the clipboard may be waiting for such an answer
// (for example from the window that put the last text there). Posted input
// stays queued.
void PauseAnsweringSentMessages(DWORD ms) {
  const DWORD start = GetTickCount();
  for (DWORD waited = 0; waited < ms; waited = GetTickCount() - start) {
    if (MsgWaitForMultipleObjects(0, nullptr, FALSE, ms - waited, QS_SENDMESSAGE) != WAIT_OBJECT_0)
      return;
    MSG msg;
    PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
  }
}

template <typename Char>
void PutText(UINT format, const std::basic_string<Char>& text) {
  const size_t bytes = (text.size() + 1) * sizeof(Char);  // with the terminating zero
  GlobalBlock block(bytes);
  block.Fill(text.c_str(), bytes);
  block.PutOnClipboard(format);
}

}  // namespace

Clipboard::Clipboard(HWND owner) {
  for (int i = 0; i < kOpenTries; ++i) {
    if (OpenClipboard(owner)) return;
    if (i + 1 < kOpenTries) PauseAnsweringSentMessages(kOpenPauseMs);
  }
  throw EClipboardError("Die Zwischenablage ist belegt");
}

Clipboard::~Clipboard() { CloseClipboard(); }

void Clipboard::SetText(const std::string& utf8) {
  if (!EmptyClipboard()) throw EClipboardError("Die Zwischenablage kann nicht beschrieben werden");
  const std::wstring wide = Widen(utf8);
  PutText(CF_UNICODETEXT, wide);
  PutText(CF_TEXT, WideToAnsi(wide).bytes());
}

std::wstring Clipboard::Text() const {
  HANDLE data = GetClipboardData(CF_UNICODETEXT);
  if (!data) return {};
  const auto* p = static_cast<const wchar_t*>(GlobalLock(data));
  if (!p) return {};
  // Bounded by the block: a text without its terminating zero stops there.
  const size_t capacity = GlobalSize(data) / sizeof(wchar_t);
  std::wstring text(p, wcsnlen(p, capacity));
  GlobalUnlock(data);
  return text;
}

std::wstring ClipboardTextForPaste(HWND owner) {
  try {
    Clipboard clipboard(owner);
    return clipboard.Text();
  } catch (const EClipboardError&) {
    return {};
  }
}

void PasteIntoEdit(HWND edit, std::wstring text, int maxLength) {
  DWORD start = 0, end = 0;
  SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  const int kept = GetWindowTextLengthW(edit) - static_cast<int>(end - start);
  const int room = std::max(0, maxLength - kept);
  if (static_cast<int>(text.size()) > room) text.resize(static_cast<size_t>(room));
  if (!text.empty())
    SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
}

bool IsShiftInsert(WPARAM key) {
  return key == VK_INSERT && GetKeyState(VK_SHIFT) < 0 && GetKeyState(VK_CONTROL) >= 0;
}

void SetClipboardText(HWND owner, const std::string& utf8) {
  Clipboard clipboard(owner);
  clipboard.SetText(utf8);
}

}  // namespace ui
