#pragma once
// Every text of the current color that the main window shows and copies,
// one row each: the four notation labels and the three component swatches.
// The window's code reads only this table for what a copy source shows,
// what a click on it copies, what a screen reader hears of it, its keys and
// its format menu; the layout gives each source its place and Tag.
// Window-free.
#include <cstddef>
#include <string>

#include "Main/core/Farbe.h"
#include "core/TextFormat.h"

// A notation's choice of formats: its label's popup menu, whose items bind
// the handler named here, each choosing the format at its Tag.
struct NotationFormats {
  const char* command = nullptr;          // the item in the window's menu; null for no format menu
  const char* handler = nullptr;          // the handler that the menu's items bind in the layout
  std::string TFarbe::*format = nullptr;  // the record's member that a choice sets
  const char* const* choices = nullptr;   // the formats, by the menu item's Tag
  size_t count = 0;
};

struct Notation {
  const char* control;                 // the copy source's name in the layout
  int tag;                             // its Tag there, by which CopyToClipboard knows it
  std::string (*text)(const TFarbe&);  // what a click copies; a label shows it as its caption
  // A swatch shows this color in place of the text, which is then its value
  // for a screen reader; null for a label.
  TColor (*swatch)(const TFarbe&);
  const char* name;         // what a screen reader calls a swatch (a label is called by its text)
  const char* description;  // what a screen reader is told the label is
  char key;                 // Ctrl+<key> copies it, Ctrl+Shift+<key> opens its formats; 0 for none
  const char* command;      // its copy in the window's menu, shown with the key
  NotationFormats formats;
};

namespace notation_rows {

constexpr Notation Label(const char* control, int tag, std::string (*text)(const TFarbe&),
                         const char* description, char key, const char* command,
                         NotationFormats formats = {}) {
  return {control, tag, text, nullptr, nullptr, description, key, command, formats};
}

constexpr Notation Swatch(const char* control, int tag, std::string (*text)(const TFarbe&),
                          TColor (*swatch)(const TFarbe&), const char* name) {
  return {control, tag, text, swatch, name, nullptr, 0, nullptr, {}};
}

template <size_t N>
constexpr NotationFormats Formats(const char* command, const char* handler,
                                  std::string TFarbe::*format, const char* const (&choices)[N]) {
  return {command, handler, format, choices, N};
}

}  // namespace notation_rows

// In the order in which SetControls refreshes them; the window's menu lists
// the copies, then the format menus, each in the order of their keys.
inline constexpr Notation kNotations[] = {
    notation_rows::Swatch(
        "panRed", 3, [](const TFarbe& f) { return ui::IntToStr(f.RedByte); },
        [](const TFarbe& f) -> TColor { return RGB(f.RedByte, 0, 0); }, "Copy Red value"),
    notation_rows::Swatch(
        "PanGreen", 4, [](const TFarbe& f) { return ui::IntToStr(f.GreenByte); },
        [](const TFarbe& f) -> TColor { return RGB(0, f.GreenByte, 0); }, "Copy Green value"),
    notation_rows::Swatch(
        "PanBlue", 5, [](const TFarbe& f) { return ui::IntToStr(f.BlueByte); },
        [](const TFarbe& f) -> TColor { return RGB(0, 0, f.BlueByte); }, "Copy Blue value"),
    notation_rows::Label(
        "lblRGB", 0, [](const TFarbe& f) { return f.RGBText; }, "Decimal RGB notation", '1',
        "Copy &RGB"),
    notation_rows::Label(
        "lblhex", 1, [](const TFarbe& f) { return f.HexText; }, "Hexadecimal notation", '2',
        "Copy &hex",
        notation_rows::Formats("He&x format", "SetHexFormatString", &TFarbe::HexFormat,
                               kHexFormats)),
    notation_rows::Label(
        "lblPov", 2, [](const TFarbe& f) { return f.PovText; }, "POV-Ray notation", '4',
        "Copy &POV-Ray",
        notation_rows::Formats("POV-Ray f&ormat", "SetPOVFormatString", &TFarbe::PovFormat,
                               kPovFormats)),
    // The color number is no member of the record: the number read as signed.
    notation_rows::Label(
        "lbl32bit", 6, [](const TFarbe& f) { return ui::IntToStr(static_cast<int32_t>(f.Color)); },
        "32-bit color number", '3', "Copy &32-bit number"),
};

// The key of a notation's copy, "Ctrl+2", or of its format menu, "Ctrl+Shift+2".
inline std::string KeyText(const Notation& n, bool formats) {
  return std::string(formats ? "Ctrl+Shift+" : "Ctrl+") + n.key;
}

// The table's own rules, so that a new row that breaks one does not build.
namespace notation_rows {

constexpr bool SameText(const char* a, const char* b) {
  while (*a && *a == *b) ++a, ++b;
  return *a == *b;
}

constexpr bool RowsAreSound() {
  for (const Notation& n : kNotations) {
    // A source has a name and one word for a screen reader: a swatch its
    // name, a label its description. (The function pointers are not read
    // here: comparing one is no constant expression for every compiler.)
    if (!n.control || !n.name == !n.description) return false;
    // A key is a label's, a digit, and copies from the window's menu as well.
    if (n.key && (n.key < '1' || n.key > '9' || !n.command || n.name)) return false;
    // A format menu opens by its key, and has formats to choose from.
    if (n.formats.command &&
        (!n.key || !n.formats.handler || !n.formats.format || n.formats.count == 0))
      return false;
  }
  return true;
}

constexpr bool NoTwoAlike() {
  constexpr size_t count = sizeof(kNotations) / sizeof(kNotations[0]);
  for (size_t i = 0; i < count; ++i)
    for (size_t j = i + 1; j < count; ++j) {
      const Notation &a = kNotations[i], &b = kNotations[j];
      if (a.tag == b.tag || SameText(a.control, b.control) || (a.key && a.key == b.key))
        return false;
    }
  return true;
}

static_assert(RowsAreSound(), "a notation lacks a part it needs");
static_assert(NoTwoAlike(), "two notations share a Tag, a control or a key");

}  // namespace notation_rows
