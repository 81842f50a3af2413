#pragma once
// Color values the layouts and controls use. System colors carry the high
// bit and the system color index; they are resolved when drawing.
#include <string>

#include "core/Color.h"

namespace ui {

constexpr TColor kSystemColorFlag = 0x80000000u;
constexpr TColor clWindow = kSystemColorFlag | 5;
constexpr TColor clWindowText = kSystemColorFlag | 8;
constexpr TColor clHighlight = kSystemColorFlag | 13;
constexpr TColor clHighlightText = kSystemColorFlag | 14;
constexpr TColor clBtnFace = kSystemColorFlag | 15;
constexpr TColor clBtnShadow = kSystemColorFlag | 16;
constexpr TColor clBtnHighlight = kSystemColorFlag | 20;
constexpr TColor clGray = 0x808080;

// A color by name ("clBtnFace", "clBlack") or as "#RRGGBB"; false if unknown.
bool ColorFromName(const std::string& name, TColor& color);

}  // namespace ui
