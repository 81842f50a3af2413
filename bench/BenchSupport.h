#pragma once
// What every benchmark shares: timing, the spread of a set of runs, the
// sample color list and the one line format of a figure.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace bench {

// Keeps the compiler from dropping writes nobody reads.
inline void Touch(void* p) { asm volatile("" : : "r"(p) : "memory"); }

// Microseconds of one call, averaged over `repeats` calls.
template <typename F>
double TimeOnce(int repeats, F&& f) {
  const auto start = std::chrono::steady_clock::now();
  for (int r = 0; r < repeats; ++r) f();
  const auto end = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::micro>(end - start).count() / repeats;
}

// The spread of one figure over its runs.
struct Spread {
  double min = 0, median = 0, max = 0;
};

inline Spread Summarize(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  if (times.empty()) return {};
  return {times.front(), times[times.size() / 2], times.back()};
}

inline double Median(std::vector<double> times) { return Summarize(std::move(times)).median; }

// "paired differences +m [+min..+max] ms" of runs measured alternately, the
// fairer figure where both drift together.
inline std::string PairedDifferences(const std::vector<double>& values,
                                     const std::vector<double>& baseline) {
  std::vector<double> d;
  for (size_t i = 0; i < values.size() && i < baseline.size(); ++i)
    d.push_back(values[i] - baseline[i]);
  const Spread s = Summarize(d);
  char text[96];
  std::snprintf(text, sizeof text, "paired differences %+.1f [%+.1f..%+.1f] ms", s.median, s.min,
                s.max);
  return text;
}

// A color list file of that many lines, names of every kind among them.
inline std::string SampleColorList(int lines) {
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

// Rows are "name min median max base_min base_median base_max ratio goal";
// the ratio is of the two medians. The name ends in the unit.
inline void PrintHeader() { std::printf("name min median max bmin bmedian bmax ratio goal\n"); }

inline void PrintFigure(const char* name, const Spread& value, const Spread& baseline,
                        const char* goal) {
  std::printf("%s %.3f %.3f %.3f %.3f %.3f %.3f %.2f %s\n", name, value.min, value.median,
              value.max, baseline.min, baseline.median, baseline.max,
              value.median / baseline.median, goal);
  std::fflush(stdout);
}

}  // namespace bench
