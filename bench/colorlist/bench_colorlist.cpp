// Times LoadColorList of a 100,000-line and a 200,000-line file against only
// reading the file's bytes in the same run, each the median of several runs.
// Prints one line per figure: name, value, baseline, ratio, goal.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ColorTable/ColorList.h"
#include "ColorTable/ColorListFile.h"
#include "ColorTable/FileAccess.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kRuns = 9;

std::string MakeFile(int lines) {
  static const char* const kNames[] = {"Orange", "Sky", "Dark Olive Green", "", "a, b, c",
                                       "Light Goldenrod Yellow", "R"};
  const char* digits = "0123456789ABCDEF";
  std::string out;
  out.reserve(static_cast<size_t>(lines) * 24);
  for (int i = 0; i < lines; ++i) {
    const unsigned v = static_cast<unsigned>(i) * 2654435761u;
    for (int k = 0; k < 6; ++k) out += digits[(v >> (4 * k)) & 15];
    out += ',';
    out += kNames[i % 7];
    out += ' ';
    out += std::to_string(i);
    out += "\r\n";
  }
  return out;
}

template <typename F>
double MedianMs(F&& run) {
  std::vector<double> times;
  for (int i = 0; i < kRuns; ++i) {
    const auto start = Clock::now();
    run();
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

struct Figures {
  double load;
  double read;
};

Figures Measure(const fs::path& path, int lines) {
  {
    const std::string bytes = MakeFile(lines);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  size_t sink = 0;
  Figures f;
  f.read = MedianMs([&] { sink += fileio::ReadWhole(path).bytes.size(); });
  f.load = MedianMs([&] {
    TColorList list;
    LoadColorList(path, list);
    if (list.Count() != lines) {
      std::fprintf(stderr, "loaded %d of %d lines\n", list.Count(), lines);
      std::exit(1);
    }
    sink += static_cast<size_t>(list.Count());
  });
  if (sink == 0) std::puts("");
  return f;
}

void Line(const char* name, double value, double baseline, const char* goal) {
  std::printf("%-24s %10.3f %10.3f %8.2f  %s\n", name, value, baseline, value / baseline, goal);
}

}  // namespace

int main() {
  const fs::path dir = fs::temp_directory_path() / "dabnhue-bench-colorlist";
  fs::create_directories(dir);
  const fs::path path = dir / "MyColors.txt";
  const Figures small = Measure(path, 100000);
  const Figures large = Measure(path, 200000);
  std::error_code ec;
  fs::remove_all(dir, ec);

  std::printf("%-24s %10s %10s %8s  %s\n", "name", "value", "baseline", "ratio", "goal");
  Line("load_100k_ms", small.load, small.read, "<= 3 (vs read_100k_ms)");
  Line("load_200k_ms", large.load, large.read, "<= 3 (vs read_200k_ms)");
  Line("load_200k_vs_100k_ms", large.load, small.load, "~2 (linear)");
  Line("read_200k_vs_100k_ms", large.read, small.read, "~2 (linear)");
  return 0;
}
