#pragma once
// The color number and the record in which a color is handed around.
#include <cstdint>

// Red in bits 0-7, green in bits 8-15, blue in bits 16-23.
using TColor = uint32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clWhite = 0xFFFFFF;

// From the low byte of each argument: 300 counts as 44, -1 as 255. It
// replaces the Windows macro of the same name, which computes the same.
#ifdef RGB
#undef RGB
#endif
constexpr TColor RGB(int32_t r, int32_t g, int32_t b) {
  return (static_cast<TColor>(r) & 0xFF) | ((static_cast<TColor>(g) & 0xFF) << 8) |
         ((static_cast<TColor>(b) & 0xFF) << 16);
}

struct TColorParts {
  TColor Color = 0;
  int32_t Red = 0;
  int32_t Green = 0;
  int32_t Blue = 0;
};
