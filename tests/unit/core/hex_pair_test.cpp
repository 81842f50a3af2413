// Two hexadecimal characters to a byte, and how malformed pairs fail.
#include <gtest/gtest.h>

#include "core/Errors.h"
#include "core/HexPair.h"

namespace {

TEST(HexPairValue, Values) {
  struct {
    const char* text;
    int32_t value;
  } cases[] = {
      {"d0", 208},
      {"0F", 15},
      {"ff", 255},
      {"a5", 165},
      {"00", 0},
      {"9A", 154},
      {"G1", -1},
      {"1G", -1},
      {"5g", -1},
      {"G", -1},
      {"Gx", -1},
      {"\xE4"
       "0",
       -1},
      {"0\xC4", -1},
      {"FFA500", 255},  // only the first two characters count
      {"G ", -1},       // the second character is not examined after a failing first
  };
  for (const auto& c : cases) EXPECT_EQ(HexPairValue(c.text), c.value) << "'" << c.text << "'";
}

TEST(HexPairValue, ConversionErrors) {
  struct {
    const char* text;
    const char* named;  // the one-character text the error names
  } cases[] = {{"F ", "' '"}, {"F", "''"},   {"", "''"},    {" F", "' '"},
               {"#0", "'#'"}, {"0,", "','"}, {"@1", "'@'"}, {"1-", "'-'"}};
  for (const auto& c : cases) {
    try {
      HexPairValue(c.text);
      ADD_FAILURE() << "no error for '" << c.text << "'";
    } catch (const ui::EConvertError& e) {
      EXPECT_EQ(std::string(e.what()),
                std::string(c.named) + " ist kein g\xC3\xBCltiger Integerwert")
          << "'" << c.text << "'";
    }
  }
}

}  // namespace
