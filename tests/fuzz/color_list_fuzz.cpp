// Fuzzes the color list reader with arbitrary file contents, and checks that
// writing back what was read, tail included, reloads to the same result.
// color_list_file_fuzz.cpp runs whole loads and saves on a real file.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "ColorTable/core/ColorList.h"
#include "ColorTable/core/ColorListFile.h"
#include "core/Errors.h"

namespace {

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "check failed: %s\n", what);
    std::abort();
  }
}

struct Loaded {
  TColorList list;
  std::string tail;
  bool failed = false;
};

void Parse(std::string_view bytes, Loaded& out) {
  try {
    ParseColorList(bytes, out.list, &out.tail);
  } catch (const ui::EConvertError&) {
    out.failed = true;
  }
}

bool InByteRange(const aColor& e) {
  return e.Red >= 0 && e.Red <= 255 && e.Green >= 0 && e.Green <= 255 && e.Blue >= 0 &&
         e.Blue <= 255;
}

// Reading, writing and reading again gives the same entries (a -1 comes back
// as 255, with the same Color), the same stop and the same tail.
void CheckReader(std::string_view bytes) {
  Loaded first;
  Parse(bytes, first);
  for (int i = 0; i < first.list.Count(); ++i) {
    const aColor& e = first.list.Entry(i);
    Check(e.Color == RGB(e.Red, e.Green, e.Blue), "Color is composed from the components");
    for (int32_t c : {e.Red, e.Green, e.Blue}) Check(c >= -1 && c <= 255, "component range");
    Check(e.Name.find('\r') == std::string::npos, "no CR in a name");
    Check(e.Name.find('\x1a') == std::string::npos, "no character 26 in a name");
  }
  Check(first.tail.size() <= bytes.size() &&
            bytes.substr(bytes.size() - first.tail.size()) == first.tail,
        "the tail is the end of the file");
  // A UTF-8 file's lines were read as UTF-8, its tail and writing back
  // are the file fuzzer's part.
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") return;
  if (first.failed && first.tail.substr(0, 3) != "\xEF\xBB\xBF") {
    // (A tail that begins with the mark would read as a UTF-8 file alone.)
    Loaded tailAlone;
    Parse(first.tail, tailAlone);
    Check(tailAlone.failed && tailAlone.list.Count() == 0, "the tail starts at the failing line");
  } else if (!first.failed) {
    Check(first.tail.empty() || first.tail[0] == '\x1a', "a full load keeps only a 26 and after");
  }

  Loaded again;
  Parse(FormatColorList(first.list, first.tail), again);
  Check(again.failed == first.failed, "same stop");
  Check(again.tail == first.tail, "same tail");
  Check(again.list.Count() == first.list.Count(), "same number of entries");
  for (int i = 0; i < first.list.Count(); ++i) {
    const aColor& a = first.list.Entry(i);
    const aColor& b = again.list.Entry(i);
    if (InByteRange(a)) {
      Check(a == b, "same entry");
    } else {
      Check(a.Name == b.Name && a.Color == b.Color, "same name and Color");
    }
  }
}

// Any list whose names hold no CR and no character 26 survives the writer
// and the reader unchanged.
void CheckWriter(std::string_view bytes) {
  TColorList list;
  size_t pos = 0;
  while (pos + 3 <= bytes.size()) {
    const auto r = static_cast<unsigned char>(bytes[pos]);
    const auto g = static_cast<unsigned char>(bytes[pos + 1]);
    const auto b = static_cast<unsigned char>(bytes[pos + 2]);
    pos += 3;
    size_t end = bytes.find('\0', pos);
    if (end == std::string_view::npos) end = bytes.size();
    std::string name(bytes.substr(pos, end - pos));
    pos = end + 1;
    if (name.find('\r') != std::string::npos || name.find('\x1a') != std::string::npos) continue;
    list.Append(name, RGB(r, g, b), r, g, b);
  }
  Loaded back;
  Parse(FormatColorList(list), back);
  Check(!back.failed && back.tail.empty(), "a written list loads fully");
  Check(back.list.Count() == list.Count(), "same number of entries");
  for (int i = 0; i < list.Count(); ++i) Check(back.list.Entry(i) == list.Entry(i), "same entry");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CheckReader(bytes);
  CheckWriter(bytes);
  return 0;
}
