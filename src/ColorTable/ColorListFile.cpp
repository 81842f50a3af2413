#include "ColorTable/ColorListFile.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <limits>
#include <map>
#include <set>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

#include "ColorTable/FileAccess.h"
#include "core/HexPair.h"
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

// A pair that is not two plain hex digits: HexPairValue gives -1 or raises
// the conversion error.
[[gnu::noinline]] int32_t OddPairValue(std::string_view line, size_t from) {
  const size_t start = from < line.size() ? from : line.size();
  return HexPairValue(std::string(line.substr(start, 2)));
}

// The pair at characters from..from+1 of the line, shorter or empty where the
// line is.
inline int32_t PairValue(std::string_view line, size_t from) {
  if (line.size() >= from + 2) {
    const int high = HexDigit(line[from]);
    const int low = HexDigit(line[from + 1]);
    if ((high | low) >= 0) return high * 16 + low;
  }
  return OddPairValue(line, from);
}

// The fields of one line: the color from the first six characters, the
// name from the eighth on.
aColorRef FieldsOfLine(std::string_view line) {
  aColorRef entry;
  entry.Red = PairValue(line, 0);
  entry.Green = PairValue(line, 2);
  entry.Blue = PairValue(line, 4);
  entry.Color = RGB(entry.Red, entry.Green, entry.Blue);
  if (line.size() > 7) entry.Name = line.substr(7);
  return entry;
}

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

bool StartsWith(std::string_view bytes, std::string_view prefix) {
  return bytes.size() >= prefix.size() && bytes.compare(0, prefix.size(), prefix) == 0;
}

// The first c in [p, end), or end. Compares a machine word at a time: the
// C library's memchr goes byte by byte on some systems, and is a call per
// short line besides.
const char* FindByte(const char* p, const char* end, char c) {
  using Word = size_t;
  constexpr Word kOnes = ~Word(0) / 255;
  constexpr Word kHighs = kOnes << 7;
  const Word pattern = kOnes * static_cast<unsigned char>(c);
  while (static_cast<size_t>(end - p) >= sizeof(Word)) {
    Word w;
    std::memcpy(&w, p, sizeof w);
    w ^= pattern;
    // The lowest high bit set marks the first zero byte of w (the others
    // may be false), which is the first c on a little-endian machine.
    const Word zeros = (w - kOnes) & ~w & kHighs;
    if (zeros) return p + __builtin_ctzll(static_cast<unsigned long long>(zeros)) / 8;
    p += sizeof(Word);
  }
  while (p < end && *p != c) ++p;
  return p;
}

// The line that starts at pos, before end: where its text ends (at a CR or
// at end) and where the next line starts (behind the CR and one LF).
struct Line {
  size_t textEnd;
  size_t next;
};
Line LineAt(std::string_view bytes, size_t pos, size_t end) {
  const size_t textEnd =
      static_cast<size_t>(FindByte(bytes.data() + pos, bytes.data() + end, kCR) - bytes.data());
  size_t next = textEnd < end ? textEnd + 1 : end;
  if (next < end && bytes[next] == kLF) ++next;
  return {textEnd, next};
}

std::string EntryLine(const aColorRef& entry);

// The entries of a load before the list takes them over. The names of a
// file in the code page are ranges of the file's bytes; those of a UTF-8
// file, turned into the code page, are gathered in names.
struct Parsed {
  std::vector<TColorList::Record> records;
  std::string names;
};

// Collects the entries of the lines in bytes[begin, end); consumed follows
// the end of the last line collected, so a conversion error leaves it at
// the start of the failing line. A UTF-8 line is turned into the code page
// first; where that loses something, originals gets the line as it was.
void ParseLines(std::string_view bytes, size_t begin, size_t end, bool utf8, Parsed& parsed,
                size_t& consumed, std::vector<std::pair<std::string, std::string>>* originals) {
  if (end - begin > std::numeric_limits<uint32_t>::max() - 8)
    throw std::length_error("color list file too long");
  size_t pos = begin;
  consumed = begin;
  // A line that gives an entry has six characters and a CR at least (the
  // last one may lack the CR): room for every one of them, touched only
  // as it fills.
  parsed.records.reserve((end - begin) / 7 + 1);
  while (pos < end) {
    const Line line = LineAt(bytes, pos, end);
    const std::string_view raw = bytes.substr(pos, line.textEnd - pos);
    if (utf8) {
      const std::string ansi = ui::Utf8ToAnsi(std::string(raw));
      const aColorRef entry = FieldsOfLine(ansi);
      parsed.records.emplace_back(parsed.names.size(), entry.Name.size(), entry.Color, entry.Red,
                                  entry.Green, entry.Blue);
      parsed.names.append(entry.Name);
      if (originals && ui::AnsiToUtf8(ansi) != raw) {
        originals->emplace_back(EntryLine(entry), std::string(raw));
      }
    } else {
      const aColorRef entry = FieldsOfLine(raw);
      // The name ends the line; an empty one stands at the line's end.
      parsed.records.emplace_back(pos + raw.size() - entry.Name.size(), entry.Name.size(),
                                  entry.Color, entry.Red, entry.Green, entry.Blue);
    }
    pos = line.next;
    consumed = pos;
  }
}

// Hands the entries to list, with text, whose ranges the names of a file in
// the code page are.
void HandOver(Parsed& parsed, bool utf8, std::string text, IColorList& list) {
  if (parsed.records.empty()) return;
  list.Adopt(
      TColorList(utf8 ? std::move(parsed.names) : std::move(text), std::move(parsed.records)));
}

size_t EndOfText(std::string_view bytes, size_t begin) {
  return static_cast<size_t>(
      FindByte(bytes.data() + begin, bytes.data() + bytes.size(), kEndOfFile) - bytes.data());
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

std::string EntryLine(const aColorRef& entry) {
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
    std::string line = EntryLine(list.At(i));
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
  const size_t end = EndOfText(fileBytes, begin);
  size_t consumed = begin;
  Parsed parsed;
  const auto finish = [&] {
    if (tail) tail->assign(fileBytes.substr(consumed));
    HandOver(parsed, utf8, utf8 ? std::string() : std::string(fileBytes.substr(0, consumed)), list);
  };
  try {
    ParseLines(fileBytes, begin, end, utf8, parsed, consumed, nullptr);
  } catch (const ui::EConvertError&) {
    finish();
    throw;
  }
  finish();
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
  Parsed parsed;
  const auto finish = [&] {
    state.bytes.assign(bytes.substr(state.consumed));
    // The names are ranges of the bytes read: the list takes them over,
    // or a copy of the loaded lines where the caller keeps them as well.
    std::string text;
    if (!state.utf8 && !parsed.records.empty()) {
      text = tail ? std::string(bytes.substr(0, state.consumed)) : std::move(state.loaded);
    }
    HandOver(parsed, state.utf8, std::move(text), list);
  };
  try {
    ParseLines(bytes, begin, end, state.utf8, parsed, state.consumed, &state.originals);
  } catch (const ui::EConvertError&) {
    finish();
    throw;
  }
  finish();
}

std::string FormatColorList(const IColorList& list, std::string_view tail) {
  std::string out;
  const int count = list.Count();
  size_t size = tail.size();
  for (int i = 0; i < count; ++i) size += list.At(i).Name.size() + 9;
  out.reserve(size);
  for (int i = 0; i < count; ++i) {
    out += EntryLine(list.At(i));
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
