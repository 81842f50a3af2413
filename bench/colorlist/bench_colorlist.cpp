// Times LoadColorList of a 100,000-line and a 200,000-line file (its
// linearity is the figure), and a save at exit of a 1,000,000-line list after
// another program changed 3,000 of the file's lines, against a save of the
// unchanged file. Prints one line per figure.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "ColorTable/core/ColorList.h"
#include "ColorTable/core/ColorListFile.h"
#include "ColorTable/core/FileAccess.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kRuns = 9;
constexpr int kSaveRuns = 3;  // each of the changed ones takes seconds today

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Figures {
  bench::Spread load;   // LoadColorList into an empty list
  bench::Spread read;   // the file's bytes only, into a warm buffer
  bench::Spread lines;  // the bytes split into one string per line
  bench::Spread whole;  // the loader's own read of the file, into a new buffer
  bench::Spread parse;  // ParseColorList of the bytes in memory into an empty list
};

// Reads the whole file into buffer, whose size it already has.
void ReadInto(const fs::path& path, std::string& buffer) {
  std::FILE* f = std::fopen(path.string().c_str(), "rb");
  if (!f) std::exit(1);
  const size_t got = std::fread(buffer.data(), 1, buffer.size(), f);
  std::fclose(f);
  if (got != buffer.size()) std::exit(1);
}

Figures Measure(const fs::path& path, int lines) {
  {
    const std::string bytes = bench::SampleColorList(lines);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  std::string warm(static_cast<size_t>(fs::file_size(path)), '\0');
  ReadInto(path, warm);
  std::vector<double> load, read, split, whole, parse;
  for (int run = 0; run < kRuns; ++run) {
    {
      const auto start = Clock::now();
      ReadInto(path, warm);
      read.push_back(Ms(Clock::now() - start));
      bench::Touch(warm.data());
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
      const auto start = Clock::now();
      fileio::ReadResult bytes = fileio::ReadWhole(path);
      whole.push_back(Ms(Clock::now() - start));
      bench::Touch(bytes.bytes.data());
    }
    {
      TColorList list;
      const auto start = Clock::now();
      ParseColorList(warm, list);
      parse.push_back(Ms(Clock::now() - start));
      if (list.Count() != lines) std::exit(1);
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
  return {bench::Summarize(load), bench::Summarize(read), bench::Summarize(split),
          bench::Summarize(whole), bench::Summarize(parse)};
}

// A save at exit with one entry renamed, the file unchanged on disk (the
// baseline) or with 3,000 of its lines changed by another program, which
// the save's line match has to find; both from the same loaded list.
struct SaveFigures {
  bench::Spread changed, unchanged;
  std::vector<double> changedRuns, unchangedRuns;
};

SaveFigures MeasureSave(const fs::path& path, int lines, int changedLines) {
  const std::string original = bench::SampleColorList(lines);
  // Theirs: every so many lines gets other digits.
  std::string theirs = original;
  const int every = lines / changedLines;
  for (size_t pos = 0, line = 0; pos < theirs.size(); ++line) {
    if (line % static_cast<size_t>(every) == 0) theirs[pos] = theirs[pos] == '0' ? '1' : '0';
    pos = theirs.find('\n', pos) + 1;
    if (pos == 0) break;
  }
  auto write = [&](const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  };
  SaveFigures f;
  for (int run = 0; run < kSaveRuns; ++run) {
    for (const bool other : {true, false}) {
      write(original);
      TColorList list;
      ColorFileBase base;
      LoadColorList(path, list, &base);
      list.Rename(0, "Renamed");
      if (other) write(theirs);
      const auto start = Clock::now();
      SaveColorList(path, list, &base);
      (other ? f.changedRuns : f.unchangedRuns).push_back(Ms(Clock::now() - start));
    }
  }
  f.changed = bench::Summarize(f.changedRuns);
  f.unchanged = bench::Summarize(f.unchangedRuns);
  return f;
}

}  // namespace

int main() {
  const fs::path dir = fs::temp_directory_path() / "dabnhue-bench-colorlist";
  fs::create_directories(dir);
  const fs::path path = dir / "MyColors.txt";
  const Figures small = Measure(path, 100000);
  const Figures large = Measure(path, 200000);
  const SaveFigures save = MeasureSave(path, 1000000, 3000);
  std::error_code ec;
  fs::remove_all(dir, ec);

  bench::PrintHeader();
  bench::PrintFigure("load_200k_vs_100k_ms", large.load, small.load, "~2 (linear in lines)");
  char goal[200];
  std::snprintf(goal, sizeof goal,
                "<=+100ms (a save after another program changed 3,000 of 1,000,000 lines, vs "
                "one of the unchanged file; %s)",
                bench::PairedDifferences(save.changedRuns, save.unchangedRuns).c_str());
  bench::PrintFigure("save_merge_3k_of_1m_ms", save.changed, save.unchanged, goal);
  return 0;
}
