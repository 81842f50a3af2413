// Host build: the single-byte code page is taken as Latin-1.
#include "ui/Text.h"

namespace ui {

std::string AnsiToUtf8(const std::string& ansi) {
  std::string out;
  out.reserve(ansi.size());
  for (unsigned char c : ansi) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      // Two bytes carry the eight bits: 0xE4 gives 0xC0 | 3 = 0xC3, then 0x80 | 0x24 = 0xA4.
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::string Utf8ToAnsi(const std::string& utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(utf8[i]);
    // Lead bytes 0xC0 to 0xC3 are those whose value fits one byte: 0xC3 0xA4 gives back 0xE4. A
    // lead byte that ends the text has no partner to read and becomes '?'.
    if (c >= 0xC0 && c < 0xC4 && i + 1 < utf8.size()) {
      out += static_cast<char>(((c & 0x03) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3F));
    } else if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      out += '?';
    }
  }
  return out;
}

}  // namespace ui
