#include "ui/Accessibility.h"

namespace ui {

std::string CaptionText(const std::string& caption) {
  std::string text;
  text.reserve(caption.size());
  for (size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && i + 1 < caption.size()) ++i;  // "&x" is "x", "&&" is "&"
    text += caption[i];
  }
  return text;
}

std::string AccessKeyText(const std::string& caption) {
  for (size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    const char key = caption[i + 1];
    if (key == '&') {
      ++i;
      continue;
    }
    // Letters as the keyboard shows them; other characters as they stand.
    const char shown = key >= 'a' && key <= 'z' ? static_cast<char>(key - 'a' + 'A') : key;
    if (static_cast<unsigned char>(shown) < 0x80 && shown != ' ')
      return std::string("Alt+") + shown;
    return {};
  }
  return {};
}

}  // namespace ui
