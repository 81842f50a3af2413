// What a screen reader is told of captions: the text without the access
// key's mark, and the shortcut the mark gives.
#include <gtest/gtest.h>

#include "core/Accessibility.h"

namespace {

TEST(AccessibilityText, CaptionsWithoutTheirMarksAndTheShortcutTheyGive) {
  struct {
    const char *caption, *text, *shortcut;
  } cases[] = {
      {"&WinColors", "WinColors", "Alt+W"},
      {"Color &Picker Mode", "Color Picker Mode", "Alt+P"},
      {"He&x Value (no '#')", "Hex Value (no '#')", "Alt+X"},
      {"&r", "r", "Alt+R"},
      {"About ...", "About ...", ""},
      {"Fish && Chips", "Fish & Chips", ""},
      {"&&&Save", "&Save", "Alt+S"},
      {"Save &&&As", "Save &As", "Alt+A"},
      {"E&xit && &Quit", "Exit & Quit", "Alt+X"},  // the first mark counts
      {"&1 Item", "1 Item", "Alt+1"},
      {"\xC3\x9C&\xC3\xBC"
       "ber",
       "\xC3\x9C\xC3\xBC"
       "ber",
       "Alt+\xC3\xBC"},
      {"& space", " space", ""},
      {"ends with &", "ends with &", ""},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ui::CaptionText(c.caption), c.text) << c.caption;
    EXPECT_EQ(ui::AccessKeyText(c.caption), c.shortcut) << c.caption;
  }
}

}  // namespace
