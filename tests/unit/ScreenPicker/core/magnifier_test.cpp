// The magnifier's geometry: which window pixel each magnifier pixel shows,
// where the crosshair lies, and which layer of the picker window is seen.
#include <gtest/gtest.h>

#include "ScreenPicker/core/Magnifier.h"

namespace {

using magnifier::Layer;
using magnifier::Point;
using magnifier::Rect;

TEST(Magnifier, FixedRectangleAndSourceSquare) {
  EXPECT_EQ(magnifier::kBounds, (Rect{44, 34, 124, 114}));
  EXPECT_EQ(magnifier::kSourceSize * magnifier::kZoom, magnifier::kSize);
  const struct {
    Point pointer;
    Rect source;
  } cases[] = {{{100, 200}, {95, 195, 105, 205}},
               {{0, 0}, {-5, -5, 5, 5}},
               {{1279, 1023}, {1274, 1018, 1284, 1028}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "pointer " << c.pointer.x << "," << c.pointer.y);
    EXPECT_EQ(magnifier::SourceRect(c.pointer), c.source);
  }
}

// Magnifier pixel (40 + 8i + a, 40 + 8j + b) shows window pixel (X + i, Y + j)
// for i, j from -5 to 4 and a, b from 0 to 7: every one of the 6400 pixels.
TEST(Magnifier, EachSourcePixelIsAnEightByEightBlock) {
  const Point pointers[] = {{500, 300}, {2, 3}, {44, 34}};
  for (Point p : pointers) {
    for (int j = -5; j <= 4; ++j)
      for (int i = -5; i <= 4; ++i)
        for (int b = 0; b < 8; ++b)
          for (int a = 0; a < 8; ++a) {
            const Point pixel{40 + 8 * i + a, 40 + 8 * j + b};
            const Point shown = magnifier::SourcePixel(p, pixel);
            ASSERT_EQ(shown, (Point{p.x + i, p.y + j}))
                << "pointer " << p.x << "," << p.y << " pixel " << pixel.x << "," << pixel.y;
            ASSERT_TRUE(magnifier::SourceRect(p).Contains(shown));
          }
  }
  // The pointer's own pixel fills columns and rows 40 to 47.
  EXPECT_EQ(magnifier::SourcePixel({7, 9}, {40, 47}), (Point{7, 9}));
  EXPECT_EQ(magnifier::SourcePixel({7, 9}, {39, 40}), (Point{6, 9}));
  EXPECT_EQ(magnifier::SourcePixel({7, 9}, {48, 48}), (Point{8, 10}));
}

TEST(Magnifier, CrosshairSetsRowAndColumnFortyWithoutEndPoints) {
  int count = 0;
  for (int y = 0; y < magnifier::kSize; ++y)
    for (int x = 0; x < magnifier::kSize; ++x) {
      const bool expected = (y == 40 && x >= 34 && x <= 46) || (x == 40 && y >= 34 && y <= 46);
      EXPECT_EQ(magnifier::IsCrosshairPixel({x, y}), expected) << x << "," << y;
      count += expected;
    }
  EXPECT_EQ(count, 25);  // two lines of 13 sharing (40, 40)
  EXPECT_EQ(magnifier::kCrosshair[0].from, (Point{34, 40}));
  EXPECT_EQ(magnifier::kCrosshair[0].to, (Point{47, 40}));
  EXPECT_EQ(magnifier::kCrosshair[1].from, (Point{40, 34}));
  EXPECT_EQ(magnifier::kCrosshair[1].to, (Point{40, 47}));
}

TEST(Magnifier, LayerSeenAtAWindowPoint) {
  const struct {
    Point at;
    bool hasPicture;
    Layer layer;
  } cases[] = {
      {{44, 34}, true, Layer::Magnifier},    {{123, 113}, true, Layer::Magnifier},
      {{44, 34}, false, Layer::Capture},     {{80, 70}, false, Layer::Capture},
      {{124, 50}, true, Layer::Capture},     {{60, 114}, true, Layer::Capture},
      {{43, 34}, true, Layer::Capture},      {{44, 33}, true, Layer::Capture},
      {{0, 0}, true, Layer::Capture},        {{1279, 1023}, true, Layer::Capture},
      {{-1, 10}, true, Layer::Background},   {{10, -1}, false, Layer::Background},
      {{1280, 10}, true, Layer::Background}, {{10, 1024}, true, Layer::Background},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(magnifier::LayerAt(c.at, c.hasPicture, 1280, 1024), c.layer)
        << c.at.x << "," << c.at.y << (c.hasPicture ? " with" : " without") << " a picture";
  }
  // Without a capture picture there is only the magnifier and the background.
  EXPECT_EQ(magnifier::LayerAt({10, 10}, true, 0, 0), Layer::Background);
  EXPECT_EQ(magnifier::LayerAt({50, 50}, true, 0, 0), Layer::Magnifier);
}

}  // namespace
