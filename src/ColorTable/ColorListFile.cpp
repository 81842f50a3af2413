#include "ColorTable/ColorListFile.h"

#include <chrono>
#include <cstring>
#include <memory>
#include <thread>

#include "ColorTable/FileAccess.h"
#include "Main/HexPair.h"
#include "ui/Errors.h"

namespace {

constexpr char kCR = '\r';
constexpr char kLF = '\n';
constexpr char kEndOfFile = 26;

// Hex digit values by character code, -1 for everything else.
struct HexDigits {
  int8_t value[256];
  constexpr HexDigits() : value() {
    for (int c = 0; c < 256; ++c) value[c] = -1;
    for (int c = '0'; c <= '9'; ++c) value[c] = static_cast<int8_t>(c - '0');
    for (int c = 'A'; c <= 'F'; ++c) value[c] = static_cast<int8_t>(c - 'A' + 10);
    for (int c = 'a'; c <= 'f'; ++c) value[c] = static_cast<int8_t>(c - 'a' + 10);
  }
};
constexpr HexDigits kHexDigits;

int HexDigit(char c) { return kHexDigits.value[static_cast<unsigned char>(c)]; }

// The pair at characters from..from+1 of the line, shorter or empty where the
// line is. Plain hex digits are decoded here; everything else goes to
// HexPairValue, which gives -1 or raises the conversion error.
int32_t PairValue(std::string_view line, size_t from) {
  if (line.size() >= from + 2) {
    const int high = HexDigit(line[from]);
    const int low = HexDigit(line[from + 1]);
    if (high >= 0 && low >= 0) return high * 16 + low;
  }
  const size_t start = from < line.size() ? from : line.size();
  return HexPairValue(std::string(line.substr(start, 2)));
}

std::unique_ptr<aColor> EntryOfLine(std::string_view line) {
  auto entry = std::make_unique<aColor>();
  entry->Red = PairValue(line, 0);
  entry->Green = PairValue(line, 2);
  entry->Blue = PairValue(line, 4);
  entry->Color = RGB(entry->Red, entry->Green, entry->Blue);
  if (line.size() > 7) entry->Name.assign(line.substr(7));
  return entry;
}

// Appends the entries of the lines in bytes[0, end). On a conversion error
// the tail gets every byte from the failing line to the end of bytes.
void ParseLines(std::string_view bytes, size_t end, IColorList& list, std::string* tail) {
  size_t pos = 0;
  while (pos < end) {
    const void* cr = std::memchr(bytes.data() + pos, kCR, end - pos);
    const size_t lineEnd =
        cr ? static_cast<size_t>(static_cast<const char*>(cr) - bytes.data()) : end;
    size_t next = lineEnd < end ? lineEnd + 1 : end;
    if (next < end && bytes[next] == kLF) ++next;
    try {
      list.Append(EntryOfLine(bytes.substr(pos, lineEnd - pos)));
    } catch (const ui::EConvertError&) {
      if (tail) tail->assign(bytes.substr(pos));
      throw;
    }
    pos = next;
  }
}

size_t EndOfText(std::string_view bytes) {
  const size_t stop = bytes.find(kEndOfFile);
  return stop == std::string_view::npos ? bytes.size() : stop;
}

char HexUpper(int nibble) { return "0123456789ABCDEF"[nibble & 0xF]; }

// Two digits of the component's low byte: the byte that Color holds, so a
// -1 from a malformed pair is written as "FF" and reloads to the same Color.
void AppendPair(std::string& out, int32_t value) {
  out += HexUpper(value >> 4);
  out += HexUpper(value);
}

}  // namespace

void ParseColorList(std::string_view fileBytes, IColorList& list, std::string* tail) {
  if (tail) tail->clear();
  ParseLines(fileBytes, EndOfText(fileBytes), list, tail);
}

void LoadColorList(const std::filesystem::path& path, IColorList& list, ColorFileTail* tail) {
  fileio::ReadResult file;
  if (fileio::IsFile(path)) {
    file = fileio::ReadWhole(path);
  } else {
    fileio::CreateEmpty(path);
    // The new file is open for writing only, so the first read fails.
    file.complete = false;
  }

  size_t end = EndOfText(file.bytes);
  const bool readFailed = !file.complete && end == file.bytes.size();
  if (readFailed) {
    // Only complete lines count, up to the last CR and the LF behind it; the
    // line being read when the error came is not loaded but kept in the tail.
    const size_t lastCR = file.bytes.rfind(kCR);
    end = lastCR == std::string::npos ? 0 : lastCR + 1;
    if (end < file.bytes.size() && file.bytes[end] == kLF) ++end;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }

  std::string* tailBytes = nullptr;
  if (tail) {
    tail->known = true;
    tail->bytes.clear();
    tailBytes = &tail->bytes;
  }
  ParseLines(file.bytes, end, list, tailBytes);
  if (tail && readFailed) tail->bytes.assign(file.bytes, end, std::string::npos);
}

std::string FormatColorList(const IColorList& list, std::string_view tail) {
  std::string out;
  const int count = list.Count();
  size_t size = tail.size();
  for (int i = 0; i < count; ++i) size += list.Entry(i).Name.size() + 9;
  out.reserve(size);
  for (int i = 0; i < count; ++i) {
    const aColor& entry = list.Entry(i);
    AppendPair(out, entry.Red);
    AppendPair(out, entry.Green);
    AppendPair(out, entry.Blue);
    out += ',';
    out += entry.Name;
    out += "\r\n";
  }
  // The tail begins a line of its own behind the last CR LF and ends the
  // file, so it reloads as it did, with or without a line end of its own.
  out.append(tail);
  return out;
}

std::string ReadUnloadedTail(const std::filesystem::path& path) {
  if (!fileio::IsFile(path)) return {};
  fileio::ReadResult file = fileio::ReadWhole(path);
  if (!file.complete) throw ui::EInOutError(file.error);
  return std::move(file.bytes);
}

void SaveColorList(const std::filesystem::path& path, const IColorList& list, ColorFileTail* tail) {
  if (tail && !tail->known) {
    tail->bytes = ReadUnloadedTail(path);
    tail->known = true;
  }
  fileio::ReplaceContent(path, FormatColorList(list, tail ? tail->bytes : std::string_view()));
}
