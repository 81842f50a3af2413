#pragma once
// The one current color and every notation of it. All members change together
// in SetColor, so displays only copy them.
#include <cstdint>
#include <string>

#include "Main/core/ColorTypes.h"

class TFarbe {
 public:
  TFarbe();  // Create

  TColor Color = 0;
  int32_t Red = 0;
  int32_t Green = 0;
  int32_t Blue = 0;
  std::string HexFormat;
  std::string PovFormat;
  std::string RGBText;
  std::string HexText;
  std::string PovText;
  uint8_t RedByte = 0;
  uint8_t GreenByte = 0;
  uint8_t BlueByte = 0;

  // kind 0 takes source.Color, kind 1 source.Red/Green/Blue. The source may
  // be this object's own color members.
  void SetColor(uint8_t kind, const TColorParts& source);

  // The color members as one record, for a rebuild after a format change.
  TColorParts Parts() const { return {Color, Red, Green, Blue}; }

  static TColorParts SplitColor(TColor value);
  static TColorParts ComposeColor(int32_t red, int32_t green, int32_t blue);
};

// The formats the menus choose from, indexed by the menu item's Tag.
extern const char* const kHexFormats[4];
extern const char* const kPovFormats[5];
