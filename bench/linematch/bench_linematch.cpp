// Times SaveColorList of 1,000,000 own colors when another program changed
// 3,000 lines scattered through the file since the load, against the same
// save when the file is as the load left it, in the same run, alternating;
// also the line match of those two files alone: the lines in order
// (MatchLines) and with the moved ones (IdentifyLines, which the save calls). Prints one line per
// figure: the extra time a user waits for at exit must stay under 100 ms.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "BenchSupport.h"
#include "ColorTable/core/ColorList.h"
#include "ColorTable/core/ColorListFile.h"
#include "ColorTable/core/LineMatch.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kRuns = 5;
constexpr int kLines = 1000000;
constexpr int kChanged = 3000;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void Write(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::string_view> Lines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  size_t pos = 0;
  while (pos < bytes.size()) {
    size_t end = bytes.find("\r\n", pos);
    if (end == std::string_view::npos) end = bytes.size();
    lines.push_back(bytes.substr(pos, end - pos));
    pos = end + 2;
  }
  return lines;
}

// The file with kChanged lines, spread at random, given other colors.
std::string Changed(const std::string& bytes) {
  std::vector<std::string_view> lines = Lines(bytes);
  std::mt19937 random(32);
  std::vector<std::string> fresh;
  for (int c = 0; c < kChanged; ++c) fresh.push_back("ABCDEF,changed " + std::to_string(c));
  for (const std::string& line : fresh) lines[random() % lines.size()] = line;
  std::string out;
  out.reserve(bytes.size() + 16 * kChanged);
  for (std::string_view line : lines) out.append(line).append("\r\n");
  return out;
}

// One save at exit of the list loaded from original, after the file became
// atExit, in milliseconds.
double SaveOnce(const fs::path& path, const std::string& original, const std::string& atExit) {
  Write(path, original);
  TColorList list;
  ColorFileBase base;
  LoadColorList(path, list, &base);
  if (list.Count() != kLines) std::exit(1);
  if (atExit != original) Write(path, atExit);
  const auto start = Clock::now();
  SaveColorList(path, list, &base);
  return Ms(Clock::now() - start);
}

}  // namespace

int main() {
  const fs::path dir =
      fs::temp_directory_path() /
      ("bench_linematch_" + std::to_string(Clock::now().time_since_epoch().count()));
  fs::create_directories(dir);
  const fs::path path = dir / "MyColors.txt";
  const std::string original = bench::SampleColorList(kLines);
  const std::string changed = Changed(original);
  std::vector<double> same, other, match, matchSame, order, orderSame;
  for (int run = 0; run < kRuns; ++run) {
    same.push_back(SaveOnce(path, original, original));
    other.push_back(SaveOnce(path, original, changed));
    const std::vector<std::string_view> a = Lines(original), b = Lines(changed);
    const std::vector<int> rank(a.size(), 2);
    const auto start = Clock::now();
    const linematch::Identity id = linematch::IdentifyLines(a, b, rank);
    match.push_back(Ms(Clock::now() - start));
    bench::Touch(const_cast<size_t*>(id.inOrder.data()));
    const auto startSame = Clock::now();
    const linematch::Identity idSame = linematch::IdentifyLines(a, a, rank);
    matchSame.push_back(Ms(Clock::now() - startSame));
    bench::Touch(const_cast<size_t*>(idSame.inOrder.data()));
    const auto startOrder = Clock::now();
    const std::vector<size_t> inOrder = linematch::MatchLines(a, b);
    order.push_back(Ms(Clock::now() - startOrder));
    bench::Touch(const_cast<size_t*>(inOrder.data()));
    const auto startOrderSame = Clock::now();
    const std::vector<size_t> inOrderSame = linematch::MatchLines(a, a);
    orderSame.push_back(Ms(Clock::now() - startOrderSame));
    bench::Touch(const_cast<size_t*>(inOrderSame.data()));
  }
  fs::remove_all(dir);
  const bench::Spread s = bench::Summarize(same), o = bench::Summarize(other);
  const bench::Spread m = bench::Summarize(match), ms = bench::Summarize(matchSame);
  const bench::Spread l = bench::Summarize(order), ls = bench::Summarize(orderSame);
  std::printf("save, 3,000 of 1,000,000 lines changed: %.1f ms (%.1f-%.1f)\n", o.median, o.min,
              o.max);
  std::printf("save, unchanged: %.1f ms (%.1f-%.1f)\n", s.median, s.min, s.max);
  std::printf("extra for the changed file: %.1f ms (goal: at most 100)\n", o.median - s.median);
  std::printf("MatchLines alone, changed: %.1f ms (%.1f-%.1f); unchanged: %.1f ms\n", l.median,
              l.min, l.max, ls.median);
  std::printf("IdentifyLines alone, changed: %.1f ms (%.1f-%.1f); unchanged: %.1f ms\n", m.median,
              m.min, m.max, ms.median);
  return 0;
}
