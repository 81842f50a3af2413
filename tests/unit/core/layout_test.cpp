// The layout text format: nesting by indent, properties, strings and lists.
#include <gtest/gtest.h>

#include "core/Layout.h"

namespace {

// The parent of each entry follows from its indent: Label4 sits under Panel1, while popHex, back
// at two spaces, is again a child of the form.
TEST(Layout, NestingPropertiesAndStrings) {
  const char* text =
      "# a comment\n"
      "Form TForm1\n"
      "  Caption = \"Dab'n'Hue\"\n"
      "  Bounds = 50, 161, 187, 492\n"
      "  Panel Panel1\n"
      "    Align = top\n"
      "    Label Label4\n"
      "      Caption = \"Say \\\"hi\\\" \\\\ bye\"\n"
      "\n"
      "  PopupMenu popHex\n"
      "    MenuItem popHexDefault\n"
      "      Caption = \"Paste BGCOLOR=\\\"...\\\"\"\n";
  ui::LayoutNode form = ui::ParseLayout(text, "test");
  EXPECT_EQ(form.kind, "Form");
  EXPECT_EQ(form.name, "TForm1");
  // An ASSERT, since the following checks dereference the result and a null pointer would end the
  // whole run.
  ASSERT_NE(form.Find("Caption"), nullptr);
  EXPECT_EQ(form.Find("Caption")->value, "Dab'n'Hue");
  EXPECT_TRUE(form.Find("Caption")->quoted);
  // An unquoted value with commas stays one string here; dividing it is left to SplitList.
  EXPECT_EQ(form.Find("Bounds")->value, "50, 161, 187, 492");
  ASSERT_EQ(form.children.size(), 2u);
  EXPECT_EQ(form.children[0].name, "Panel1");
  ASSERT_EQ(form.children[0].children.size(), 1u);
  EXPECT_EQ(form.children[0].children[0].Find("Caption")->value, "Say \"hi\" \\ bye");
  EXPECT_EQ(form.children[1].children[0].Find("Caption")->value, "Paste BGCOLOR=\"...\"");
  // Lines count from 1, and the comment and the blank line count too: popHexDefault is on the
  // eleventh line of the text.
  EXPECT_EQ(form.children[1].children[0].line, 11);
}

TEST(Layout, Errors) {
  const char* bad[] = {
      "",                              // nothing
      "  Caption = \"x\"\n",           // property outside a node
      "Form A\nForm B\n",              // two top-level nodes
      "Form A\n  Caption = \"open\n",  // unterminated string
      "Form\n",                        // no name
      "Form A\n\tCaption = 1\n",       // tab indent
  };
  // Each text breaks one rule, and the text itself is printed when no LayoutError comes.
  for (const char* text : bad) EXPECT_THROW(ui::ParseLayout(text, "t"), ui::LayoutError) << text;
}

TEST(Layout, Lists) {
  using V = std::vector<std::string>;
  EXPECT_EQ(ui::SplitList("1, 2,3"), (V{"1", "2", "3"}));
  // Quotes are dropped and the blanks inside them kept, while the blank after a comma goes.
  EXPECT_EQ(ui::SplitList("\"MS Sans Serif\", 13, clBlack"), (V{"MS Sans Serif", "13", "clBlack"}));
  EXPECT_EQ(ui::SplitList("\"a, b\""), (V{"a, b"}));
  // An empty text gives no items, not one empty item.
  EXPECT_EQ(ui::SplitList(""), V{});
}

}  // namespace
