#include "core/HexPair.h"

#include "core/TextFormat.h"

namespace {

// One digit, or -1 for a character above "F". A missing character (index
// past the end) converts like a non-digit: the empty text fails.
int32_t Digit(const std::string& upper, size_t index) {
  if (index >= upper.size()) return ui::StrToInt(ui::AnsiText(""));
  const auto code = static_cast<unsigned char>(upper[index]);
  if (code > 0x46) return -1;
  if (code >= 0x41) return code - 55;
  return ui::StrToInt(ui::AnsiText(std::string(1, static_cast<char>(code))));
}

}  // namespace

int32_t HexPairValue(const std::string& text) {
  const std::string upper = ui::UpperCase(text);
  const int32_t high = Digit(upper, 0);
  if (high < 0) return -1;
  const int32_t low = Digit(upper, 1);
  if (low < 0) return -1;
  return high * 16 + low;
}
