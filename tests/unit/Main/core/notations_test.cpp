// The table of the main window's copy sources, read without a window: what
// each row shows and copies for a known color, and what its format menu
// sets in the record.
#include <gtest/gtest.h>

#include <string>

#include "Main/core/Notations.h"

namespace {

// The tests find a row of kNotations by its control name and call the row's own functions on a
// TFarbe holding RGB(208, 15, 53). Row returns null when no control has that name. A format choice
// travels from the row's choices into the record, and the row's text function shows it only after
// SetColor has run again.
const Notation* Row(const char* control) {
  for (const Notation& n : kNotations)
    if (std::string(n.control) == control) return &n;
  return nullptr;
}

TFarbe Red208() {
  TFarbe f;
  f.SetColor(0, TFarbe::SplitColor(RGB(208, 15, 53)));
  return f;
}

TEST(Notations, EachSourceShowsAndCopiesItsNotationOfTheColor) {
  const struct {
    const char* control;
    const char* text;
    char key;
  } cases[] = {
      {"lblRGB", "RGB(208, 15, 53)", '1'},
      {"lblhex", "#D00F35", '2'},
      {"lbl32bit", "3477456", '3'},
      {"lblPov", "rgb <0.81569, 0.05882, 0.20784>", '4'},
      {"panRed", "208", 0},
      {"PanGreen", "15", 0},
      {"PanBlue", "53", 0},
  };
  const TFarbe f = Red208();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.control);
    const Notation* n = Row(c.control);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->text(f), c.text);
    EXPECT_EQ(n->key, c.key);
  }
  // Every case above found its row, so with distinct control names equal sizes mean that no row
  // goes untested; a new row needs a case here.
  EXPECT_EQ(std::size(kNotations), std::size(cases));
  // A swatch shows its component alone.
  EXPECT_EQ(Row("panRed")->swatch(f), RGB(208, 0, 0));
  EXPECT_EQ(Row("PanGreen")->swatch(f), RGB(0, 15, 0));
  EXPECT_EQ(Row("PanBlue")->swatch(f), RGB(0, 0, 53));
}

TEST(Notations, AFormatChoiceSetsTheRecordsFormatAndTheTextFollows) {
  const struct {
    const char* control;
    size_t choice;
    const char* text;
  } cases[] = {
      {"lblhex", 1, "$D00F35"},
      {"lblhex", 3, "BGCOLOR=\"#D00F35\""},
      {"lblPov", 3, "rgb (0.81569, 0.05882, 0.20784)"},
      {"lblPov", 4, "pigment {rgb <0.81569, 0.05882, 0.20784>}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.control) + " format " + std::to_string(c.choice));
    const Notation* n = Row(c.control);
    ASSERT_NE(n, nullptr);
    ASSERT_LT(c.choice, n->formats.count);
    TFarbe f = Red208();
    // The row holds a pointer to a TFarbe member, so this one statement writes whichever format
    // string belongs to the row.
    f.*(n->formats.format) = n->formats.choices[c.choice];
    // Setting the record's own color again rebuilds the texts; without this call the text would
    // still be in the default format.
    f.SetColor(0, f.Parts());
    EXPECT_EQ(n->text(f), c.text);
  }
  EXPECT_EQ(Row("lblRGB")->formats.count, 0u);
  EXPECT_EQ(Row("lbl32bit")->formats.count, 0u);
}

}  // namespace
