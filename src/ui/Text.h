#pragma once
// Conversions between the program's three kinds of text: single-byte texts in
// the system code page (names, file contents, field texts), UTF-8 (fixed texts
// and messages in the sources) and UTF-16 (what the wide Win32 API takes).
#include <string>

namespace ui {

std::string AnsiToUtf8(const std::string& ansi);
std::string Utf8ToAnsi(const std::string& utf8);

}  // namespace ui
