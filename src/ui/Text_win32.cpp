// Windows build: the single-byte code page is the system's ANSI code page.
#include "core/Text.h"
#include "ui/Win.h"

namespace ui {

std::string AnsiToUtf8(AnsiView ansi) { return Narrow(AnsiToWide(ansi)); }
// As the host build does: a character the code page lacks is '?', never a
// look-alike, so a name read from a UTF-8 file shows what it lacks.
AnsiText Utf8ToAnsi(const std::string& utf8) { return WideToAnsiExact(Widen(utf8)); }

}  // namespace ui
