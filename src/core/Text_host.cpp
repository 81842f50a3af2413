// Host build: the single-byte code page is taken as Latin-1.
#include "core/Text.h"

#include <utility>

namespace ui {

std::string AnsiToUtf8(AnsiView ansi) {
  std::string out;
  out.reserve(ansi.size());
  for (unsigned char c : ansi.bytes()) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// Decodes as the system does: an invalid or overlong sequence and a
// character outside Latin-1 each give one '?', so no control character can
// come out of bytes that did not spell it.
AnsiText Utf8ToAnsi(const std::string& utf8) {
  std::string out;
  const size_t n = utf8.size();
  auto byte = [&](size_t i) { return static_cast<unsigned char>(utf8[i]); };
  auto continuation = [&](size_t i) { return i < n && (byte(i) & 0xC0) == 0x80; };
  for (size_t i = 0; i < n;) {
    const unsigned char c = byte(i);
    if (c < 0x80) {
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    // Sequence length, the lead byte's bits, and the least code point that
    // needs this length (anything below it is overlong).
    size_t length = 0;
    unsigned long code = 0, least = 0;
    if (c >= 0xC2 && c <= 0xDF) {
      length = 2;
      code = c & 0x1F;
      least = 0x80;
    } else if (c >= 0xE0 && c <= 0xEF) {
      length = 3;
      code = c & 0x0F;
      least = 0x800;
    } else if (c >= 0xF0 && c <= 0xF4) {
      length = 4;
      code = c & 0x07;
      least = 0x10000;
    }
    size_t used = 1;
    while (length && used < length && continuation(i + used)) {
      code = (code << 6) | (byte(i + used) & 0x3F);
      ++used;
    }
    const bool whole = length && used == length && code >= least && code <= 0x10FFFF &&
                       !(code >= 0xD800 && code <= 0xDFFF);
    out += whole && code < 0x100 ? static_cast<char>(code) : '?';
    i += used;
  }
  return AnsiText(std::move(out));
}

}  // namespace ui
