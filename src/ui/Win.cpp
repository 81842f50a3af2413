#include "ui/Win.h"

#include "core/Color.h"
#include "core/WideText.h"

// Wherever <windows.h> is included, RGB(r, g, b) is the Windows macro; it
// must give what the program's own RGB gives, low bytes included.
static_assert(RGB(300, -1, 0x1234) == (RGB)(300, -1, 0x1234));
// Red is the low byte: 208 + 15 * 256 + 53 * 65536 = 3477456.
static_assert(RGB(208, 15, 53) == 3477456);

namespace ui {

namespace {

std::wstring ToWide(std::string_view s, UINT codePage) {
  // The system call takes a length of zero as an error, so empty text returns early.
  if (s.empty()) return {};
  int n = MultiByteToWideChar(codePage, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
  std::wstring w(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(codePage, 0, s.data(), static_cast<int>(s.size()), w.data(), n);
  return w;
}

std::string FromWide(const std::wstring& w, UINT codePage, DWORD flags = 0) {
  if (w.empty()) return {};
  // The explicit length leaves out a terminating null, so n is exactly the string's size.
  int n = WideCharToMultiByte(codePage, flags, w.data(), static_cast<int>(w.size()), nullptr, 0,
                              nullptr, nullptr);
  std::string s(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(codePage, flags, w.data(), static_cast<int>(w.size()), s.data(), n, nullptr,
                      nullptr);
  return s;
}

}  // namespace

std::wstring Widen(const std::string& utf8) { return ToWide(utf8, CP_UTF8); }
std::string Narrow(const std::wstring& wide) { return FromWide(wide, CP_UTF8); }
std::wstring AnsiToWide(AnsiView ansi) { return ToWide(ansi.bytes(), CP_ACP); }
AnsiText WideToAnsi(const std::wstring& wide) { return AnsiText(FromWide(wide, CP_ACP)); }
// No code page holds a character beyond the first 65,536, and the system
// turns each half of its pair into a '?' of its own.
AnsiText WideToAnsiExact(const std::wstring& wide) {
  return AnsiText(FromWide(PairsAsOneUnit(wide, L'?'), CP_ACP, WC_NO_BEST_FIT_CHARS));
}

wchar_t UpperChar(wchar_t c) {
  wchar_t buf[2] = {c, 0};
  CharUpperBuffW(buf, 1);
  return buf[0];
}

}  // namespace ui
