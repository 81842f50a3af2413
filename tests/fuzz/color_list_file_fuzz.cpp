// Fuzzes a whole run on a real file: load, change, save and load again
// through the host file adapter, with one file operation made to fail as the
// input says. Checks that nothing stored is lost: a save that failed left
// the old bytes, one that ran ends with every byte of the old file that did
// not become an entry, and every old entry comes back.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "ColorTable/ColorList.h"
#include "ColorTable/ColorListFile.h"
#include "ColorTable/FileAccess.h"
#include "ui/Errors.h"

namespace fs = std::filesystem;

namespace {

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "check failed: %s\n", what);
    std::abort();
  }
}

const fs::path& Folder() {
  static const fs::path folder = [] {
    const fs::path base =
        fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    fs::path dir = base / ("dabnhue-fuzz-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    return dir;
  }();
  return folder;
}

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

struct Loaded {
  TColorList list;
  ColorFileTail tail;
};

void Load(const fs::path& path, Loaded& out) {
  try {
    LoadColorList(path, out.list, &out.tail);
  } catch (const ui::Exception&) {
  }
}

std::multiset<std::pair<std::string, TColor>> Entries(const TColorList& list, int skip) {
  std::multiset<std::pair<std::string, TColor>> entries;
  for (int i = 0; i < list.Count(); ++i) {
    if (i != skip) entries.insert({list.Entry(i).Name, list.Entry(i).Color});
  }
  return entries;
}

bool EndsWith(std::string_view bytes, std::string_view end) {
  return bytes.size() >= end.size() && bytes.substr(bytes.size() - end.size()) == end;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const int failOperation = data[0];
  const size_t chunk = data[1] & 15;
  const bool rename = data[2] & 1;
  const std::string old(reinterpret_cast<const char*>(data + 3), size - 3);
  const fs::path file = Folder() / "MyColors.txt";

  // What a run without faults loads, and which bytes it leaves unloaded.
  WriteBytes(file, old);
  fileio::Faults quiet;
  quiet.skipPause = true;
  fileio::SetFaultsForTesting(quiet);
  Loaded clean;
  Load(file, clean);
  const std::string unloaded = old.substr(clean.tail.consumed);

  // The run with the fault.
  WriteBytes(file, old);
  fileio::Faults faults = quiet;
  faults.failOperation = failOperation;
  faults.chunkSize = chunk;
  fileio::SetFaultsForTesting(faults);
  Loaded run;
  Load(file, run);
  const bool renamed = rename && run.list.Count() > 0;
  if (renamed) run.list.Rename(0, "Renamed");
  run.list.Append("Added", RGB(10, 0, 255), 10, 0, 255);
  bool saveFailed = false;
  try {
    SaveColorList(file, run.list, &run.tail);
  } catch (const ui::Exception&) {
    saveFailed = true;
  }
  fileio::SetFaultsForTesting(quiet);

  const std::string saved = ReadBytes(file);
  size_t files = 0;
  for (const auto& item : fs::directory_iterator(Folder())) {
    (void)item;
    ++files;
  }
  Check(files == 1, "no temporary file left");
  if (saveFailed) {
    Check(saved == old, "a failed save leaves the old bytes");
  } else {
    Check(EndsWith(saved, unloaded), "the bytes that were no entry end the saved file");
    // Every old entry is back, but the renamed one (the first that loaded).
    Loaded again;
    Load(file, again);
    const auto before = Entries(clean.list, renamed ? 0 : -1);
    const auto after = Entries(again.list, -1);
    for (const auto& entry : before) {
      Check(after.count(entry) >= before.count(entry), "every old entry comes back");
    }
  }
  fileio::SetFaultsForTesting({});
  return 0;
}
