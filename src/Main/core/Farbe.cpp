/*
 * Turns a color into the number, components and texts that the displays read. SetColor first
 * splits or composes the color, then builds the texts with the formats set at that moment, so a
 * new HexFormat or PovFormat shows only after another SetColor.
 */
#include "Main/core/Farbe.h"

#include "core/TextFormat.h"

const char* const kHexFormats[4] = {"#%.2x%.2x%.2x", "$%.2x%.2x%.2x", "%.2x%.2x%.2x",
                                    "BGCOLOR=\"#%.2x%.2x%.2x\""};
const char* const kPovFormats[5] = {"rgb <%s, %s, %s>", "rgbt <%s, %s, %s, 0.5>",
                                    "rgbf <%s, %s, %s, 0.5>", "rgb (%s, %s, %s)",
                                    "pigment {rgb <%s, %s, %s>}"};

TFarbe::TFarbe() : HexFormat(kHexFormats[0]), PovFormat(kPovFormats[0]) {}

TColorParts TFarbe::SplitColor(TColor value) {
  // Red is the lowest byte: 3477456 (0x350FD0) gives 208, 15, 53.
  return {value, static_cast<int32_t>(value & 0xFF), static_cast<int32_t>((value >> 8) & 0xFF),
          static_cast<int32_t>((value >> 16) & 0xFF)};
}

TColorParts TFarbe::ComposeColor(int32_t red, int32_t green, int32_t blue) {
  // Splitting the composed number again keeps the components in agreement with Color.
  return SplitColor(RGB(red, green, blue));
}

void TFarbe::SetColor(uint8_t kind, const TColorParts& source) {
  // Computed in full before any member changes: source may alias them.
  const TColorParts parts =
      kind == 0 ? SplitColor(source.Color) : ComposeColor(source.Red, source.Green, source.Blue);
  Color = parts.Color;
  Red = parts.Red;
  Green = parts.Green;
  Blue = parts.Blue;

  RGBText = ui::Format("RGB(%d, %d, %d)", {Red, Green, Blue});
  HexText = ui::Format(HexFormat, {Red, Green, Blue});
  RedByte = static_cast<uint8_t>(Red);
  GreenByte = static_cast<uint8_t>(Green);
  BlueByte = static_cast<uint8_t>(Blue);
  // Scales 0..255 to 0..1; dividing by the integer 255 would give 0 for every byte below 255.
  auto component = [](uint8_t b) { return ui::FormatFloat5(b / 255.0); };
  const std::string r = component(RedByte), g = component(GreenByte), b = component(BlueByte);
  PovText = ui::Format(PovFormat, {r, g, b});
}
