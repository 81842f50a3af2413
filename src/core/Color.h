#pragma once
// The color number that every part of the program hands around, the fixed
// color names and RGB. Window-free; both the widget layer (src/ui) and the
// modules build on it.
#include <cstdint>

// Red in bits 0-7, green in bits 8-15, blue in bits 16-23.
using TColor = uint32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clWhite = 0xFFFFFF;

// From the low byte of each argument: 300 counts as 44, -1 as 255.
// Windows has a macro of the same name that computes the same value; the
// name in parentheses keeps the macro from expanding here, so this header
// may come before or after <windows.h>. Where the macro is defined, a call
// RGB(r, g, b) is the macro's, elsewhere (host builds) this function's; ui/Win.cpp
// checks at compile time that the two agree.
constexpr TColor(RGB)(int32_t r, int32_t g, int32_t b) {
  return (static_cast<TColor>(r) & 0xFF) | ((static_cast<TColor>(g) & 0xFF) << 8) |
         ((static_cast<TColor>(b) & 0xFF) << 16);
}
