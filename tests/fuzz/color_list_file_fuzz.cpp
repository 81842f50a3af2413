// Fuzzes a whole run on a real file, through the host file adapter: a start
// (load), changes to the list, another program writing the file meanwhile,
// the exit (save) and the next start. The expected file is worked out here
// from the merge's rules, with the lines' true identities (which the save
// has to find by itself), and the run is repeated with one file operation
// made to fail.
//
// Input: the operation to fail, the chunk size of reads and writes, then the
// file's bytes up to a NUL, then pairs of bytes: an operation and its
// argument. The other program appends, inserts, deletes, rewrites, moves,
// swaps, sorts, reverses and duplicates lines, changes a line end, adds or
// drops the byte order mark; the list renames, deletes and adds entries.
//
// What is checked depends on what the lines' texts tell: where every line
// has a text of its own and none moved, the exact file; where lines moved,
// every line and theirs' order; where equal lines stand (a duplicate, or the
// same line twice in the file), which of them is which cannot be known, and
// a result is right when it loses none of the lines that neither side
// deleted and makes up none.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ColorTable/core/ColorList.h"
#include "ColorTable/core/ColorListFile.h"
#include "ColorTable/core/FileAccess.h"
#include "core/Errors.h"
#include "unit/ColorTable/core/FileFaults.h"

namespace fs = std::filesystem;

namespace {

// The files of the run, shown with a failed check.
std::string g_shown;

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "check failed: %s\n%s", what, g_shown.c_str());
    std::abort();
  }
}

std::string Shown(const char* what, std::string_view bytes) {
  std::string out = std::string(what) + ":";
  for (unsigned char c : bytes) {
    char hex[8];
    std::snprintf(hex, sizeof hex, c >= 0x20 && c < 0x7F && c != '\\' ? "%c" : "\\x%02X", c);
    out += hex;
  }
  return out + "\n";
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

ino_t Inode(const fs::path& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

constexpr std::string_view kMark = "\xEF\xBB\xBF";

// A file as lines, by the format's rules: after an optional byte order mark,
// up to the first character 26; a line ends at CR and one LF behind it.
struct Line {
  std::string text, end;
  int base = -1;      // the base line it is, or -1 for one the other program wrote
  bool copy = false;  // the other program's copy of another line
};
struct File {
  bool mark = false;
  std::vector<Line> lines;
  std::string rest;  // from a character 26 on
};

File Split(std::string_view bytes) {
  File file;
  size_t pos = 0;
  if (bytes.substr(0, 3) == kMark) {
    file.mark = true;
    pos = 3;
  }
  const size_t stop = std::min(bytes.find('\x1a', pos), bytes.size());
  file.rest = std::string(bytes.substr(stop));
  while (pos < stop) {
    size_t cr = bytes.find('\r', pos);
    if (cr == std::string_view::npos || cr >= stop) cr = stop;
    Line line;
    line.text = std::string(bytes.substr(pos, cr - pos));
    pos = cr;
    if (pos < stop) {
      line.end = "\r";
      ++pos;
      if (pos < stop && bytes[pos] == '\n') {
        line.end += '\n';
        ++pos;
      }
    }
    file.lines.push_back(line);
  }
  return file;
}

std::string Join(const File& file) {
  std::string out = file.mark ? std::string(kMark) : std::string();
  for (const Line& line : file.lines) out += line.text + line.end;
  return out + file.rest;
}

std::vector<std::string> Texts(const File& file) {
  std::vector<std::string> texts;
  for (const Line& line : file.lines) texts.push_back(line.text);
  return texts;
}

// Latin-1, the host's code page, as UTF-8.
std::string ToUtf8(std::string_view ansi) {
  std::string out;
  for (unsigned char c : ansi) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::string EntryText(const aColor& entry) {
  char digits[8];
  std::snprintf(digits, sizeof digits, "%02X%02X%02X", entry.Red & 0xFF, entry.Green & 0xFF,
                entry.Blue & 0xFF);
  return std::string(digits) + "," + entry.Name;
}

// Writes lines as the format needs them: a line followed by another gets a
// line end, and a lone CR before a line that begins with LF becomes CR LF.
struct Output {
  std::string text;
  size_t lines = 0;
  void Add(const std::string& line, const std::string& end) {
    if (lines && open) text += "\r\n";
    if (lines && loneCR && !line.empty() && line[0] == '\n') text += '\n';
    text += line + end;
    open = end.empty();
    loneCR = end == "\r";
    ++lines;
  }
  bool open = false, loneCR = false;
};

// One entry of the list as the model follows it.
struct Mine {
  int base = -1;           // its base line, or -1 for a new entry
  std::string loadedName;  // a loaded entry's name as the load gave it
  bool changed = false;    // new, or no longer what its line gives
};

// A text that is no line of the base, and a name that no base line ends
// in, nor any made before.
class Fresh {
 public:
  explicit Fresh(const File& base) {
    for (const Line& line : base.lines) {
      used_.insert(line.text);
      if (line.text.size() > 7) used_.insert(line.text.substr(7));
    }
  }
  std::string Make(const char* kind) {
    std::string name;
    do name = kind + std::to_string(next_++);
    while (used_.count(name) || used_.count("0A0B0C," + name));
    used_.insert(name);
    return "0A0B0C," + name;
  }

 private:
  std::set<std::string> used_;
  int next_ = 0;
};

struct Script {
  std::vector<std::pair<uint8_t, uint8_t>> steps;
};

// The other program's changes, on the file's lines; moved tells whether a
// line now stands out of the base's order.
File OtherWriter(const File& base, const Script& script, Fresh& fresh, bool& wrote, bool& moved) {
  File file = base;
  for (size_t i = 0; i < file.lines.size(); ++i) file.lines[i].base = static_cast<int>(i);
  wrote = false;
  moved = false;
  const auto closeBefore = [&](size_t at) {
    if (at > 0 && file.lines[at - 1].end.empty()) file.lines[at - 1].end = "\r\n";
  };
  // After lines changed places, only the last may lack a line end.
  const auto closeAll = [&] {
    for (size_t i = 0; i + 1 < file.lines.size(); ++i) {
      if (file.lines[i].end.empty()) file.lines[i].end = "\r\n";
    }
  };
  for (const auto& [op, arg] : script.steps) {
    const size_t count = file.lines.size();
    switch (op % 13) {
      case 0:    // append
      case 1: {  // insert
        const size_t at = op % 13 == 0 ? count : arg % (count + 1);
        closeBefore(at);
        file.lines.insert(file.lines.begin() + static_cast<std::ptrdiff_t>(at),
                          Line{fresh.Make("W"), "\r\n", -1});
        break;
      }
      case 2:  // delete
        if (count == 0) continue;
        file.lines.erase(file.lines.begin() + static_cast<std::ptrdiff_t>(arg % count));
        break;
      case 3:  // rewrite
        if (count == 0) continue;
        file.lines[arg % count] = Line{fresh.Make("R"), file.lines[arg % count].end, -1};
        break;
      case 4: {  // another line end
        if (count == 0) continue;
        Line& line = file.lines[arg % count];
        const bool last = arg % count + 1 == count;
        if (line.end == "\r\n") {
          line.end = last && (arg & 0x80) ? "" : "\r";
        } else {
          line.end = "\r\n";
        }
        break;
      }
      case 5:
        file.mark = true;
        break;
      case 6:
        file.mark = false;
        break;
      case 12: {  // lines change places, as an editor moves or sorts them
        if (count < 2) continue;
        const size_t from = arg % count;
        const size_t to = (arg / 16) % count;
        const auto at = [&](size_t i) {
          return file.lines.begin() + static_cast<std::ptrdiff_t>(i);
        };
        switch ((op / 13) % 5) {
          case 0: {  // one line moved elsewhere
            Line line = file.lines[from];
            file.lines.erase(at(from));
            file.lines.insert(at(to), line);
            break;
          }
          case 1:  // two lines swapped
            std::swap(file.lines[from], file.lines[to]);
            break;
          case 2: {  // the whole file sorted, up or down
            const bool down = arg & 1;
            std::stable_sort(file.lines.begin(), file.lines.end(),
                             [down](const Line& a, const Line& b) {
                               return down ? b.text < a.text : a.text < b.text;
                             });
            break;
          }
          case 3:  // a stretch reversed
            std::reverse(at(std::min(from, to)), at(std::max(from, to) + 1));
            break;
          case 4: {  // a line copied elsewhere
            Line line = file.lines[from];
            line.base = -1;
            line.copy = true;
            closeBefore(to);
            if (line.end.empty()) line.end = "\r\n";
            file.lines.insert(at(to), line);
            break;
          }
        }
        closeAll();
        break;
      }
      default:
        continue;  // the list's
    }
    wrote = true;
  }
  // A copy whose original is gone is that line, moved, by the rules: equal
  // bytes are the same line where the base has one theirs no longer holds.
  std::set<int> held;
  for (const Line& line : file.lines) held.insert(line.base);
  for (Line& line : file.lines) {
    if (!line.copy) continue;
    for (size_t i = 0; i < base.lines.size(); ++i) {
      if (!held.count(static_cast<int>(i)) && base.lines[i].text == line.text) {
        line.base = static_cast<int>(i);
        held.insert(line.base);
        break;
      }
    }
  }
  int last = -1;
  for (const Line& line : file.lines) {
    if (line.base < 0) continue;
    if (line.base < last) moved = true;
    last = line.base;
  }
  return file;
}

// The list's changes, on the list and on the model of it.
void ChangeList(TColorList& list, std::vector<Mine>& mine, const Script& script, Fresh& fresh) {
  for (const auto& [op, arg] : script.steps) {
    const int count = list.Count();
    switch (op % 13) {
      case 7:
      case 8: {  // rename; 8 back to the name it had when loaded
        if (count == 0) break;
        const int at = arg % count;
        Mine& m = mine[static_cast<size_t>(at)];
        const std::string name =
            op % 13 == 8 && m.base >= 0 ? m.loadedName : fresh.Make("O").substr(7);
        list.Rename(at, name);
        m.changed = m.base < 0 || name != m.loadedName;
        break;
      }
      case 9:  // delete
        if (count == 0) break;
        list.Delete(arg % count);
        mine.erase(mine.begin() + arg % count);
        break;
      case 10:
      case 11: {  // add
        const std::string name = fresh.Make("N").substr(7);
        list.Append(name, RGB(arg, 0x0F, 0x35), arg, 0x0F, 0x35);
        mine.push_back(Mine{-1, name, true});
        break;
      }
      default:
        break;
    }
  }
}

// The merge's rules, with the true identities of the lines.
std::string Expected(const File& base, size_t loaded, const std::vector<Mine>& mine,
                     const TColorList& list, const File& theirs, bool theirsEmpty) {
  const bool utf8 = theirsEmpty ? base.mark : theirs.mark;
  // Ours by base line; the new entries go before base line `loaded`.
  std::map<int, size_t> ofBase;
  std::vector<size_t> added;
  for (size_t i = 0; i < mine.size(); ++i) {
    if (mine[i].base >= 0)
      ofBase[mine[i].base] = i;
    else
      added.push_back(i);
  }
  Output out;
  const auto ours = [&](size_t i) {
    const std::string text = EntryText(list.Entry(static_cast<int>(i)));
    out.Add(utf8 ? ToUtf8(text) : text, "\r\n");
  };
  const auto changedAt = [&](int line) {
    const auto found = ofBase.find(line);
    return found != ofBase.end() && mine[found->second].changed ? found->second : SIZE_MAX;
  };
  const auto slot = [&](int line) {
    if (line == static_cast<int>(loaded))
      for (size_t i : added) ours(i);
  };
  const int n = static_cast<int>(base.lines.size());
  int previous = -1;
  std::vector<const Line*> theirsNew;
  const auto between = [&](int next) {
    for (int k = previous + 1; k < next; ++k) {
      slot(k);
      if (changedAt(k) != SIZE_MAX) ours(changedAt(k));
    }
    slot(next);
    for (const Line* line : theirsNew) out.Add(line->text, line->end);
    theirsNew.clear();
  };
  for (const Line& line : theirs.lines) {
    if (line.base < 0) {
      theirsNew.push_back(&line);
      continue;
    }
    between(line.base);
    if (changedAt(line.base) != SIZE_MAX) {
      ours(changedAt(line.base));
    } else if (line.base >= static_cast<int>(loaded) || ofBase.count(line.base)) {
      out.Add(line.text, line.end);
    }
    previous = line.base;
  }
  between(n);
  std::string bytes = out.text + theirs.rest;
  if (utf8 && !bytes.empty()) bytes = std::string(kMark) + bytes;
  return bytes;
}

// The lines the rules keep, by the true identities: each line of theirs as
// ours left it (gone where ours deleted it, ours' version where ours changed
// it), in theirs' order; and all lines, with ours' changes to lines theirs
// deleted and ours' new entries.
struct Kept {
  std::vector<std::string> fromTheirs;
  std::multiset<std::string> all;
};
Kept KeptLines(size_t loaded, const std::vector<Mine>& mine, const TColorList& list,
               const File& theirs, bool utf8) {
  std::map<int, size_t> ofBase;
  for (size_t i = 0; i < mine.size(); ++i) {
    if (mine[i].base >= 0) ofBase[mine[i].base] = i;
  }
  const auto oursText = [&](size_t i) {
    const std::string text = EntryText(list.Entry(static_cast<int>(i)));
    return utf8 ? ToUtf8(text) : text;
  };
  Kept kept;
  std::set<int> inTheirs;
  for (const Line& line : theirs.lines) {
    if (line.base < 0) {
      kept.fromTheirs.push_back(line.text);
      continue;
    }
    inTheirs.insert(line.base);
    const auto found = ofBase.find(line.base);
    if (found != ofBase.end()) {
      kept.fromTheirs.push_back(mine[found->second].changed ? oursText(found->second) : line.text);
    } else if (line.base >= static_cast<int>(loaded)) {
      kept.fromTheirs.push_back(line.text);
    }
  }
  kept.all.insert(kept.fromTheirs.begin(), kept.fromTheirs.end());
  for (size_t i = 0; i < mine.size(); ++i) {
    if (mine[i].changed && !inTheirs.count(mine[i].base)) kept.all.insert(oursText(i));
  }
  return kept;
}

bool IsSubsequence(const std::vector<std::string>& part, const std::vector<std::string>& whole) {
  size_t at = 0;
  for (const std::string& text : whole) {
    if (at < part.size() && part[at] == text) ++at;
  }
  return at == part.size();
}

size_t Count(const std::vector<std::string>& texts, const std::string& text) {
  return static_cast<size_t>(std::count(texts.begin(), texts.end(), text));
}

size_t FilesInFolder() {
  size_t files = 0;
  for (const auto& item : fs::directory_iterator(Folder())) {
    (void)item;
    ++files;
  }
  return files;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const int failOperation = data[0];
  const size_t chunk = data[1] & 15;
  const std::string_view input(reinterpret_cast<const char*>(data + 2), size - 2);
  const size_t nul = std::min(input.find('\0'), input.size());
  const std::string stored(input.substr(0, nul));
  Script script;
  for (size_t i = nul + 1; i + 1 < input.size(); i += 2) {
    script.steps.emplace_back(static_cast<uint8_t>(input[i]), static_cast<uint8_t>(input[i + 1]));
  }
  const fs::path file = Folder() / "MyColors.txt";
  fileio::Faults quiet;
  quiet.skipPause = true;

  // The run without faults, checked against the rules.
  const File base = Split(stored);
  Fresh fresh(base);
  bool wrote = false, moved = false;
  const File theirs = OtherWriter(base, script, fresh, wrote, moved);
  const std::string atExit = wrote ? Join(theirs) : stored;

  WriteBytes(file, stored);
  const fileio::FaultyFileSystem quietFiles(quiet);
  TColorList list;
  ColorFileBase loadedBase;
  try {
    LoadColorList(file, list, &loadedBase);
  } catch (const ui::EConvertError&) {
  }
  const size_t loaded = static_cast<size_t>(list.Count());
  std::vector<Mine> mine;
  for (int i = 0; i < list.Count(); ++i) mine.push_back(Mine{i, list.Entry(i).Name, false});
  ChangeList(list, mine, script, fresh);
  WriteBytes(file, atExit);
  const ino_t before = Inode(file);
  SaveColorList(file, list, &loadedBase);
  const std::string saved = ReadBytes(file);
  g_shown = Shown("base", stored) + Shown("theirs", atExit) + Shown("saved", saved);
  Check(FilesInFolder() == 1, "no temporary file left");

  // As the save reads the file at exit (a first line may begin with the
  // mark's bytes where the other program dropped the mark).
  const bool utf8 = atExit.empty() ? base.mark : Split(atExit).mark;
  std::vector<std::string> savedTexts = Texts(Split(saved));
  // A file in the code page whose first line begins with the mark's bytes
  // reads back with the mark: the line is what was written.
  if (!utf8 && saved.substr(0, 3) == kMark) {
    if (savedTexts.empty())
      savedTexts.emplace_back(kMark);  // the mark's bytes were the whole file
    else
      savedTexts[0] = std::string(kMark) + savedTexts[0];
  }
  // Every line the other program wrote is there once, as are the list's new
  // and renamed entries (each of a name of its own).
  const std::vector<std::string> theirsTexts = Texts(theirs);
  // Unique as written and as the save reads it back: a dropped mark before a
  // first line that begins with the mark's bytes brings the mark back.
  const std::vector<std::string> atExitTexts = Texts(Split(atExit));
  const auto uniqueNewLine = [&](const Line& line) {
    return line.base < 0 && Count(theirsTexts, line.text) == 1 &&
           Count(atExitTexts, line.text) == 1;
  };
  for (const Line& line : theirs.lines) {
    if (uniqueNewLine(line))
      Check(Count(savedTexts, line.text) == 1, "the other program's line kept once");
  }
  for (int i = 0; i < list.Count(); ++i) {
    if (mine[static_cast<size_t>(i)].changed) {
      const std::string text = EntryText(list.Entry(i));
      Check(Count(savedTexts, saved.substr(0, 3) == kMark ? ToUtf8(text) : text) == 1,
            "a new or renamed entry written once");
    }
  }
  // The exact file where each line's identity shows in its text: no base
  // line twice, and the other program's file splits into the lines meant.
  std::set<std::string> distinct;
  for (const Line& line : base.lines) distinct.insert(line.text);
  bool copies = false;
  for (const Line& line : theirs.lines) copies = copies || line.copy;
  const bool splits = Texts(Split(atExit)) == Texts(theirs);
  const bool distinctBase = distinct.size() == base.lines.size();
  const bool unambiguous = !moved && !copies && distinctBase && splits;
  if (unambiguous) {
    const std::string expected = Expected(base, loaded, mine, list, theirs, atExit.empty());
    Check(saved == expected, "the merge follows the rules");
  }
  if (splits) {
    const Kept kept = KeptLines(loaded, mine, list, theirs, utf8);
    const std::multiset<std::string> got(savedTexts.begin(), savedTexts.end());
    if (!copies && distinctBase) {
      // Moved lines are the same lines: what ours did to them holds at
      // their new places, and nothing comes back or doubles.
      Check(got == kept.all, "a moved line keeps its identity");
      Check(IsSubsequence(kept.fromTheirs, savedTexts), "theirs' order kept");
    } else {
      // Equal lines: none of those that neither side deleted is lost, and
      // no line is there more often than theirs and ours hold it.
      std::multiset<std::string> held(theirsTexts.begin(), theirsTexts.end());
      for (int i = 0; i < list.Count(); ++i) {
        if (!mine[static_cast<size_t>(i)].changed) continue;
        const std::string text = EntryText(list.Entry(i));
        held.insert(utf8 ? ToUtf8(text) : text);
      }
      for (const std::string& text : kept.all) {
        Check(got.count(text) >= kept.all.count(text), "no line lost that neither side deleted");
      }
      for (const std::string& text : got) {
        Check(got.count(text) <= held.count(text), "no line made up");
      }
    }
  }
  if (saved == atExit) Check(Inode(file) == before, "a merge that changes nothing writes nothing");

  // The same run with one file operation failing.
  if (failOperation != 0) {
    WriteBytes(file, stored);
    fileio::Faults faults = quiet;
    faults.failOperation = failOperation;
    faults.chunkSize = chunk;
    std::optional<fileio::FaultyFileSystem> faultyFiles;
    faultyFiles.emplace(faults);
    TColorList run;
    ColorFileBase runBase;
    try {
      LoadColorList(file, run, &runBase);
    } catch (const ui::Exception&) {
    }
    const bool sameLoad =
        runBase.known && runBase.complete && static_cast<size_t>(run.Count()) == loaded;
    std::vector<Mine> runMine;
    for (int i = 0; i < run.Count(); ++i) runMine.push_back(Mine{i, run.Entry(i).Name, false});
    Fresh runFresh(base);
    bool unused = false;
    OtherWriter(base, script, runFresh, unused, unused);  // the same fresh names as before
    ChangeList(run, runMine, script, runFresh);
    WriteBytes(file, atExit);
    bool failed = false;
    try {
      SaveColorList(file, run, &runBase);
    } catch (const ui::Exception&) {
      failed = true;
    }
    faultyFiles.reset();
    const std::string runSaved = ReadBytes(file);
    Check(FilesInFolder() == 1, "no temporary file left after a fault");
    if (failed) {
      Check(runSaved == atExit, "a failed save leaves the file as it was");
    } else if (sameLoad) {
      Check(runSaved == saved, "a fault after a whole load changes nothing of the merge");
    } else {
      const std::vector<std::string> texts = Texts(Split(runSaved));
      for (const Line& line : theirs.lines) {
        if (uniqueNewLine(line))
          Check(Count(texts, line.text) == 1, "the other program's line kept");
      }
    }
  }
  g_shown.clear();
  return 0;
}
