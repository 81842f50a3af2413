#include "core/Errors.h"

#include "core/Text.h"

namespace ui {

namespace {

// Control characters by their names in angle brackets ("<NUL>"): a NUL
// would cut the message short, and the others show as nothing. The message
// box font has no glyphs for the Unicode control pictures.
std::string Visible(const std::string& utf8) {
  static const char* const kNames[32] = {"NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL",
                                         "BS",  "HT",  "LF",  "VT",  "FF",  "CR",  "SO",  "SI",
                                         "DLE", "DC1", "DC2", "DC3", "DC4", "NAK", "SYN", "ETB",
                                         "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};
  std::string out;
  for (unsigned char c : utf8) {
    if (c < 0x20 || c == 0x7F) {
      out += '<';
      out += c == 0x7F ? "DEL" : kNames[c];
      out += '>';
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

}  // namespace

EConvertError EConvertError::NotAnInteger(const AnsiText& text) {
  return EConvertError("'" + Visible(AnsiToUtf8(text)) + "' ist kein g\xC3\xBCltiger Integerwert");
}

EInOutError::EInOutError(int code) : Exception("E/A-Fehler " + std::to_string(code)), code_(code) {}

EFCreateError::EFCreateError(const std::string& utf8FileName)
    : Exception("Datei " + utf8FileName + " kann nicht erstellt werden") {}

}  // namespace ui
