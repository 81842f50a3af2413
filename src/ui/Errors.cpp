#include "ui/Errors.h"

#include "ui/Text.h"

namespace ui {

namespace {

// Control characters as their pictures (U+2400 on): a NUL would cut the
// message short, and the others show as nothing.
std::string Visible(const std::string& utf8) {
  std::string out;
  for (unsigned char c : utf8) {
    if (c < 0x20 || c == 0x7F) {
      const unsigned picture = c == 0x7F ? 0x2421 : 0x2400 + c;
      out += static_cast<char>(0xE0 | (picture >> 12));
      out += static_cast<char>(0x80 | ((picture >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (picture & 0x3F));
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

}  // namespace

EConvertError EConvertError::NotAnInteger(const std::string& ansiText) {
  return EConvertError("'" + Visible(AnsiToUtf8(ansiText)) +
                       "' ist kein g\xC3\xBCltiger Integerwert");
}

EInOutError::EInOutError(int code) : Exception("E/A-Fehler " + std::to_string(code)), code_(code) {}

EFCreateError::EFCreateError(const std::string& utf8FileName)
    : Exception("Datei " + utf8FileName + " kann nicht erstellt werden") {}

}  // namespace ui
