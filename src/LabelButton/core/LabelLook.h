#pragma once
// How a link label looks: its font color and underline, moving between
// Normal, Hover, Flash and Clicked as the pointer and clicks arrive.
#include <cstring>
#include <string>

#include "core/Color.h"

class LabelLook {
 public:
  TColor FontColor = clBlack;
  bool Underline = false;

  TColor StandardFontColor() const { return standard_; }
  TColor HighLightColor() const { return highlight_; }
  // Stores the color and shows it at once, in any state.
  void SetStandardFontColor(TColor c) {
    standard_ = c;
    FontColor = c;
  }
  // Stores the color only; it shows at the next hover or click.
  void SetHighLightColor(TColor c) { highlight_ = c; }

  // After the layout is applied: whatever color it gave, show the standard.
  void Loaded() { FontColor = standard_; }
  // Pointer enters or leaves; a disabled label does not change. True if the
  // look changed and needs a repaint.
  bool Enter(bool enabled);
  bool Leave(bool enabled);
  // The click flash: yellow, then the highlight color. Underline stays.
  void FlashOn() { FontColor = clYellow; }
  void FlashOff() { FontColor = highlight_; }

 private:
  TColor standard_ = clBlack;
  TColor highlight_ = clBlue;
};

// True when caption holds "&" followed by ch, compared exactly.
bool CaptionHasAccel(const std::string& caption, char ch);

// A text of at most N single-byte characters held inside its owner; longer
// texts are cut.
template <size_t N>
class BoundedText {
 public:
  void Assign(const std::string& s) {
    const size_t n = s.size() < N ? s.size() : N;
    std::memcpy(buf_, s.data(), n);
    buf_[n] = '\0';
    len_ = n;
  }
  std::string Get() const { return std::string(buf_, len_); }
  static constexpr size_t Capacity = N;

 private:
  char buf_[N + 1] = {};
  size_t len_ = 0;
};
