// The formatting routines behind every notation and the integer conversion.
#include <gtest/gtest.h>

#include "core/Errors.h"
#include "core/TextFormat.h"

namespace {

// Values are rounded to five decimals and then lose their trailing zeros: 14 / 255 is 0.054901...,
// so 0.05490 becomes 0.0549.
TEST(FormatFloat5, Picture) {
  struct {
    int byte;
    const char* text;
  } cases[] = {{0, "0"},         {255, "1"},       {51, "0.2"},     {14, "0.0549"},
               {1, "0.00392"},   {15, "0.05882"},  {53, "0.20784"}, {128, "0.50196"},
               {208, "0.81569"}, {254, "0.99608"}, {102, "0.4"},    {153, "0.6"}};
  for (const auto& c : cases) EXPECT_EQ(ui::FormatFloat5(c.byte / 255.0), c.text) << c.byte;
  EXPECT_EQ(ui::FormatFloat5(2.5), "2.5");
  // The two sides of the rounding limit: 0.4 of the last decimal drops to a bare 0 without a
  // point, half of it rounds up.
  EXPECT_EQ(ui::FormatFloat5(0.000004), "0");
  EXPECT_EQ(ui::FormatFloat5(0.000005), "0.00001");
}

TEST(FormatFloat5, EveryByteHasAtMostFiveDecimalsAndNoTrailingZero) {
  for (int b = 0; b < 256; ++b) {
    const std::string t = ui::FormatFloat5(b / 255.0);
    auto dot = t.find('.');
    // Whole results have no point, as for bytes 0 and 255, so there are no decimals to check.
    if (dot == std::string::npos) continue;
    EXPECT_LE(t.size() - dot - 1, 5u) << t;
    EXPECT_NE(t.back(), '0') << t;
    // Half of the fifth decimal is the most that correct rounding can move a value.
    EXPECT_NEAR(std::stod(t), b / 255.0, 0.000005) << t;
  }
}

TEST(Format, Placeholders) {
  // The hexadecimal digits are upper case although the placeholder has a small x, and 10 is padded
  // to 0A.
  EXPECT_EQ(ui::Format("%.2x|%.2x|%.2x", {10, 208, 0}), "0A|D0|00");
  EXPECT_EQ(ui::Format("%d,%d", {-5, 2147483647}), "-5,2147483647");
  // Inserted text is not scanned again, so a %d inside an argument stays as it is.
  EXPECT_EQ(ui::Format("<%s>", {std::string("a%d")}), "<a%d>");
  EXPECT_EQ(ui::Format("100% plain", {}), "100% plain");
  EXPECT_EQ(ui::Format("%.2x%.2x%.2x,%s", {10, 0, 255, std::string("Sky")}), "0A00FF,Sky");
}

// Blanks are accepted before the number but not after it, and a value beyond 32 bits is an error
// instead of wrapping round: 2147483647 passes, 2147483648 does not.
TEST(StrToInt, AcceptsAndRejects) {
  struct {
    const char* text;
    int32_t value;
  } ok[] = {{"0", 0},
            {"208", 208},
            {"  42", 42},
            {"999", 999},
            {"-3", -3},
            {"+7", 7},
            {"007", 7},
            {"2147483647", 2147483647},
            {"-2147483648", INT32_MIN}};
  for (const auto& c : ok) EXPECT_EQ(ui::StrToInt(ui::AnsiText(c.text)), c.value) << c.text;

  struct {
    const char* text;
    const char* message;
  } bad[] = {
      {"", "'' ist kein g\xC3\xBCltiger Integerwert"},
      {" ", "' ' ist kein g\xC3\xBCltiger Integerwert"},
      {"1 2", "'1 2' ist kein g\xC3\xBCltiger Integerwert"},
      {"12 ", "'12 ' ist kein g\xC3\xBCltiger Integerwert"},
      {"-", "'-' ist kein g\xC3\xBCltiger Integerwert"},
      {"#", "'#' ist kein g\xC3\xBCltiger Integerwert"},
      {"2147483648", "'2147483648' ist kein g\xC3\xBCltiger Integerwert"},
  };
  for (const auto& c : bad) {
    try {
      ui::StrToInt(ui::AnsiText(c.text));
      // Reached only if the call returned; without it a text wrongly accepted would pass
      // unnoticed.
      ADD_FAILURE() << "no error for '" << c.text << "'";
    } catch (const ui::EConvertError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

TEST(UpperCase, OnlyAsciiLetters) {
  EXPECT_EQ(ui::UpperCase("d00f35"), "D00F35");
  // The byte E4 is no ASCII letter and stays, and { is the character right after z, so a range
  // check one too wide would show.
  EXPECT_EQ(ui::UpperCase("\xE4z{"), "\xE4Z{");
}

}  // namespace
