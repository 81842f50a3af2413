/*
 * Copies UTF-16, putting pairAs for each high surrogate directly followed by a low one; a
 * surrogate without its partner is copied as it stands.
 */
#include "core/WideText.h"

namespace ui {

namespace {

bool IsHigh(wchar_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLow(wchar_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

std::wstring PairsAsOneUnit(std::wstring_view utf16, wchar_t pairAs) {
  std::wstring out;
  out.reserve(utf16.size());
  for (size_t i = 0; i < utf16.size(); ++i) {
    if (IsHigh(utf16[i]) && i + 1 < utf16.size() && IsLow(utf16[i + 1])) {
      out += pairAs;
      ++i;
    } else {
      out += utf16[i];
    }
  }
  return out;
}

}  // namespace ui
