/*
 * Switches the look on hover and searches captions for accelerators.
 */
#include "LabelButton/core/LabelLook.h"

bool LabelLook::Enter(bool enabled) {
  if (!enabled) return false;
  Underline = true;
  FontColor = highlight_;
  return true;
}

bool LabelLook::Leave(bool enabled) {
  if (!enabled) return false;
  Underline = false;
  FontColor = standard_;
  return true;
}

bool CaptionHasAccel(const std::string& caption, char ch) {
  // With 'I' the pair is "&I": found in "&Info", not in "&info".
  const char pair[3] = {'&', ch, '\0'};
  return caption.find(std::string(pair, 2)) != std::string::npos;
}
