/*
 * Gives each test a folder of its own, removed again afterwards, and moves raw bytes between
 * strings and real files there. A test passes bytes to LoadBytes, which writes them to file_,
 * loads that file into the caller's list and turns a conversion error into a returned message. The
 * free helpers build entries, read results back and make bytes readable in failure messages.
 */
#pragma once
// What the tests of the color list files share: a fresh folder for each
// test with the file's path in it, and small helpers for real files.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>

#include "ColorTable/core/ColorList.h"
#include "ColorTable/core/ColorListFile.h"
#include "core/Errors.h"

namespace colorfile_testing {

namespace fs = std::filesystem;

using Clock = std::chrono::steady_clock;

struct Want {
  std::string name;
  int32_t red, green, blue;
};

inline aColor MakeEntry(const std::string& name, int32_t r, int32_t g, int32_t b) {
  return aColor{name, RGB(r, g, b), r, g, b};
}

// Binary mode keeps CR and LF as stored. A file that cannot be opened reads as an empty string,
// just like an empty file.
inline std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::set<std::string> FilesIn(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& item : fs::directory_iterator(dir))
    names.insert(item.path().filename().u8string());
  return names;
}

class ColorListFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The counter keeps folders apart within one process even if two tests get the same clock
    // value.
    static std::atomic<int> counter{0};
    const auto stamp = Clock::now().time_since_epoch().count();
    dir_ = fs::temp_directory_path() /
           ("dabnhue-colorlist-" + std::to_string(stamp) + "-" + std::to_string(counter++));
    fs::create_directories(dir_);
    file_ = dir_ / "MyColors.txt";
  }
  void TearDown() override {
    // With an error code, remove_all reports a failed removal there instead of throwing out of
    // TearDown.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // Loads bytes from a real file; the conversion error's message, if any.
  std::optional<std::string> LoadBytes(const std::string& bytes, TColorList& list,
                                       ColorFileBase* tail = nullptr) {
    WriteBytes(file_, bytes);
    // Only EConvertError becomes a result; other exceptions go on to the test.
    try {
      LoadColorList(file_, list, tail);
    } catch (const ui::EConvertError& e) {
      return std::string(e.what());
    }
    return std::nullopt;
  }

  fs::path dir_;
  fs::path file_;
};

// Control characters shown as escapes in the failure messages.
inline std::string Describe(const std::string& bytes) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string out;
  // Unsigned, so that a byte such as 0xE4 gives the digit indexes 14 and 4, not a negative one.
  for (unsigned char c : bytes) {
    if (c == '\r') {
      out += "\\r";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c < 32 || c > 126) {
      out += "\\x";
      out += kDigits[c >> 4];
      out += kDigits[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

}  // namespace colorfile_testing
