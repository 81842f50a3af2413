// Times LoadColorList of a 100,000-line and a 200,000-line file against only
// reading the file's bytes into a buffer that earlier runs already used (so
// the baseline pays for no fresh pages, which the C library hands back to
// the system between runs and which made a fresh buffer's time swing ten
// times), in the same run, several runs each. A load can't use a warm
// buffer, so it is also set against the loader's own read of the file into
// a new one, and the parse of bytes in memory is timed alone. Prints one
// line per figure.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "ColorTable/ColorList.h"
#include "ColorTable/ColorListFile.h"
#include "ColorTable/FileAccess.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kRuns = 9;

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

}  // namespace

int main() {
  const fs::path dir = fs::temp_directory_path() / "dabnhue-bench-colorlist";
  fs::create_directories(dir);
  const fs::path path = dir / "MyColors.txt";
  const Figures small = Measure(path, 100000);
  const Figures large = Measure(path, 200000);
  std::error_code ec;
  fs::remove_all(dir, ec);

  bench::PrintHeader();
  bench::PrintFigure("load_100k_ms", small.load, small.read, "<=3.5 (vs reading the bytes)");
  bench::PrintFigure("load_200k_ms", large.load, large.read, "<=3.5 (vs reading the bytes)");
  bench::PrintFigure("load_vs_lines_100k_ms", small.load, small.lines,
                     "(vs split into line strings)");
  bench::PrintFigure("load_vs_new_buffer_100k_ms", small.load, small.whole,
                     "<=3.5 (vs the loader's own read into a new buffer)");
  bench::PrintFigure("parse_100k_ms", small.parse, small.read,
                     "informational (the bytes in memory, copied and parsed, vs reading them)");
  bench::PrintFigure("load_200k_vs_100k_ms", large.load, small.load, "~2 (linear in lines)");
  bench::PrintFigure("read_200k_vs_100k_ms", large.read, small.read, "~2 (linear in lines)");
  return 0;
}
