// Fuzzes a whole run on a real file, through the host file adapter: a start
// (load), changes to the list, another program writing the file meanwhile,
// the exit (save) and the next start. The expected file is worked out here
// from the merge's rules, with the lines' true identities (which the save
// has to find by itself), and the run is repeated with one file operation
// made to fail.
//
// Input: the operation to fail, the chunk size of reads and writes, then the
// file's bytes up to a NUL, then pairs of bytes: an operation and its
// argument. The other program appends, inserts, deletes, rewrites or moves
// lines, changes a line end, adds or drops the byte order mark; the list
// renames, deletes and adds entries.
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
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

ino_t Inode(const fs::path& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

constexpr std::string_view kMark = "\xEF\xBB\xBF";

// A file as lines, by the format's rules: after an optional byte order mark,
// up to the first character 26; a line ends at CR and one LF behind it.
struct Line {
  std::string text, end;
  int base = -1;  // the base line it is, or -1 for one the other program wrote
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

// The other program's changes, on the file's lines.
// A moved line leaves the other lines' identities to the save's matching,
// which may pick either side of the move: only the properties hold then.
File OtherWriter(const File& base, const Script& script, Fresh& fresh, bool& wrote, bool& moved) {
  File file = base;
  for (size_t i = 0; i < file.lines.size(); ++i) file.lines[i].base = static_cast<int>(i);
  wrote = false;
  moved = false;
  const auto closeBefore = [&](size_t at) {
    if (at > 0 && file.lines[at - 1].end.empty()) file.lines[at - 1].end = "\r\n";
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
      case 12: {  // a line moved elsewhere, as a sort does
        if (count < 2) continue;
        Line line = file.lines[arg % count];
        file.lines.erase(file.lines.begin() + static_cast<std::ptrdiff_t>(arg % count));
        closeBefore(file.lines.size());
        if (line.end.empty()) line.end = "\r\n";
        file.lines.insert(file.lines.begin() + static_cast<std::ptrdiff_t>((arg / 16) % count),
                          line);
        moved = true;
        break;
      }
      case 6:
        file.mark = false;
        break;
      default:
        continue;  // the list's
    }
    wrote = true;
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
  fileio::SetFaultsForTesting(quiet);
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
  Check(FilesInFolder() == 1, "no temporary file left");

  const std::vector<std::string> savedTexts = Texts(Split(saved));
  // Every line the other program wrote is there once, as are the list's new
  // and renamed entries (each of a name of its own).
  for (const Line& line : theirs.lines) {
    if (line.base < 0)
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
  const bool unambiguous =
      !moved && distinct.size() == base.lines.size() && Texts(Split(atExit)) == Texts(theirs);
  if (unambiguous) {
    const std::string expected = Expected(base, loaded, mine, list, theirs, atExit.empty());
    Check(saved == expected, "the merge follows the rules");
  }
  if (saved == atExit) Check(Inode(file) == before, "a merge that changes nothing writes nothing");

  // The same run with one file operation failing.
  if (failOperation != 0) {
    WriteBytes(file, stored);
    fileio::Faults faults = quiet;
    faults.failOperation = failOperation;
    faults.chunkSize = chunk;
    fileio::SetFaultsForTesting(faults);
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
    fileio::SetFaultsForTesting(quiet);
    const std::string runSaved = ReadBytes(file);
    Check(FilesInFolder() == 1, "no temporary file left after a fault");
    if (failed) {
      Check(runSaved == atExit, "a failed save leaves the file as it was");
    } else if (sameLoad) {
      Check(runSaved == saved, "a fault after a whole load changes nothing of the merge");
    } else {
      const std::vector<std::string> texts = Texts(Split(runSaved));
      for (const Line& line : theirs.lines) {
        if (line.base < 0) Check(Count(texts, line.text) == 1, "the other program's line kept");
      }
    }
  }
  fileio::SetFaultsForTesting({});
  return 0;
}
