#include "About/core/AboutAnimation.h"

#include <cstring>

namespace about {

uint8_t Phase = 0;
int32_t Tick = 0;
int32_t ColumnCounter = 0;
int32_t RowCounter = 0;
const int32_t* RedSource = nullptr;
const int32_t* GreenSource = nullptr;
const int32_t* BlueSource = nullptr;

namespace {

// Red, green and blue source of each phase.
const int32_t* const kPhaseSources[6][3] = {
    {&ColumnCounter, &RowCounter, &Tick}, {&RowCounter, &ColumnCounter, &Tick},
    {&ColumnCounter, &Tick, &RowCounter}, {&RowCounter, &Tick, &ColumnCounter},
    {&Tick, &ColumnCounter, &RowCounter}, {&Tick, &RowCounter, &ColumnCounter},
};

// The unit the fill writes: an SSE2 register where the compiler has one, else a
// machine word.
#if defined(__SSE2__)
typedef uint8_t Block __attribute__((vector_size(16)));
#else
using Block = uintptr_t;
#endif

}  // namespace

PlaneBuffer MakePlaneBuffer(std::vector<uint8_t>& storage, int32_t width, int32_t height,
                            bool topDown) {
  PlaneBuffer plane;
  plane.width = width;
  plane.height = height;
  plane.stride = DibStride(width);
  plane.topDown = topDown;
  storage.assign(static_cast<size_t>(plane.stride) * static_cast<size_t>(height), 0);
  plane.bits = storage.data();
  return plane;
}

void AnimationReset() {
  RedSource = GreenSource = BlueSource = nullptr;
  Phase = 0;
}

void PointSources(uint8_t phase) {
  if (phase > 5) return;
  RedSource = kPhaseSources[phase][0];
  GreenSource = kPhaseSources[phase][1];
  BlueSource = kPhaseSources[phase][2];
}

bool AnimationStep(const PlaneBuffer& plane) {
  // The order matters: a Tick past 255 in phase 5 moves on to phase 6, which is
  // only taken back to 0 at the next step, so phase 6 lasts one step.
  if (Phase > 5) Phase = 0;
  if (Tick > 255) {
    Tick = 0;
    ++Phase;
  }
  bool drawn = false;
  if (Phase <= 5) {
    PointSources(Phase);
    DrawPlane(plane);
    drawn = true;
  }
  ++Tick;
  return drawn;
}

void DrawPlane(const PlaneBuffer& plane) {
  if (plane.width <= 0 || plane.height <= 0) return;
  const size_t rowBytes = static_cast<size_t>(plane.width) * 3;

  // Across a row, channels fed by the column counter step by one and every other
  // channel stays the same; down the frame only the row-fed channels change. So
  // each row is one fixed pattern with the row's value put into the row-fed
  // bytes, which lets the fill write whole blocks instead of single bytes.
  std::vector<uint8_t> pattern(rowBytes);
  bool rowFed[3] = {false, false, false};
  const int32_t* const sources[3] = {BlueSource, GreenSource, RedSource};  // DIB byte order
  for (int channel = 0; channel < 3; ++channel) {
    const int32_t* source = sources[channel];
    if (source == &RowCounter) {
      rowFed[channel] = true;
    } else if (source == &ColumnCounter) {
      for (int32_t x = 0; x < plane.width; ++x) pattern[3 * size_t(x) + channel] = uint8_t(x);
    } else if (source) {
      const uint8_t value = static_cast<uint8_t>(*source);
      for (int32_t x = 0; x < plane.width; ++x) pattern[3 * size_t(x) + channel] = value;
    }
  }

  // Three blocks hold a whole number of pixels (a block is 4, 8 or 16 bytes), so
  // the row-fed bytes sit at the same places in every third block.
  constexpr size_t kBlock = sizeof(Block), kPeriod = 3 * kBlock;
  uint8_t maskBytes[kPeriod];
  for (size_t i = 0; i < kPeriod; ++i) maskBytes[i] = rowFed[i % 3] ? 0xFF : 0;
  Block mask[3];
  std::memcpy(mask, maskBytes, kPeriod);

  for (RowCounter = 0; RowCounter < plane.height; ++RowCounter) {
    const uint8_t rowValue = static_cast<uint8_t>(RowCounter);
    uint8_t fillBytes[kBlock];
    std::memset(fillBytes, rowValue, kBlock);
    Block fill;
    std::memcpy(&fill, fillBytes, kBlock);
    const Block fill0 = mask[0] & fill, fill1 = mask[1] & fill, fill2 = mask[2] & fill;

    uint8_t* out = plane.Row(RowCounter);
    const uint8_t* in = pattern.data();
    size_t i = 0;
    for (; i + kPeriod <= rowBytes; i += kPeriod) {
      Block b0, b1, b2;
      std::memcpy(&b0, in + i, kBlock);
      std::memcpy(&b1, in + i + kBlock, kBlock);
      std::memcpy(&b2, in + i + 2 * kBlock, kBlock);
      b0 |= fill0;
      b1 |= fill1;
      b2 |= fill2;
      std::memcpy(out + i, &b0, kBlock);
      std::memcpy(out + i + kBlock, &b1, kBlock);
      std::memcpy(out + i + 2 * kBlock, &b2, kBlock);
    }
    for (; i < rowBytes; ++i) out[i] = rowFed[i % 3] ? rowValue : in[i];
  }
  ColumnCounter = plane.width;
}

}  // namespace about
