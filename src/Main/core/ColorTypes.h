#pragma once
// The record in which a color is handed to TFarbe::SetColor.
#include <cstdint>

#include "core/Color.h"

struct TColorParts {
  TColor Color = 0;
  int32_t Red = 0;
  int32_t Green = 0;
  int32_t Blue = 0;
};
