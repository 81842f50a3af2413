// Times DrawPlane of the About window's 257 by 257 frame against a plain memset
// of the same bitmap bytes, measured in the same run so the machine cancels out.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>
#include "BenchSupport.h"

#include "About/AboutAnimation.h"

namespace {}  // namespace

int main() {
  constexpr const char* kGoal = "<=4 (vs memset)";
  constexpr int kRuns = 201, kRepeats = 20;
  std::vector<uint8_t> storage;
  const about::PlaneBuffer plane = about::MakePlaneBuffer(storage, 257, 257, false);
  const size_t bytes = storage.size();

  about::Phase = 0;
  about::Tick = 128;
  about::PointSources(0);
  const auto drawPlane = [&] {
    about::DrawPlane(plane);
    bench::Touch(plane.bits);
  };
  const auto memsetPlane = [&] {
    std::memset(plane.bits, 0x5A, bytes);
    bench::Touch(plane.bits);
  };
  // Warm the caches, then measure both alternately so drift hits both alike.
  for (int i = 0; i < 50; ++i) {
    drawPlane();
    memsetPlane();
  }
  std::vector<double> drawTimes, memsetTimes;
  for (int i = 0; i < kRuns; ++i) {
    drawTimes.push_back(bench::TimeOnce(kRepeats, drawPlane));
    memsetTimes.push_back(bench::TimeOnce(kRepeats, memsetPlane));
  }
  bench::PrintHeader();
  bench::PrintFigure("about_draw_plane_257_us", bench::Summarize(drawTimes),
                     bench::Summarize(memsetTimes), kGoal);
  return 0;
}
