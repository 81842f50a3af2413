#include "core/Accessibility.h"

namespace ui {

const char kPressAction[] = "Press";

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
    if (key == ' ') return {};
    // Letters as the keyboard shows them; other characters as they stand,
    // a character of several bytes whole.
    if (key >= 'a' && key <= 'z') return std::string("Alt+") + static_cast<char>(key - 'a' + 'A');
    size_t end = i + 2;
    if (static_cast<unsigned char>(key) >= 0xC0) {
      while (end < caption.size() && (static_cast<unsigned char>(caption[end]) & 0xC0) == 0x80)
        ++end;
    }
    return "Alt+" + caption.substr(i + 1, end - i - 1);
  }
  return {};
}

}  // namespace ui
