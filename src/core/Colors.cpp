#include "core/Colors.h"

#include <cstdlib>
#include <string>

namespace ui {

bool ColorFromName(const std::string& name, TColor& color) {
  static const struct {
    const char* name;
    TColor value;
  } kNames[] = {{"clBlack", clBlack},
                {"clWhite", clWhite},
                {"clBlue", clBlue},
                {"clYellow", clYellow},
                {"clRed", RGB(255, 0, 0)},
                {"clGreen", RGB(0, 128, 0)},
                {"clGray", clGray},
                {"clWindow", clWindow},
                {"clWindowText", clWindowText},
                {"clHighlight", clHighlight},
                {"clHighlightText", clHighlightText},
                {"clBtnFace", clBtnFace},
                {"clBtnShadow", clBtnShadow},
                {"clBtnHighlight", clBtnHighlight}};
  for (const auto& n : kNames) {
    if (name == n.name) {
      color = n.value;
      return true;
    }
  }
  if (name.size() == 7 && name[0] == '#') {
    char* end = nullptr;
    unsigned long v = std::strtoul(name.c_str() + 1, &end, 16);
    if (*end != '\0') return false;
    color = RGB(static_cast<int>((v >> 16) & 0xFF), static_cast<int>((v >> 8) & 0xFF),
                static_cast<int>(v & 0xFF));
    return true;
  }
  return false;
}

}  // namespace ui
