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
  static const char* const kNames[] = {
      "Orange", "Sky", "Dark Olive Green", "", "a, b, c", "Light Goldenrod Yellow", "R"};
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

double Median(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Figures {
  double load;   // LoadColorList into an empty list
  double read;   // the file's bytes only
  double lines;  // the bytes split into one string per line
};

Figures Measure(const fs::path& path, int lines) {
  {
    const std::string bytes = MakeFile(lines);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  std::vector<double> load, read, split;
  for (int run = 0; run < kRuns; ++run) {
    {
      const auto start = Clock::now();
      const fileio::ReadResult bytes = fileio::ReadWhole(path);
      read.push_back(Ms(Clock::now() - start));
      if (bytes.bytes.empty()) std::exit(1);
    }
    {
      std::vector<std::string> parts;
      const auto start = Clock::now();
      const fileio::ReadResult bytes = fileio::ReadWhole(path);
      size_t pos = 0;
      while (pos < bytes.bytes.size()) {
        size_t cr = bytes.bytes.find('\r', pos);
        if (cr == std::string::npos) cr = bytes.bytes.size();
        parts.emplace_back(bytes.bytes, pos, cr - pos);
        pos = cr + 2;
      }
      split.push_back(Ms(Clock::now() - start));
      if (static_cast<int>(parts.size()) != lines) std::exit(1);
    }
    {
      TColorList list;  // made and released outside the timed part
      const auto start = Clock::now();
      LoadColorList(path, list);
      load.push_back(Ms(Clock::now() - start));
      if (list.Count() != lines) {
        std::fprintf(stderr, "loaded %d of %d lines\n", list.Count(), lines);
        std::exit(1);
      }
    }
  }
  return {Median(load), Median(read), Median(split)};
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
  Line("load_vs_lines_100k_ms", small.load, small.lines, "(vs split into line strings)");
  Line("load_200k_vs_100k_ms", large.load, small.load, "~2 (linear)");
  Line("read_200k_vs_100k_ms", large.read, small.read, "~2 (linear)");
  return 0;
}
