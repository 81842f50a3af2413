#pragma once
// The About window's sweep through the RGB cube, without the window: the
// animation state, one timer step and the fill of one frame.
//
// The state lives at module level and outlasts each showing of the window, so
// a new showing goes on with the Tick where the last one stopped.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace about {

// Which mapping of counters to channels is drawn: 0 to 5, and 6 for one step
// that draws nothing.
extern uint8_t Phase;
// The value of the swept channel; 0 to 255, 256 between two steps.
extern int32_t Tick;
// The pixel the fill loop is at. After a fill they are at the frame's width and height.
extern int32_t ColumnCounter;
extern int32_t RowCounter;
// Each refers to ColumnCounter, RowCounter or Tick, or is null (reads as 0).
extern const int32_t* RedSource;
extern const int32_t* GreenSource;
extern const int32_t* BlueSource;

// A 24-bit frame as a Windows DIB holds it: bytes blue, green, red per pixel,
// `stride` bytes per row (DIBs pad rows to 4 bytes), rows top-down or
// bottom-up. `bits` may point into a DIB section.
struct PlaneBuffer {
  int32_t width = 0;
  int32_t height = 0;
  int32_t stride = 0;
  bool topDown = true;
  uint8_t* bits = nullptr;

  // Row y counted from the top of the picture.
  uint8_t* Row(int32_t y) const {
    const int32_t fromStart = topDown ? y : height - 1 - y;
    return bits + static_cast<ptrdiff_t>(fromStart) * stride;
  }
  // Blue, green and red of pixel (x, y), counted from the top left.
  uint8_t* Pixel(int32_t x, int32_t y) const { return Row(y) + 3 * static_cast<ptrdiff_t>(x); }
};

// Bytes per row of a 24-bit DIB of this width.
constexpr int32_t DibStride(int32_t width) { return (width * 3 + 3) / 4 * 4; }

// A frame over `storage`, which it resizes to fit.
PlaneBuffer MakePlaneBuffer(std::vector<uint8_t>& storage, int32_t width, int32_t height,
                            bool topDown);

// What the window's creation does: clear the sources and start at phase 0.
// Tick and the counters keep their values.
void AnimationReset();

// Points the three sources at the counters of a phase from 0 to 5.
void PointSources(uint8_t phase);

// One timer step. Returns whether a frame was drawn into `plane`; the step of
// phase 6 draws nothing and leaves the last frame in place.
bool AnimationStep(const PlaneBuffer& plane);

// Fills every pixel: each channel is the low byte of the counter its source
// refers to, with the column counter running 0.. across and the row counter
// 0.. down. Column and row 256 repeat column and row 0.
void DrawPlane(const PlaneBuffer& plane);

}  // namespace about
