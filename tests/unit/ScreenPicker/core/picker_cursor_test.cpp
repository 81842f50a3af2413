// The picker cursor's picture, and the .cur file that tools/make_cursor.py
// draws from its own copy of the same picture.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "ScreenPicker/core/PickerCursor.h"

namespace {

constexpr CursorPixel T = CursorPixel::Transparent;
constexpr CursorPixel B = CursorPixel::Black;
constexpr CursorPixel W = CursorPixel::White;

const char* Name(CursorPixel p) { return p == T ? "transparent" : p == B ? "black" : "white"; }

TEST(PickerCursorPixel, EdgesOfEachBand) {
  struct {
    int row, col;
    CursorPixel expected;
  } cases[] = {
      // clang-format off
      // Above the tip, the hot spot itself included.
      {0, 0, T}, {2, 2, T}, {2, 3, T},
      // The tip: the diagonal from (3, 3) to (14, 14).
      {3, 3, B}, {3, 2, T}, {3, 4, T}, {8, 8, B}, {14, 14, B}, {14, 13, T}, {14, 15, T},
      {15, 14, T}, {15, 15, B}, {15, 18, B}, {15, 19, T},
      // Rows 16 to 18: body from column 15, glass, outline at row + 3.
      {16, 14, T}, {16, 15, B}, {16, 16, B}, {16, 17, W}, {16, 18, W}, {16, 19, B}, {16, 20, T},
      {18, 14, T}, {18, 15, B}, {18, 18, B}, {18, 19, W}, {18, 20, W}, {18, 21, B}, {18, 22, T},
      // Rows 19 to 26: the body is four pixels wide.
      {19, 15, T}, {19, 16, B}, {19, 19, B}, {19, 20, W}, {19, 21, W}, {19, 22, B}, {19, 23, T},
      {26, 22, T}, {26, 23, B}, {26, 26, B}, {26, 27, W}, {26, 28, W}, {26, 29, B}, {26, 30, T},
      // The bulb.
      {27, 23, T}, {27, 24, B}, {27, 27, B}, {27, 28, W}, {27, 29, B}, {27, 30, T},
      {28, 24, T}, {28, 25, B}, {28, 29, B}, {28, 30, T},
      {29, 25, T}, {29, 26, B}, {29, 29, B}, {29, 30, T},
      {30, 29, T}, {31, 31, T},
      // Outside the 32 by 32 image.
      {-1, 0, T}, {0, -1, T}, {32, 0, T}, {19, 32, T}, {16, 47, T}, {47, 16, T},
      // clang-format on
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PickerCursorPixel(c.row, c.col), c.expected)
        << "row " << c.row << ", column " << c.col << " should be " << Name(c.expected);
  }
}

TEST(PickerCursorPixel, WholePicture) {
  int black = 0, white = 0, lastRow = -1;
  for (int row = 0; row < kPickerCursorSize; ++row) {
    for (int col = 0; col < kPickerCursorSize; ++col) {
      const CursorPixel p = PickerCursorPixel(row, col);
      black += p == B;
      white += p == W;
      if (p != T) lastRow = row;
    }
  }
  EXPECT_EQ(black, 82);
  EXPECT_EQ(white, 23);
  EXPECT_EQ(lastRow, 29);
}

uint32_t Le(const std::vector<uint8_t>& d, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | d.at(at + i);
  return v;
}

// Runs from ctest after make_cursor.py, which names its output in the environment.
TEST(PickerCursorFile, MatchesTable) {
  const char* path = std::getenv("DABNHUE_PICKER_CURSOR");
  if (!path) GTEST_SKIP() << "DABNHUE_PICKER_CURSOR is not set";
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << path;
  const std::vector<uint8_t> d((std::istreambuf_iterator<char>(in)), {});
  ASSERT_GE(d.size(), 22u);

  // Directory: one cursor image with its hot spot.
  EXPECT_EQ(Le(d, 0, 2), 0u);
  EXPECT_EQ(Le(d, 2, 2), 2u) << "type must be cursor";
  ASSERT_EQ(Le(d, 4, 2), 1u);
  EXPECT_EQ(d[6], 32);
  EXPECT_EQ(d[7], 32);
  EXPECT_EQ(Le(d, 10, 2), uint32_t(kPickerCursorHotSpotX));
  EXPECT_EQ(Le(d, 12, 2), uint32_t(kPickerCursorHotSpotY));
  const uint32_t size = Le(d, 14, 4), offset = Le(d, 18, 4);
  ASSERT_EQ(size, 40u + 8u + 128u + 128u);
  ASSERT_EQ(d.size(), size_t(offset) + size);

  // Bitmap header: 32 wide, 64 high (XOR above AND), 1 bit, black and white.
  EXPECT_EQ(Le(d, offset, 4), 40u);
  EXPECT_EQ(Le(d, offset + 4, 4), 32u);
  EXPECT_EQ(Le(d, offset + 8, 4), 64u);
  EXPECT_EQ(Le(d, offset + 12, 2), 1u);
  EXPECT_EQ(Le(d, offset + 14, 2), 1u);
  EXPECT_EQ(Le(d, offset + 40, 4), 0x000000u) << "palette entry 0 must be black";
  EXPECT_EQ(Le(d, offset + 44, 4), 0xFFFFFFu) << "palette entry 1 must be white";

  const size_t xorMask = offset + 48, andMask = xorMask + 128;
  for (int row = 0; row < 32; ++row) {
    for (int col = 0; col < 32; ++col) {
      const size_t byte = size_t(31 - row) * 4 + col / 8;  // rows bottom-up
      const int shift = 7 - col % 8;
      const int x = (d[xorMask + byte] >> shift) & 1, a = (d[andMask + byte] >> shift) & 1;
      ASSERT_FALSE(a && x) << "inverting pixel at row " << row << ", column " << col;
      const CursorPixel inFile = a ? T : x ? W : B;
      EXPECT_EQ(inFile, PickerCursorPixel(row, col))
          << "row " << row << ", column " << col << ": file has " << Name(inFile);
    }
  }
}

}  // namespace
