#pragma once
// The one place that includes <windows.h> for the widget layer, with the
// text conversions every window needs.
#include <windows.h>
// windows.h first: the other system headers build on it.
#include <commctrl.h>

#include <string>

#include "core/Text.h"

namespace ui {

std::wstring Widen(const std::string& utf8);    // UTF-8 to UTF-16
std::string Narrow(const std::wstring& wide);   // UTF-16 to UTF-8
std::wstring AnsiToWide(AnsiView ansi);         // system code page to UTF-16
AnsiText WideToAnsi(const std::wstring& wide);  // UTF-16 to system code page
// The same without look-alikes, by character: a character the code page
// lacks becomes one '?'.
AnsiText WideToAnsiExact(const std::wstring& wide);
wchar_t UpperChar(wchar_t c);  // by the system's case rules

}  // namespace ui
