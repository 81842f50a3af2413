#pragma once
// UTF-16 taken by character: a surrogate pair is one character. Window-free.
#include <string>
#include <string_view>

namespace ui {

// utf16 with each surrogate pair (a character beyond the first 65,536, such
// as an emoji) as the one unit pairAs, so that a conversion that works unit
// by unit gives one character for it, not two.
std::wstring PairsAsOneUnit(std::wstring_view utf16, wchar_t pairAs);

}  // namespace ui
