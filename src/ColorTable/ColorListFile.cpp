#include "ColorTable/ColorListFile.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include "ColorTable/FileAccess.h"
#include "Main/HexPair.h"
#include "ui/Errors.h"
#include "ui/Text.h"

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

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

bool StartsWith(std::string_view bytes, std::string_view prefix) {
  return bytes.size() >= prefix.size() && bytes.compare(0, prefix.size(), prefix) == 0;
}

// The line that starts at pos, before end: where its text ends (at a CR or
// at end) and where the next line starts (behind the CR and one LF).
struct Line {
  size_t textEnd;
  size_t next;
};
Line LineAt(std::string_view bytes, size_t pos, size_t end) {
  const void* cr = std::memchr(bytes.data() + pos, kCR, end - pos);
  const size_t textEnd =
      cr ? static_cast<size_t>(static_cast<const char*>(cr) - bytes.data()) : end;
  size_t next = textEnd < end ? textEnd + 1 : end;
  if (next < end && bytes[next] == kLF) ++next;
  return {textEnd, next};
}

std::string EntryLine(const aColor& entry);

// Appends the entries of the lines in bytes[begin, end); consumed follows
// the end of the last line appended, so a conversion error leaves it at the
// start of the failing line. A UTF-8 line is turned into the code page
// first; where that loses something, originals gets the line as it was.
void ParseLines(std::string_view bytes, size_t begin, size_t end, bool utf8, IColorList& list,
                size_t& consumed, std::vector<std::pair<std::string, std::string>>* originals) {
  size_t pos = begin;
  consumed = begin;
  while (pos < end) {
    const Line line = LineAt(bytes, pos, end);
    const std::string_view raw = bytes.substr(pos, line.textEnd - pos);
    std::unique_ptr<aColor> entry;
    if (utf8) {
      const std::string ansi = ui::Utf8ToAnsi(std::string(raw));
      entry = EntryOfLine(ansi);
      if (originals && ui::AnsiToUtf8(ansi) != raw) {
        originals->emplace_back(EntryLine(*entry), std::string(raw));
      }
    } else {
      entry = EntryOfLine(raw);
    }
    list.Append(std::move(entry));
    pos = line.next;
    consumed = pos;
  }
}

size_t EndOfText(std::string_view bytes, size_t begin) {
  const size_t stop = bytes.find(kEndOfFile, begin);
  return stop == std::string_view::npos ? bytes.size() : stop;
}

// The end of the last whole line in bytes[begin, size): behind a CR that
// has a byte after it (the LF that may belong to it could be unread).
size_t EndOfWholeLines(std::string_view bytes, size_t begin) {
  size_t end = begin;
  for (size_t pos = begin; pos < bytes.size();) {
    const Line line = LineAt(bytes, pos, bytes.size());
    if (line.textEnd + 1 >= bytes.size()) break;
    end = pos = line.next;
  }
  return end;
}

// Every line of bytes, without line ends, reading past character 26.
std::vector<std::string_view> AllLines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  for (size_t pos = 0; pos < bytes.size();) {
    const Line line = LineAt(bytes, pos, bytes.size());
    lines.push_back(bytes.substr(pos, line.textEnd - pos));
    pos = line.next;
  }
  return lines;
}

char HexUpper(int nibble) { return "0123456789ABCDEF"[nibble & 0xF]; }

// Two digits of the component's low byte: the byte that Color holds, so a
// -1 from a malformed pair is written as "FF" and reloads to the same Color.
void AppendPair(std::string& out, int32_t value) {
  out += HexUpper(value >> 4);
  out += HexUpper(value);
}

std::string EntryLine(const aColor& entry) {
  std::string out;
  out.reserve(entry.Name.size() + 7);
  AppendPair(out, entry.Red);
  AppendPair(out, entry.Green);
  AppendPair(out, entry.Blue);
  out += ',';
  out += entry.Name;
  return out;
}

// The entries' lines as the file takes them: in the code page, or in UTF-8
// where a line that did not fit the code page goes back as it was read.
std::vector<std::string> EncodedLines(const IColorList& list, const ColorFileTail& tail,
                                      bool utf8) {
  std::multimap<std::string, std::string> originals(tail.originals.begin(), tail.originals.end());
  std::vector<std::string> lines;
  const int count = list.Count();
  lines.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    std::string line = EntryLine(list.Entry(i));
    if (utf8) {
      const auto original = originals.find(line);
      if (original != originals.end()) {
        line = original->second;
        originals.erase(original);
      } else {
        line = ui::AnsiToUtf8(line);
      }
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

// Whether the file is written as UTF-8: as it was loaded, or as it is now
// when the load did not get as far as the mark (or never ran).
bool WritesUtf8(const ColorFileTail& tail, std::string_view current) {
  if (tail.known && (tail.utf8 || tail.complete || tail.loaded.size() >= kUtf8Mark.size())) {
    return tail.utf8;
  }
  return StartsWith(current, kUtf8Mark);
}

}  // namespace

void ParseColorList(std::string_view fileBytes, IColorList& list, std::string* tail) {
  if (tail) tail->clear();
  const bool utf8 = StartsWith(fileBytes, kUtf8Mark);
  const size_t begin = utf8 ? kUtf8Mark.size() : 0;
  size_t consumed = begin;
  try {
    ParseLines(fileBytes, begin, EndOfText(fileBytes, begin), utf8, list, consumed, nullptr);
  } catch (const ui::EConvertError&) {
    if (tail) tail->assign(fileBytes.substr(consumed));
    throw;
  }
  if (tail) tail->assign(fileBytes.substr(consumed));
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

  ColorFileTail own;
  ColorFileTail& state = tail ? *tail : own;
  state = ColorFileTail();
  state.known = true;
  state.complete = file.complete;
  state.loaded = std::move(file.bytes);
  const std::string_view bytes = state.loaded;
  state.utf8 = StartsWith(bytes, kUtf8Mark);
  const size_t begin = state.utf8 ? kUtf8Mark.size() : 0;

  size_t end = EndOfText(bytes, begin);
  if (!file.complete && end == bytes.size()) {
    // Only whole lines count; the line being read when the error came is
    // not loaded, and the save reads the file again for the rest.
    end = EndOfWholeLines(bytes, begin);
    if (!fileio::FaultsForTesting().skipPause) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }
  try {
    ParseLines(bytes, begin, end, state.utf8, list, state.consumed, &state.originals);
  } catch (const ui::EConvertError&) {
    state.bytes.assign(bytes.substr(state.consumed));
    throw;
  }
  state.bytes.assign(bytes.substr(state.consumed));
}

std::string FormatColorList(const IColorList& list, std::string_view tail) {
  std::string out;
  const int count = list.Count();
  size_t size = tail.size();
  for (int i = 0; i < count; ++i) size += list.Entry(i).Name.size() + 9;
  out.reserve(size);
  for (int i = 0; i < count; ++i) {
    out += EntryLine(list.Entry(i));
    out += "\r\n";
  }
  // The tail begins a line of its own behind the last CR LF and ends the
  // file, so it reloads as it did, with or without a line end of its own.
  out.append(tail);
  return out;
}

std::string MergedContent(const IColorList& list, const ColorFileTail& tail,
                          std::string_view current) {
  const bool currentUtf8 = StartsWith(current, kUtf8Mark);
  const bool utf8 = WritesUtf8(tail, current);
  const std::vector<std::string> lines = EncodedLines(list, tail, utf8);
  std::string out;
  if (utf8) out += kUtf8Mark;
  for (const std::string& line : lines) {
    out += line;
    out += "\r\n";
  }
  // The mark is written once, ahead of the entries.
  const size_t markEnd = utf8 && currentUtf8 ? kUtf8Mark.size() : 0;
  if (!tail.known) {
    // Never loaded: the whole file after the entries.
    out.append(current.substr(markEnd));
  } else if (StartsWith(current, tail.loaded)) {
    // Unchanged, or only longer: everything behind the loaded lines.
    out.append(current.substr(std::max(tail.consumed, markEnd)));
  } else {
    // Rewritten by another program: keep the lines it added, those neither
    // loaded here nor among the entries; empty lines hold no color.
    const std::string_view loaded = tail.loaded;
    std::set<std::string_view> known(lines.begin(), lines.end());
    for (std::string_view line : AllLines(loaded.substr(tail.utf8 ? kUtf8Mark.size() : 0))) {
      known.insert(line);
    }
    for (std::string_view line : AllLines(current.substr(currentUtf8 ? kUtf8Mark.size() : 0))) {
      if (line.empty() || known.count(line)) continue;
      out += line;
      out += "\r\n";
    }
    // What the load kept from a whole read; a tail cut short by a read
    // error is the start of a line that the file holds whole.
    if (tail.complete) out += tail.bytes;
  }
  return out;
}

std::string ReadUnloadedTail(const std::filesystem::path& path) {
  if (!fileio::IsFile(path)) return {};
  fileio::ReadResult file = fileio::ReadWhole(path);
  if (!file.complete) throw ui::EInOutError(file.error);
  return std::move(file.bytes);
}

void SaveColorList(const std::filesystem::path& path, const IColorList& list, ColorFileTail* tail) {
  if (!tail) {
    fileio::ReplaceContent(path, FormatColorList(list));
    return;
  }
  const std::string current = ReadUnloadedTail(path);
  const std::string content = MergedContent(list, *tail, current);
  fileio::ReplaceContent(path, content);
  // The file as written is now what was loaded: a second save keeps it.
  const bool utf8 = WritesUtf8(*tail, current);
  size_t entriesEnd = utf8 ? kUtf8Mark.size() : 0;
  for (const std::string& line : EncodedLines(list, *tail, utf8)) entriesEnd += line.size() + 2;
  tail->known = true;
  tail->utf8 = utf8;
  tail->complete = true;
  tail->loaded = content;
  tail->consumed = entriesEnd;
  tail->bytes = content.substr(entriesEnd);
}
