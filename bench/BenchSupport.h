#pragma once
// What every benchmark shares: timing, medians, the sample color list and
// the one line format of a figure ("name value baseline ratio goal").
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

inline double Median(std::vector<double> times) {
  std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
  return times[times.size() / 2];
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

inline void PrintHeader() {
  std::printf("%-24s %10s %10s %8s  %s\n", "name", "value", "baseline", "ratio", "goal");
}

inline void PrintFigure(const char* name, double value, double baseline, const char* goal) {
  std::printf("%-24s %10.3f %10.3f %8.2f  %s\n", name, value, baseline, value / baseline, goal);
}

}  // namespace bench
