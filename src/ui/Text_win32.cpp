// Windows build: the single-byte code page is the system's ANSI code page.
#include "ui/Text.h"
#include "ui/Win.h"

namespace ui {

std::string AnsiToUtf8(const std::string& ansi) { return Narrow(AnsiToWide(ansi)); }
std::string Utf8ToAnsi(const std::string& utf8) { return WideToAnsi(Widen(utf8)); }

}  // namespace ui
