// The link label's look states, its accelerator rule and its bounded texts.
#include <gtest/gtest.h>

#include "LabelButton/core/LabelLook.h"

namespace {

TEST(LabelLook, StatesFollowPointerAndClicks) {
  LabelLook look;
  look.Loaded();
  struct Step {
    const char* what;
    void (*act)(LabelLook&);
    TColor color;
    bool underline;
  } steps[] = {
      {"normal after load", [](LabelLook&) {}, clBlack, false},
      {"hover", [](LabelLook& l) { l.Enter(true); }, clBlue, true},
      {"flash", [](LabelLook& l) { l.FlashOn(); }, clYellow, true},
      {"clicked", [](LabelLook& l) { l.FlashOff(); }, clBlue, true},
      {"leave", [](LabelLook& l) { l.Leave(true); }, clBlack, false},
      {"click without hover",
       [](LabelLook& l) {
         l.FlashOn();
         l.FlashOff();
       },
       clBlue, false},
      {"enter and leave again",
       [](LabelLook& l) {
         l.Enter(true);
         l.Leave(true);
       },
       clBlack, false},
  };
  for (const auto& s : steps) {
    s.act(look);
    EXPECT_EQ(look.FontColor, s.color) << s.what;
    EXPECT_EQ(look.Underline, s.underline) << s.what;
  }
}

TEST(LabelLook, DisabledIgnoresThePointer) {
  LabelLook look;
  look.Loaded();
  EXPECT_FALSE(look.Enter(false));
  EXPECT_EQ(look.FontColor, clBlack);
  EXPECT_FALSE(look.Underline);
  // Hovered, then disabled: the highlight stays until an enabled leave.
  look.Enter(true);
  EXPECT_FALSE(look.Leave(false));
  EXPECT_EQ(look.FontColor, clBlue);
  EXPECT_TRUE(look.Underline);
  EXPECT_TRUE(look.Leave(true));
  EXPECT_EQ(look.FontColor, clBlack);
}

TEST(LabelLook, ColorWrites) {
  LabelLook look;
  look.Loaded();
  look.Enter(true);
  look.SetHighLightColor(RGB(1, 2, 3));  // shows only at the next hover or click
  EXPECT_EQ(look.FontColor, clBlue);
  look.SetStandardFontColor(RGB(9, 9, 9));  // shows at once, even while hovered
  EXPECT_EQ(look.FontColor, RGB(9, 9, 9));
  look.FlashOn();
  look.FlashOff();
  EXPECT_EQ(look.FontColor, RGB(1, 2, 3));
  // A layout's own font color gives way to the standard color when loaded.
  look.FontColor = RGB(200, 0, 0);
  look.Loaded();
  EXPECT_EQ(look.FontColor, RGB(9, 9, 9));
}

// Colors other than the defaults, so that a state cannot get its color right
// by falling back to black or blue.
TEST(LabelLook, EveryStateUsesTheColorsSet) {
  const TColor standard = RGB(10, 20, 30), highlight = RGB(40, 50, 60);
  LabelLook look;
  look.SetStandardFontColor(standard);
  look.SetHighLightColor(highlight);
  look.FontColor = clBlack;  // the layout's font color
  look.Loaded();
  struct Step {
    const char* what;
    void (*act)(LabelLook&);
    TColor color;
  } steps[] = {
      {"normal after load", [](LabelLook&) {}, standard},
      {"hover", [](LabelLook& l) { l.Enter(true); }, highlight},
      {"flash", [](LabelLook& l) { l.FlashOn(); }, clYellow},
      {"clicked", [](LabelLook& l) { l.FlashOff(); }, highlight},
      {"leave", [](LabelLook& l) { l.Leave(true); }, standard},
      {"disabled enter", [](LabelLook& l) { l.Enter(false); }, standard},
      {"enter again", [](LabelLook& l) { l.Enter(true); }, highlight},
      {"disabled leave", [](LabelLook& l) { l.Leave(false); }, highlight},
      {"leave again", [](LabelLook& l) { l.Leave(true); }, standard},
  };
  for (const auto& s : steps) {
    s.act(look);
    EXPECT_EQ(look.FontColor, s.color) << s.what;
  }
}

TEST(CaptionHasAccel, ExactCase) {
  struct {
    const char* caption;
    char ch;
    bool match;
  } cases[] = {{"&Copy", 'C', true},
               {"&Copy", 'c', false},
               {"Copy", 'C', false},
               {"A&&B", '&', true},
               {"A&B", '&', false},
               {"x &y", 'y', true},
               {"", 'a', false},
               {"&", '\0', false},
               // Two ampersands: the pair counts wherever it stands, so the
               // second letter and a letter after "&&" match too.
               {"&Red &Green", 'R', true},
               {"&Red &Green", 'G', true},
               {"&Red &Green", 'g', false},
               {"&Red &Green", 'e', false},
               {"A&&B", 'B', true},
               {"A&&B", 'A', false}};
  for (const auto& c : cases)
    EXPECT_EQ(CaptionHasAccel(c.caption, c.ch), c.match) << c.caption << " / " << c.ch;
}

TEST(BoundedText, KeepsAtMostItsCapacity) {
  BoundedText<80> name;
  EXPECT_EQ(name.Get(), "");
  name.Assign(std::string(200, 'x'));
  EXPECT_EQ(name.Get(), std::string(80, 'x'));
  name.Assign("short");
  EXPECT_EQ(name.Get(), "short");
  BoundedText<255> info;
  info.Assign(std::string(255, 'i') + "tail");
  EXPECT_EQ(info.Get().size(), 255u);
  info.Assign(std::string("a\0b", 3));  // embedded zero bytes are kept
  EXPECT_EQ(info.Get().size(), 3u);
}

}  // namespace
