// The About window's sweep: the order of the timer steps over whole cycles and
// across showings, and the frame each phase fills.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

#include "About/core/AboutAnimation.h"

namespace {

using namespace about;

// The state as at program start, and a 257 by 257 frame like the window's.
class AboutAnimation : public ::testing::Test {
 protected:
  void SetUp() override {
    Phase = 0;
    Tick = 0;
    ColumnCounter = RowCounter = 0;
    AnimationReset();
    plane = MakePlaneBuffer(storage, 257, 257, /*topDown=*/false);
  }

  struct Rgb {
    int r, g, b;
  };
  Rgb At(int x, int y) const {
    const uint8_t* p = plane.Pixel(x, y);
    return {p[2], p[1], p[0]};
  }

  std::vector<uint8_t> storage;
  PlaneBuffer plane;
};

// Which counter feeds red, green and blue: Column, Row or Tick.
const char* const kMapping[6] = {"CRT", "RCT", "CTR", "RTC", "TCR", "TRC"};

int Expected(char feed, int x, int y, int tick) {
  return (feed == 'C' ? x : feed == 'R' ? y : tick) & 0xFF;
}

TEST_F(AboutAnimation, StepsOverTwoCycles) {
  // Step number from program start; the phase and Tick after that step.
  struct Checkpoint {
    int step;
    int phase;
    int tickAfter;
    bool drawn;
  };
  const Checkpoint checkpoints[] = {
      {0, 0, 1, true},      {255, 0, 256, true},  // first cycle: phase 0 from Tick 0
      {256, 1, 1, true},    {511, 1, 256, true},  {512, 2, 1, true},   {1280, 5, 1, true},
      {1535, 5, 256, true},                        // last frame of the cycle
      {1536, 6, 1, false},                         // uses up Tick 0, draws nothing
      {1537, 0, 2, true},   {1791, 0, 256, true},  // later cycles: phase 0 from Tick 1
      {1792, 1, 1, true},   {3071, 5, 256, true}, {3072, 6, 1, false}, {3073, 0, 2, true},
  };
  plane = MakePlaneBuffer(storage, 17, 17, false);  // small: every step's frame is compared
  size_t next = 0;
  std::vector<int> emptySteps;
  std::vector<uint8_t> before;
  for (int step = 0; step <= 3073; ++step) {
    before = storage;
    const bool drawn = AnimationStep(plane);
    if (!drawn) {
      emptySteps.push_back(step);
      EXPECT_EQ(storage, before) << "step " << step << " changed the frame";
    }
    if (next < std::size(checkpoints) && checkpoints[next].step == step) {
      const Checkpoint& c = checkpoints[next++];
      EXPECT_EQ(int(Phase), c.phase) << "step " << step;
      EXPECT_EQ(Tick, c.tickAfter) << "step " << step;
      EXPECT_EQ(drawn, c.drawn) << "step " << step;
      if (drawn) {
        // The swept channel holds the Tick this step drew with.
        const char* feeds = kMapping[c.phase];
        const Rgb px = At(10, 12);
        EXPECT_EQ(px.r, Expected(feeds[0], 10, 12, c.tickAfter - 1)) << "step " << step;
        EXPECT_EQ(px.g, Expected(feeds[1], 10, 12, c.tickAfter - 1)) << "step " << step;
        EXPECT_EQ(px.b, Expected(feeds[2], 10, 12, c.tickAfter - 1)) << "step " << step;
      }
    }
  }
  EXPECT_EQ(next, std::size(checkpoints));
  // One empty step per cycle; a later cycle lasts 1536 steps.
  EXPECT_EQ(emptySteps, (std::vector<int>{1536, 3072}));
}

TEST_F(AboutAnimation, NewShowingKeepsTickInPhaseZero) {
  // The state a showing ended in; the first step of the next showing.
  struct Case {
    const char* what;
    uint8_t phase;
    int32_t tick;
    int phaseAfter;
    int drawnTick;
  };
  const Case cases[] = {
      {"mid phase 0", 0, 100, 0, 100},
      {"mid phase 3", 3, 77, 0, 77},
      {"end of phase 0", 0, 256, 1, 0},
      {"end of phase 5", 5, 256, 1, 0},  // not phase 6: the phase was reset first
      {"after the empty step", 6, 1, 0, 1},
      {"at start", 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    Phase = c.phase;
    Tick = c.tick;
    ColumnCounter = 12;
    RowCounter = 34;
    PointSources(c.phase < 6 ? c.phase : 0);
    AnimationReset();  // the new window's creation
    EXPECT_EQ(RedSource, nullptr) << c.what;
    EXPECT_EQ(GreenSource, nullptr) << c.what;
    EXPECT_EQ(BlueSource, nullptr) << c.what;
    EXPECT_EQ(int(Phase), 0) << c.what;
    EXPECT_EQ(Tick, c.tick) << c.what;
    EXPECT_EQ(ColumnCounter, 12) << c.what;
    EXPECT_EQ(RowCounter, 34) << c.what;

    ASSERT_TRUE(AnimationStep(plane)) << c.what;
    EXPECT_EQ(int(Phase), c.phaseAfter) << c.what;
    EXPECT_EQ(Tick, c.drawnTick + 1) << c.what;
    const char* feeds = kMapping[c.phaseAfter];
    const Rgb px = At(3, 5);
    EXPECT_EQ(px.r, Expected(feeds[0], 3, 5, c.drawnTick)) << c.what;
    EXPECT_EQ(px.g, Expected(feeds[1], 3, 5, c.drawnTick)) << c.what;
    EXPECT_EQ(px.b, Expected(feeds[2], 3, 5, c.drawnTick)) << c.what;
  }
}

TEST_F(AboutAnimation, PlaneOfEachPhase) {
  // Corners, neighbours of the origin, and column and row 256, which repeat 0.
  const int points[][2] = {{0, 0},   {1, 0},     {0, 1},     {255, 0},   {0, 255},  {256, 0},
                           {0, 256}, {256, 256}, {255, 255}, {100, 200}, {37, 256}, {256, 99}};
  for (int phase = 0; phase < 6; ++phase) {
    for (const int32_t tick : {0, 77, 255}) {
      Phase = static_cast<uint8_t>(phase);
      Tick = tick;
      ASSERT_TRUE(AnimationStep(plane));
      const char* feeds = kMapping[phase];
      for (const auto& p : points) {
        const int x = p[0], y = p[1];
        const Rgb px = At(x, y);
        const auto where = ::testing::Message() << "phase " << phase << ", Tick " << tick
                                                << ", pixel (" << x << ", " << y << ")";
        EXPECT_EQ(px.r, Expected(feeds[0], x, y, tick)) << where;
        EXPECT_EQ(px.g, Expected(feeds[1], x, y, tick)) << where;
        EXPECT_EQ(px.b, Expected(feeds[2], x, y, tick)) << where;
      }
      for (int i = 0; i < 257; ++i) {
        EXPECT_EQ(At(256, i).r, At(0, i).r) << "column 256, row " << i;
        EXPECT_EQ(At(i, 256).g, At(i, 0).g) << "row 256, column " << i;
      }
    }
  }
}

using AboutDrawPlane = AboutAnimation;

// A DIB's memory: rows bottom-up or top-down, blue first, padding left alone.
TEST_F(AboutDrawPlane, DibRowsAndPadding) {
  for (const bool topDown : {false, true}) {
    plane = MakePlaneBuffer(storage, 5, 3, topDown);
    ASSERT_EQ(plane.stride, 16);
    ASSERT_EQ(storage.size(), 48u);
    std::fill(storage.begin(), storage.end(), uint8_t{0xAB});
    Tick = 9;
    PointSources(0);  // red column, green row, blue Tick
    DrawPlane(plane);
    for (int y = 0; y < 3; ++y) {
      const uint8_t* row = storage.data() + (topDown ? y : 2 - y) * 16;
      for (int x = 0; x < 5; ++x) {
        EXPECT_EQ(row[3 * x], 9) << "blue at " << x << "," << y << (topDown ? " top-down" : "");
        EXPECT_EQ(row[3 * x + 1], y) << "green at " << x << "," << y;
        EXPECT_EQ(row[3 * x + 2], x) << "red at " << x << "," << y;
      }
      EXPECT_EQ(row[15], 0xAB) << "padding of row " << y;
    }
  }
}

TEST_F(AboutDrawPlane, OtherSizesWrapAfter255) {
  // A scaled layout gives another image size; values still start at the top left.
  struct {
    int width, height;
  } sizes[] = {{321, 321}, {600, 2}, {1, 300}, {2, 2}};
  for (const auto& s : sizes) {
    plane = MakePlaneBuffer(storage, s.width, s.height, false);
    Tick = 200;
    PointSources(3);  // red row, green Tick, blue column
    DrawPlane(plane);
    for (int y = 0; y < s.height; y += 7) {
      for (int x = 0; x < s.width; x += 13) {
        const uint8_t* p = plane.Pixel(x, y);
        ASSERT_EQ(p[2], y & 0xFF) << s.width << "x" << s.height << " at " << x << "," << y;
        ASSERT_EQ(p[1], 200) << s.width << "x" << s.height << " at " << x << "," << y;
        ASSERT_EQ(p[0], x & 0xFF) << s.width << "x" << s.height << " at " << x << "," << y;
      }
    }
    const uint8_t* last = plane.Pixel(s.width - 1, s.height - 1);
    EXPECT_EQ(last[0], (s.width - 1) & 0xFF) << s.width << "x" << s.height;
    EXPECT_EQ(last[2], (s.height - 1) & 0xFF) << s.width << "x" << s.height;
  }
}

TEST_F(AboutDrawPlane, AnyMixOfSources) {
  // A source of nothing reads 0; one that refers elsewhere gives that value's low byte.
  const int32_t elsewhere = 0x1234;
  Tick = 300;
  struct {
    const char* what;
    const int32_t *red, *green, *blue;
  } cases[] = {
      {"nothing, elsewhere, column", nullptr, &elsewhere, &ColumnCounter},
      {"row twice, Tick", &RowCounter, &RowCounter, &Tick},
      {"column three times", &ColumnCounter, &ColumnCounter, &ColumnCounter},
      {"row, nothing, row", &RowCounter, nullptr, &RowCounter},
      {"nothing at all", nullptr, nullptr, nullptr},
  };
  const auto expected = [](const int32_t* source, int x, int y) {
    if (source == &ColumnCounter) return x & 0xFF;
    if (source == &RowCounter) return y & 0xFF;
    return source ? *source & 0xFF : 0;
  };
  for (const auto& c : cases) {
    plane = MakePlaneBuffer(storage, 300, 3, true);
    std::fill(storage.begin(), storage.end(), uint8_t{0xAB});
    RedSource = c.red;
    GreenSource = c.green;
    BlueSource = c.blue;
    DrawPlane(plane);
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 300; ++x) {
        const uint8_t* p = plane.Pixel(x, y);
        ASSERT_EQ(p[2], expected(c.red, x, y)) << c.what << ": red at " << x << "," << y;
        ASSERT_EQ(p[1], expected(c.green, x, y)) << c.what << ": green at " << x << "," << y;
        ASSERT_EQ(p[0], expected(c.blue, x, y)) << c.what << ": blue at " << x << "," << y;
      }
    }
  }
}

}  // namespace
