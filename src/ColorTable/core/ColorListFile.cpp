#include "ColorTable/core/ColorListFile.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

#include "ColorTable/core/FileAccess.h"
#include "ColorTable/core/LineMatch.h"
#include "core/Errors.h"
#include "core/HexPair.h"
#include "core/Text.h"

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

// The entries of a load before the list takes them over. The names of a
// file in the code page are ranges of the file's bytes; those of a UTF-8
// file, turned into the code page, are gathered in names.
struct Parsed {
  std::vector<TColorList::Record> records;
  std::string names;
};

// Collects the entries of the lines in bytes[begin, end), each with its line
// (counted from begin) as its origin; consumed follows the end of the last
// line collected, so a conversion error leaves it at the start of the
// failing line. A UTF-8 line is turned into the code page first.
void ParseLines(std::string_view bytes, size_t begin, size_t end, bool utf8, Parsed& parsed,
                size_t& consumed) {
  if (end - begin > std::numeric_limits<uint32_t>::max() - 8)
    throw std::length_error("Die Datei der Farbliste ist zu groß");
  size_t pos = begin;
  consumed = begin;
  // A line that gives an entry has six characters and a CR at least (the
  // last one may lack the CR): room for every one of them, touched only
  // as it fills.
  parsed.records.reserve((end - begin) / 7 + 1);
  while (pos < end) {
    const Line line = LineAt(bytes, pos, end);
    const std::string_view raw = bytes.substr(pos, line.textEnd - pos);
    const auto origin = static_cast<uint32_t>(parsed.records.size());
    if (utf8) {
      const ui::AnsiText ansi = ui::Utf8ToAnsi(std::string(raw));
      const aColorRef entry = FieldsOfLine(ansi.bytes());
      parsed.records.emplace_back(parsed.names.size(), entry.Name.size(), entry.Color, entry.Red,
                                  entry.Green, entry.Blue, origin);
      parsed.names.append(entry.Name);
    } else {
      const aColorRef entry = FieldsOfLine(raw);
      // The name ends the line; an empty one stands at the line's end.
      parsed.records.emplace_back(pos + raw.size() - entry.Name.size(), entry.Name.size(),
                                  entry.Color, entry.Red, entry.Green, entry.Blue, origin);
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

// The lines of a file as the merge sees them, up to a character 26.
struct FileLines {
  bool utf8 = false;
  std::vector<std::string_view> texts;  // without line ends
  std::vector<std::string_view> ends;   // CR LF, CR, or none for a last line
  size_t restBegin = 0;                 // where a character 26 stands, or the end
};

// Of bytes that a read error cut short, a last line is taken as it stands:
// it is no entry, so only theirs can write it back.
FileLines SplitLines(std::string_view bytes) {
  FileLines file;
  file.utf8 = StartsWith(bytes, kUtf8Mark);
  const size_t begin = file.utf8 ? kUtf8Mark.size() : 0;
  file.restBegin = EndOfText(bytes, begin);
  for (size_t pos = begin; pos < file.restBegin;) {
    const Line line = LineAt(bytes, pos, file.restBegin);
    file.texts.push_back(bytes.substr(pos, line.textEnd - pos));
    file.ends.push_back(bytes.substr(line.textEnd, line.next - line.textEnd));
    pos = line.next;
  }
  return file;
}

// The entry that a line gives, or false for a malformed one.
bool EntryOfLine(std::string_view text, bool utf8, aColor& entry) {
  try {
    entry = utf8 ? FieldsOfLine(ui::Utf8ToAnsi(std::string(text)).bytes()).Copy()
                 : FieldsOfLine(text).Copy();
  } catch (const ui::EConvertError&) {
    return false;
  }
  return true;
}

bool SameFields(const aColorRef& a, const aColor& b) {
  return a.Name == b.Name && a.Red == b.Red && a.Green == b.Green && a.Blue == b.Blue;
}

// The output, line by line: a line followed by another gets a line end, and
// a lone CR before a line that begins with LF becomes CR LF, so that each
// line reads back as it was.
class LineWriter {
 public:
  explicit LineWriter(std::string& out) : out_(out) {}
  void Add(std::string_view text, std::string_view end) {
    if (open_) out_ += "\r\n";
    if (loneCR_ && !text.empty() && text[0] == kLF) out_ += kLF;
    out_.append(text);
    out_.append(end);
    open_ = end.empty();
    loneCR_ = end.size() == 1;
    ++lines_;
  }
  size_t Lines() const { return lines_; }

 private:
  std::string& out_;
  bool open_ = false;
  bool loneCR_ = false;
  size_t lines_ = 0;
};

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
    ParseLines(fileBytes, begin, end, utf8, parsed, consumed);
  } catch (const ui::EConvertError&) {
    finish();
    throw;
  }
  finish();
}

void LoadColorList(const std::filesystem::path& path, IColorList& list, ColorFileBase* base) {
  fileio::ReadResult file;
  if (fileio::IsFile(path)) {
    file = fileio::ReadWhole(path);
  } else {
    fileio::CreateEmpty(path);
    // The new file is open for writing only, so the first read fails.
    file.complete = false;
  }

  ColorFileBase own;
  ColorFileBase& state = base ? *base : own;
  state = ColorFileBase();
  state.known = true;
  state.complete = file.complete;
  state.bytes = std::move(file.bytes);
  const std::string_view bytes = state.bytes;
  const bool utf8 = StartsWith(bytes, kUtf8Mark);
  const size_t begin = utf8 ? kUtf8Mark.size() : 0;

  size_t end = EndOfText(bytes, begin);
  if (!file.complete && end == bytes.size()) {
    // Only whole lines count; the line being read when the error came is
    // not loaded, and the save reads the file again for the rest.
    end = EndOfWholeLines(bytes, begin);
    fileio::PauseAfterReadError();
  }
  Parsed parsed;
  size_t consumed = begin;
  const auto finish = [&] {
    state.own.assign(parsed.records.size(), true);
    state.insertAt = parsed.records.size();
    // The names are ranges of the bytes read: the list takes them over,
    // or a copy of the loaded lines where the caller keeps them as well.
    std::string text;
    if (!utf8 && !parsed.records.empty()) {
      text = base ? std::string(bytes.substr(0, consumed)) : std::move(state.bytes);
    }
    HandOver(parsed, utf8, std::move(text), list);
  };
  try {
    ParseLines(bytes, begin, end, utf8, parsed, consumed);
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

MergedColorFile MergeColorList(const IColorList& list, const ColorFileBase& known,
                               std::string_view current) {
  const FileLines theirs = SplitLines(current);
  // A file never loaded is its own base, with none of its lines ours; new
  // entries go after the lines that load.
  ColorFileBase never;
  if (!known.known) {
    never.known = true;
    never.bytes = std::string(current);
    aColor unused;
    const bool utf8 = theirs.utf8;
    while (never.insertAt < theirs.texts.size() &&
           EntryOfLine(theirs.texts[never.insertAt], utf8, unused)) {
      ++never.insertAt;
    }
  }
  const ColorFileBase& base = known.known ? known : never;
  const FileLines old = SplitLines(base.bytes);
  const size_t n = old.texts.size();
  const auto own = [&](size_t line) { return line < base.own.size() && base.own[line]; };
  const bool oldUtf8 = old.utf8;
  const bool utf8 = current.empty() ? oldUtf8 : theirs.utf8;

  // Ours: which entry holds each base line, and where the new ones go. An
  // origin that is no line of ours, or out of the file's order, makes a new
  // entry.
  const int count = list.Count();
  std::vector<int> entryOf(n, -1);
  std::vector<std::vector<int>> insertions(n + 1);
  size_t nextLine = 0;  // the least origin that keeps the order
  std::vector<int> pending;
  for (int e = 0; e < count; ++e) {
    const uint32_t origin = list.Origin(e);
    if (origin != kNewEntry && origin < n && origin >= nextLine && own(origin)) {
      for (int p : pending) insertions[nextLine].push_back(p);
      pending.clear();
      entryOf[origin] = e;
      nextLine = origin + 1;
    } else {
      pending.push_back(e);
    }
  }
  const size_t newAt = std::min(n, std::max(base.insertAt, nextLine));
  for (int p : pending) insertions[newAt].push_back(p);
  std::vector<bool> changed(n, false);
  for (size_t line = 0; line < n; ++line) {
    if (entryOf[line] < 0) continue;
    aColor was;
    changed[line] =
        !EntryOfLine(old.texts[line], oldUtf8, was) || !SameFields(list.At(entryOf[line]), was);
  }

  // Where equal lines make it ambiguous which base line a line of theirs
  // is, the ones ours kept go first, then those it changed (kept in either
  // case), so that as few lines as can be are lost.
  std::vector<int> rank(n, 0);
  for (size_t line = 0; line < n; ++line) {
    rank[line] = changed[line] ? 1 : (entryOf[line] >= 0 || !own(line)) ? 2 : 0;
  }
  const linematch::Identity identity = linematch::IdentifyLines(old.texts, theirs.texts, rank);
  const std::vector<size_t>& match = identity.inOrder;
  std::vector<size_t> movedFrom(theirs.texts.size(), linematch::kNone);
  for (size_t line = 0; line < n; ++line) {
    if (identity.moved[line] != linematch::kNone) movedFrom[identity.moved[line]] = line;
  }

  MergedColorFile merged;
  merged.entryLines.assign(static_cast<size_t>(count), kNewEntry);
  std::string& out = merged.bytes;
  if (utf8) out += kUtf8Mark;
  LineWriter writer(out);
  const auto ours = [&](int e) {
    std::string line = EntryLine(list.At(e));
    merged.entryLines[static_cast<size_t>(e)] = static_cast<uint32_t>(writer.Lines());
    merged.own.push_back(true);
    writer.Add(utf8 ? ui::AnsiToUtf8(ui::AnsiText(line)) : line, "\r\n");
  };
  const auto theirsLine = [&](size_t j, int e) {
    if (e >= 0) merged.entryLines[static_cast<size_t>(e)] = static_cast<uint32_t>(writer.Lines());
    merged.own.push_back(e >= 0);
    writer.Add(theirs.texts[j], theirs.ends[j]);
  };
  const auto insert = [&](size_t slot) {
    for (int e : insertions[slot]) ours(e);
    if (slot == newAt) merged.insertAt = writer.Lines();
  };
  // A base line that theirs holds as line j: as ours has it, or nothing
  // where ours deleted it.
  const auto kept = [&](size_t line, size_t j) {
    if (changed[line]) {
      ours(entryOf[line]);
    } else if (entryOf[line] >= 0 || !own(line)) {
      theirsLine(j, entryOf[line]);
    }
  };
  // A line of theirs between two kept in order: its own, or a moved one.
  const auto theirsOwn = [&](size_t j) {
    if (movedFrom[j] == linematch::kNone) {
      theirsLine(j, -1);
    } else {
      kept(movedFrom[j], j);
    }
  };

  // From one line that both kept to the next: ours' part of what lies
  // between (its changes to lines theirs deleted or changed, its new
  // entries), then theirs' part; then the kept line, as ours has it.
  size_t from = 0, j = 0;
  for (size_t line = 0; line <= n; ++line) {
    if (line < n && match[line] == linematch::kNone) continue;
    for (size_t k = from; k < line; ++k) {
      insert(k);
      // A line that moved is written at its new place.
      if (changed[k] && identity.moved[k] == linematch::kNone) ours(entryOf[k]);
    }
    insert(line);
    const size_t theirsEnd = line < n ? match[line] : theirs.texts.size();
    for (; j < theirsEnd; ++j) theirsOwn(j);
    if (line == n) break;
    kept(line, j);
    j = match[line] + 1;
    from = line + 1;
  }
  const std::string_view rest = current.substr(theirs.restBegin);
  out.append(rest);
  // No lines and nothing after them: an empty file, without the mark.
  if (writer.Lines() == 0 && rest.empty()) out.clear();
  return merged;
}

void SaveColorList(const std::filesystem::path& path, IColorList& list, ColorFileBase* base) {
  if (!base) {
    fileio::ReplaceContent(path, FormatColorList(list));
    return;
  }
  const bool exists = fileio::IsFile(path);
  std::string current;
  if (exists) {
    fileio::ReadResult file = fileio::ReadWhole(path);
    if (!file.complete) throw ui::EInOutError(file.error);
    current = std::move(file.bytes);
  }
  MergedColorFile merged = MergeColorList(list, *base, current);
  // A merge that changes nothing writes nothing.
  if (!exists || merged.bytes != current) fileio::ReplaceContent(path, merged.bytes);
  // What is written now is the base of the next save.
  for (int e = 0; e < list.Count(); ++e) {
    list.SetOrigin(e, merged.entryLines[static_cast<size_t>(e)]);
  }
  base->known = true;
  base->complete = true;
  base->bytes = std::move(merged.bytes);
  base->own = std::move(merged.own);
  base->insertAt = merged.insertAt;
}
