// The color record: its texts, its invariants and the format rules.
#include <gtest/gtest.h>

#include "Main/core/Farbe.h"

namespace {

// Each test fills a TColorParts, hands it to SetColor with a kind of 0 or 1, and reads the packed
// color, the components and the three texts back from the TFarbe. Kind 0 takes the packed Color as
// its source, kind 1 the separate Red, Green and Blue. The format strings are plain members that
// take effect only while SetColor runs, so a test that wants another format stores it before the
// call.
struct NotationCase {
  int r, g, b;
  int32_t number;
  const char* rgbText;
  const char* hexText;
  const char* povText;
};

// The number packs red into the lowest byte: 208 + 15 * 256 + 53 * 65536 = 3477456. The POV parts
// are component / 255 to five decimals with trailing zeros dropped, so 14 gives 0.0549 and 255
// gives 1.
const NotationCase kNotations[] = {
    {208, 15, 53, 3477456, "RGB(208, 15, 53)", "#D00F35", "rgb <0.81569, 0.05882, 0.20784>"},
    {0, 0, 0, 0, "RGB(0, 0, 0)", "#000000", "rgb <0, 0, 0>"},
    {255, 255, 255, 16777215, "RGB(255, 255, 255)", "#FFFFFF", "rgb <1, 1, 1>"},
    {128, 128, 128, 8421504, "RGB(128, 128, 128)", "#808080", "rgb <0.50196, 0.50196, 0.50196>"},
    {1, 14, 255, 16715265, "RGB(1, 14, 255)", "#010EFF", "rgb <0.00392, 0.0549, 1>"},
    {51, 10, 192, 12585523, "RGB(51, 10, 192)", "#330AC0", "rgb <0.2, 0.03922, 0.75294>"},
};

TEST(Farbe, CreateSetsDefaultFormatsAndNothingElse) {
  TFarbe f;
  EXPECT_EQ(f.HexFormat, "#%.2x%.2x%.2x");
  EXPECT_EQ(f.PovFormat, "rgb <%s, %s, %s>");
  EXPECT_EQ(f.Color, 0u);
  EXPECT_EQ(f.RGBText, "");
  EXPECT_EQ(f.HexText, "");
  EXPECT_EQ(f.PovText, "");
}

TEST(Farbe, NotationsOfKnownColors) {
  for (const auto& c : kNotations) {
    SCOPED_TRACE(c.rgbText);
    for (uint8_t kind : {0, 1}) {
      TFarbe f;
      TColorParts src;
      src.Color = kind == 0 ? RGB(c.r, c.g, c.b) : 0xDEADBEEF;  // kind 1 must not read Color
      src.Red = kind == 1 ? c.r : -7;                           // kind 0 must not read these
      src.Green = kind == 1 ? c.g : -7;
      src.Blue = kind == 1 ? c.b : -7;
      f.SetColor(kind, src);
      EXPECT_EQ(static_cast<int32_t>(f.Color), c.number) << "kind " << int(kind);
      EXPECT_EQ(f.Red, c.r);
      EXPECT_EQ(f.Green, c.g);
      EXPECT_EQ(f.Blue, c.b);
      EXPECT_EQ(f.RedByte, c.r);
      EXPECT_EQ(f.GreenByte, c.g);
      EXPECT_EQ(f.BlueByte, c.b);
      EXPECT_EQ(f.RGBText, c.rgbText);
      EXPECT_EQ(f.HexText, c.hexText);
      EXPECT_EQ(f.PovText, c.povText);
    }
  }
}

TEST(Farbe, KindOneWrapsComponentsToTheirLowByte) {
  TFarbe f;
  TColorParts src;
  // Only the low eight bits survive: 300 - 256 = 44, 256 becomes 0 and -1 becomes 255.
  src.Red = 300;
  src.Green = 256;
  src.Blue = -1;
  f.SetColor(1, src);
  EXPECT_EQ(f.Red, 44);
  EXPECT_EQ(f.Green, 0);
  EXPECT_EQ(f.Blue, 255);
  EXPECT_EQ(f.Color, RGB(44, 0, 255));
  // A negative blue must not spill its sign bits into the byte above blue.
  EXPECT_EQ(f.Color >> 24, 0u);
}

TEST(Farbe, KindZeroKeepsTheUpperByte) {
  TFarbe f;
  TColorParts src;
  // From the lowest byte up this is 0x20, 0x40, 0x80, so red 32, green 64 and blue 128; the 0x01
  // on top stays in Color but reaches no component or text.
  src.Color = 25182240;  // 0x01804020
  f.SetColor(0, src);
  EXPECT_EQ(f.Color, 25182240u);
  EXPECT_EQ(f.Red, 32);
  EXPECT_EQ(f.Green, 64);
  EXPECT_EQ(f.Blue, 128);
  EXPECT_EQ(f.RGBText, "RGB(32, 64, 128)");
}

TEST(Farbe, FormatChangeShowsOnlyAtTheNextSetColorFromItsOwnMembers) {
  TFarbe f;
  TColorParts start;
  start.Color = RGB(208, 15, 53);
  f.SetColor(0, start);
  // Storing a format rebuilds nothing, so the old text must still stand here.
  f.HexFormat = kHexFormats[1];
  EXPECT_EQ(f.HexText, "#D00F35");
  // The record's own members as the source: they alias what SetColor writes.
  f.SetColor(0, *reinterpret_cast<const TColorParts*>(&f.Color));
  EXPECT_EQ(f.HexText, "$D00F35");
  EXPECT_EQ(f.Color, RGB(208, 15, 53));
  EXPECT_EQ(f.Red, 208);
}

TEST(Farbe, EveryMenuFormatForTheStartColor) {
  const char* hex[] = {"#D00F35", "$D00F35", "D00F35", "BGCOLOR=\"#D00F35\""};
  const char* pov[] = {"rgb <0.81569, 0.05882, 0.20784>", "rgbt <0.81569, 0.05882, 0.20784, 0.5>",
                       "rgbf <0.81569, 0.05882, 0.20784, 0.5>", "rgb (0.81569, 0.05882, 0.20784)",
                       "pigment {rgb <0.81569, 0.05882, 0.20784>}"};
  for (int h = 0; h < 4; ++h) {
    for (int p = 0; p < 5; ++p) {
      // A fresh record for each pair keeps texts of the previous formats from passing the checks.
      TFarbe f;
      f.HexFormat = kHexFormats[h];
      f.PovFormat = kPovFormats[p];
      TColorParts start;
      start.Color = RGB(208, 15, 53);
      f.SetColor(0, start);
      EXPECT_EQ(f.HexText, hex[h]) << "hex format " << h;
      EXPECT_EQ(f.PovText, pov[p]) << "pov format " << p;
      EXPECT_EQ(f.RGBText, "RGB(208, 15, 53)");
    }
  }
}

TEST(Farbe, InvariantsHoldForEveryByteValue) {
  TFarbe f;
  for (int v = 0; v < 256; ++v) {
    TColorParts src;
    // As v runs from 0 to 255, each component takes every byte value once, and the three mostly
    // differ, so swapped channels show up. The top byte is v too, which proves that it is masked
    // out of blue.
    src.Color = RGB(v, 255 - v, v ^ 0x5A) | (static_cast<TColor>(v) << 24);
    f.SetColor(0, src);
    ASSERT_EQ(f.Red, static_cast<int32_t>(f.Color & 0xFF)) << v;
    ASSERT_EQ(f.Green, static_cast<int32_t>((f.Color >> 8) & 0xFF)) << v;
    ASSERT_EQ(f.Blue, static_cast<int32_t>((f.Color >> 16) & 0xFF)) << v;
    ASSERT_EQ(f.RedByte, f.Red) << v;
  }
}

}  // namespace
