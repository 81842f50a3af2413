/*
 * Checks text one unit at a time, dropping those below the space and 0x7F.
 */
#include "core/NameFilter.h"

namespace ui {

bool NameAccepts(wchar_t ch) { return ch >= L' ' && ch != 0x7F; }

std::wstring AcceptedNameText(std::wstring_view text) {
  std::wstring out;
  out.reserve(text.size());
  for (wchar_t ch : text)
    if (NameAccepts(ch)) out += ch;
  return out;
}

}  // namespace ui
