// The color list files: line cases of the reader, the writer's bytes, the
// round trip, what the save keeps of the file and of other programs' lines,
// and that a part-way load loses no stored line.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ColorTable/core/ColorList.h"
#include "ColorTable/core/ColorListFile.h"
#include "core/Errors.h"
#include "unit/ColorTable/core/ColorFileFixture.h"
#include "unit/ColorTable/core/FileFaults.h"

namespace {

using namespace colorfile_testing;

TEST_F(ColorListFileTest, LineCases) {
  const std::string noError;
  struct Case {
    std::string file;
    std::vector<Want> entries;
    std::string error;  // the conversion error's message, or empty
  } cases[] = {
      {"ffa500,orange\r\n", {{"orange", 255, 165, 0}}, noError},
      {"FFA500\r\n", {{"", 255, 165, 0}}, noError},
      {"FFA500,", {{"", 255, 165, 0}}, noError},
      // A last line without a name and without a line end.
      {"FFA500,A\r\n00FF00", {{"A", 255, 165, 0}, {"", 0, 255, 0}}, noError},
      {"FFA500", {{"", 255, 165, 0}}, noError},
      {"FFA500;Orange", {{"Orange", 255, 165, 0}}, noError},
      {"FFA500, Orange\r\n", {{" Orange", 255, 165, 0}}, noError},
      {"FFA500,Orange, light\r\n", {{"Orange, light", 255, 165, 0}}, noError},
      {"GGA500,Odd\r\n", {{"Odd", -1, 165, 0}}, noError},
      {"1GA500,Odd\r\n", {{"Odd", -1, 165, 0}}, noError},
      {"00\xE4"
       "0FF,Umlaut\r\n",
       {{"Umlaut", 0, -1, 255}},
       noError},
      {"FFA500,Orange\r\n#00FF00,Green\r\n0000FF,Blue\r\n",
       {{"Orange", 255, 165, 0}},
       "'#' ist kein g\xC3\xBCltiger Integerwert"},
      {"FFA5\r\n", {}, "'' ist kein g\xC3\xBCltiger Integerwert"},
      {"FFA500,A\r\n\r\n", {{"A", 255, 165, 0}}, "'' ist kein g\xC3\xBCltiger Integerwert"},
      {"FFA500,A\r\r\n00FF00,B\r\n",
       {{"A", 255, 165, 0}},
       "'' ist kein g\xC3\xBCltiger Integerwert"},
      // A line feed alone is part of the line.
      {"FFA500,Orange\n00FF00,Green\n", {{"Orange\n00FF00,Green\n", 255, 165, 0}}, noError},
      // A carriage return alone ends it.
      {"FFA500,A\r00FF00,B", {{"A", 255, 165, 0}, {"B", 0, 255, 0}}, noError},
      {"FFA500,A\r\n00FF00,B\r\n", {{"A", 255, 165, 0}, {"B", 0, 255, 0}}, noError},
      // Character 26 ends the file wherever it stands.
      {"FFA500,Orange\r\n00FF00,Gr\x1a"
       "een\r\n0000FF,Blue\r\n",
       {{"Orange", 255, 165, 0}, {"Gr", 0, 255, 0}},
       noError},
      {"FFA500,Orange\r\n\x1a#garbage", {{"Orange", 255, 165, 0}}, noError},
      {"\x1a"
       "FFA500,Orange\r\n",
       {},
       noError},
      {"", {}, noError},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("file: " + Describe(c.file));
    TColorList list;
    const std::optional<std::string> error = LoadBytes(c.file, list);
    EXPECT_EQ(error.value_or(""), c.error);
    ASSERT_EQ(list.Count(), static_cast<int>(c.entries.size()));
    for (int i = 0; i < list.Count(); ++i) {
      const aColor& got = list.Entry(i);
      const Want& want = c.entries[i];
      EXPECT_EQ(got.Name, want.name) << "entry " << i;
      EXPECT_EQ(got.Red, want.red) << "entry " << i;
      EXPECT_EQ(got.Green, want.green) << "entry " << i;
      EXPECT_EQ(got.Blue, want.blue) << "entry " << i;
      EXPECT_EQ(got.Color, RGB(want.red, want.green, want.blue)) << "entry " << i;
    }
  }
}

TEST_F(ColorListFileTest, MissingFileIsCreatedEmptyAfterAPause) {
  TColorList list;
  ColorFileBase tail;
  const auto start = Clock::now();
  LoadColorList(file_, list, &tail);
  const auto waited = Clock::now() - start;
  EXPECT_GE(waited, std::chrono::milliseconds(95));
  EXPECT_EQ(list.Count(), 0);
  ASSERT_TRUE(fs::is_regular_file(file_));
  EXPECT_EQ(fs::file_size(file_), 0u);
  EXPECT_TRUE(tail.known);
  EXPECT_EQ(tail.bytes, "");
}

TEST_F(ColorListFileTest, EmptyFileLoadsWithoutPause) {
  TColorList list;
  const auto start = Clock::now();
  EXPECT_EQ(LoadBytes("", list), std::nullopt);
  EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(90));
  EXPECT_EQ(list.Count(), 0);
}

TEST_F(ColorListFileTest, FileThatCannotBeCreatedOrOpenedRaisesIOError) {
  TColorList list;
  ColorFileBase tail;
  // No such folder, and a folder where the file should be.
  for (const fs::path& path : {dir_ / "no such folder" / "MyColors.txt", dir_ / "folder"}) {
    fs::create_directories(dir_ / "folder");
    SCOPED_TRACE(path.u8string());
    EXPECT_THROW(LoadColorList(path, list, &tail), ui::EInOutError);
  }
  WriteBytes(file_, "FFA500,Orange\r\n");
  fileio::Faults faults;
  faults.openForReadError = 32;  // a sharing violation
  fileio::FaultyFileSystem scope(faults);
  const auto start = Clock::now();
  try {
    LoadColorList(file_, list, &tail);
    ADD_FAILURE() << "no error";
  } catch (const ui::EInOutError& e) {
    EXPECT_EQ(e.ErrorCode(), 32);
    EXPECT_STREQ(e.what(), "E/A-Fehler 32");
  }
  EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(90)) << "no pause before reading";
  EXPECT_EQ(list.Count(), 0);
  EXPECT_FALSE(tail.known) << "a file never read has no base";
}

// A read error part-way is absorbed: the whole lines before it load and the
// pause follows. The save reads the file again and keeps all of it behind
// the loaded lines, so the lines the load never saw come back.
TEST_F(ColorListFileTest, ReadErrorPartWayKeepsCompleteLines) {
  const std::string file = "FFA500,Orange\r\n00FF00,Green\r\n0000FF,Blue\r\n";
  fileio::Faults faults;
  faults.readFailsAfter = 20;  // inside the second line
  TColorList list;
  ColorFileBase tail;
  {
    fileio::FaultyFileSystem scope(faults);
    WriteBytes(file_, file);
    const auto start = Clock::now();
    LoadColorList(file_, list, &tail);
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(95));
  }
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.Entry(0).Name, "Orange");
  EXPECT_FALSE(tail.complete);

  list.Append(MakeEntry("Sky", 10, 0, 255));
  SaveColorList(file_, list, &tail);
  EXPECT_EQ(ReadBytes(file_), "FFA500,Orange\r\n0A00FF,Sky\r\n00FF00,Green\r\n0000FF,Blue\r\n");

  // A read error when saving leaves the file alone and says so.
  TColorList again;
  ColorFileBase tailAgain;
  {
    fileio::FaultyFileSystem scope(faults);
    LoadColorList(file_, again, &tailAgain);
    again.Append(MakeEntry("Sea", 0, 0, 128));
    EXPECT_THROW(SaveColorList(file_, again, &tailAgain), ui::EInOutError);
  }
  EXPECT_EQ(ReadBytes(file_), "FFA500,Orange\r\n0A00FF,Sky\r\n00FF00,Green\r\n0000FF,Blue\r\n");
}

TEST_F(ColorListFileTest, WriterLines) {
  struct Case {
    std::vector<Want> entries;
    std::string file;
  } cases[] = {
      {{{"Sky", 10, 0, 255}}, "0A00FF,Sky\r\n"},
      {{{"orange", 255, 165, 0}, {"", 0, 0, 0}}, "FFA500,orange\r\n000000,\r\n"},
      // A malformed pair's -1 is written as the byte that Color holds.
      {{{"Odd", -1, 165, -1}}, "FFA5FF,Odd\r\n"},
      {{}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("file: " + Describe(c.file));
    TColorList list;
    for (const Want& w : c.entries) list.Append(MakeEntry(w.name, w.red, w.green, w.blue));
    WriteBytes(file_, "old content\r\n");
    SaveColorList(file_, list);
    EXPECT_EQ(ReadBytes(file_), c.file);
    EXPECT_EQ(FilesIn(dir_), std::set<std::string>{"MyColors.txt"}) << "no temporary file left";
  }
}

TEST_F(ColorListFileTest, MalformedPairReloadsToTheSameColor) {
  TColorList list;
  ASSERT_EQ(LoadBytes("GGA5G0,Odd\r\n", list), std::nullopt);
  SaveColorList(file_, list);
  TColorList again;
  LoadColorList(file_, again);
  ASSERT_EQ(again.Count(), 1);
  EXPECT_EQ(again.Entry(0).Color, list.Entry(0).Color);
  EXPECT_EQ(again.Entry(0).Name, "Odd");
}

// A load that stopped at a malformed line: the entries, what was added, then
// the file's lines from the failing one on, unchanged.
TEST_F(ColorListFileTest, LinesAfterAConversionErrorAreWrittenBack) {
  const std::string rest =
      "#00FF00,Green\r\n0000FF,Blue\r\n\x1a"
      "after the end";
  for (const std::string& tailEnd : {std::string(), std::string("\r\n")}) {
    const std::string stored = "FFA500,Orange\r\n" + rest + tailEnd;
    SCOPED_TRACE(Describe(stored));
    TColorList list;
    ColorFileBase tail;
    ASSERT_NE(LoadBytes(stored, list, &tail), std::nullopt);
    EXPECT_TRUE(tail.known);
    EXPECT_EQ(tail.bytes, stored);
    list.Append(MakeEntry("Sky", 10, 0, 255));
    SaveColorList(file_, list, &tail);
    EXPECT_EQ(ReadBytes(file_), "FFA500,Orange\r\n0A00FF,Sky\r\n" + rest + tailEnd);

    // The next start loads the same and stops at the same line.
    TColorList again;
    ColorFileBase tailAgain;
    try {
      LoadColorList(file_, again, &tailAgain);
      ADD_FAILURE() << "no error";
    } catch (const ui::EConvertError&) {
    }
    ASSERT_EQ(again.Count(), 2);
    EXPECT_EQ(again.Entry(1).Name, "Sky");
  }
}

// The last line without a line end stays the file's last line.
TEST_F(ColorListFileTest, TailWithoutLineEndStaysLoadable) {
  TColorList list;
  ColorFileBase tail;
  ASSERT_NE(LoadBytes("FFA500,Orange\r\n\r\n0000FF,Blue", list, &tail), std::nullopt);
  SaveColorList(file_, list, &tail);
  EXPECT_EQ(ReadBytes(file_), "FFA500,Orange\r\n\r\n0000FF,Blue");
}

// What the list did not change is written back byte for byte, lower-case
// digits, an odd separator and a missing last line end included; a changed
// entry takes the writer's form, and new entries go after the last loaded
// entry, ahead of a character 26.
TEST_F(ColorListFileTest, UntouchedLinesAreWrittenBackByteForByte) {
  struct Case {
    std::string file;
    int rename;  // the entry renamed to "Odd", or -1
    std::string saved;
  } cases[] = {
      {"ffa500,orange\r\n00FF00;Green", -1, "ffa500,orange\r\n00FF00;Green\r\n0A00FF,Sky\r\n"},
      {"ffa500,orange\r\n\x1a"
       "junk\r\n00FF00,Green\r\n",
       -1,
       "ffa500,orange\r\n0A00FF,Sky\r\n\x1a"
       "junk\r\n00FF00,Green\r\n"},
      // In the middle of a line: the line's start is the entry.
      {"FFA500,Ora\x1a"
       "nge",
       -1,
       "FFA500,Ora\r\n0A00FF,Sky\r\n\x1a"
       "nge"},
      {"ffa500,orange\r\nGGA500,odd\r", 1, "ffa500,orange\r\nFFA500,Odd\r\n0A00FF,Sky\r\n"},
      {"FFA500,Orange\r\n00FF00,Green\r00FF00,Green\r\n#x", 2,
       "FFA500,Orange\r\n00FF00,Green\r00FF00,Odd\r\n0A00FF,Sky\r\n#x"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Describe(c.file));
    TColorList list;
    ColorFileBase base;
    LoadBytes(c.file, list, &base);
    EXPECT_TRUE(base.known);
    if (c.rename >= 0) list.Rename(c.rename, "Odd");
    list.Append(MakeEntry("Sky", 10, 0, 255));
    SaveColorList(file_, list, &base);
    EXPECT_EQ(Describe(ReadBytes(file_)), Describe(c.saved));
  }
}

// A list that ends as it was loaded, over a file that nobody changed,
// writes nothing (so a read-only file raises no error either).
TEST_F(ColorListFileTest, UnchangedListOverUnchangedFileWritesNothing) {
  const std::string stored = "ffa500,orange\r\n00FF00;Green\r\n#bad";
  TColorList list;
  ColorFileBase base;
  ASSERT_NE(LoadBytes(stored, list, &base), std::nullopt);
  list.Append(MakeEntry("Sky", 10, 0, 255));
  list.Delete(2);
  list.Rename(0, "orange");
  fs::permissions(file_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_NO_THROW(SaveColorList(file_, list, &base));
  EXPECT_EQ(ReadBytes(file_), stored);
  fs::permissions(file_, fs::perms::owner_write, fs::perm_options::add);
}

// A list whose load never ran keeps the whole file in its order, with its
// own entries after the file's last line that loads; and only once, however
// often it is saved.
TEST_F(ColorListFileTest, FileOfAListNeverLoadedIsKept) {
  struct Case {
    std::string stored, saved;
  } cases[] = {
      {"FFA500,Orange\r\n00FF00,Green", "FFA500,Orange\r\n00FF00,Green\r\n0A00FF,Sky\r\n"},
      {"FFA500,Orange\r\n#bad\r\n00FF00,Green\r\n",
       "FFA500,Orange\r\n0A00FF,Sky\r\n#bad\r\n00FF00,Green\r\n"},
      {"", "0A00FF,Sky\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Describe(c.stored));
    WriteBytes(file_, c.stored);
    TColorList list;
    list.Append(MakeEntry("Sky", 10, 0, 255));
    ColorFileBase base;
    SaveColorList(file_, list, &base);
    EXPECT_EQ(ReadBytes(file_), c.saved);
    SaveColorList(file_, list, &base);
    EXPECT_EQ(ReadBytes(file_), c.saved);
  }
  TColorList list;
  list.Append(MakeEntry("Sky", 10, 0, 255));
  ColorFileBase missing;
  SaveColorList(dir_ / "missing.txt", list, &missing);
  EXPECT_EQ(ReadBytes(dir_ / "missing.txt"), "0A00FF,Sky\r\n");
}

// A file that can't be read when saving is not replaced unseen.
TEST_F(ColorListFileTest, UnreadableFileOfAListNeverLoadedIsNotReplaced) {
  const std::string stored = "FFA500,Orange\r\n";
  TColorList list;
  list.Append(MakeEntry("Sky", 10, 0, 255));
  struct Case {
    const char* what;
    fileio::Faults faults;
  } cases[2];
  cases[0].what = "cannot be opened";
  cases[0].faults.openForReadError = 5;
  cases[1].what = "read error";
  cases[1].faults.readFailsAfter = 3;
  cases[1].faults.errorCode = 23;
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes(file_, stored);
    ColorFileBase tail;
    {
      fileio::FaultyFileSystem scope(c.faults);
      EXPECT_THROW(SaveColorList(file_, list, &tail), ui::EInOutError);
    }
    EXPECT_FALSE(tail.known);
    EXPECT_EQ(ReadBytes(file_), stored);
  }
}

// Two copies of the program on one file: each loads, changes its list and
// saves; the second save keeps what the first one added.
TEST_F(ColorListFileTest, SecondCopysSaveKeepsTheFirstCopysLines) {
  struct Case {
    const char* what;
    std::string stored;
    std::string firstAdds, secondAdds;
    std::string saved;  // after both saves
  } cases[] = {
      {"both add", "FFA500,Orange\r\n", "Sky", "Sea",
       "FFA500,Orange\r\n000080,Sea\r\n0A00FF,Sky\r\n"},
      {"with a malformed line", "FFA500,Orange\r\n#bad\r\n", "Sky", "Sea",
       "FFA500,Orange\r\n000080,Sea\r\n0A00FF,Sky\r\n#bad\r\n"},
      {"the second only looks", "FFA500,Orange\r\n", "Sky", "", "FFA500,Orange\r\n0A00FF,Sky\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes(file_, c.stored);
    TColorList first, second;
    ColorFileBase firstTail, secondTail;
    const std::pair<TColorList*, ColorFileBase*> copies[] = {{&first, &firstTail},
                                                             {&second, &secondTail}};
    for (const auto& copy : copies) {
      try {
        LoadColorList(file_, *copy.first, copy.second);
      } catch (const ui::EConvertError&) {
      }
    }
    first.Append(MakeEntry(c.firstAdds, 10, 0, 255));
    SaveColorList(file_, first, &firstTail);
    if (!c.secondAdds.empty()) second.Append(MakeEntry(c.secondAdds, 0, 0, 128));
    SaveColorList(file_, second, &secondTail);
    EXPECT_EQ(ReadBytes(file_), c.saved);
  }
  // A line another program appended while the list was loaded stays too.
  WriteBytes(file_, "FFA500,Orange\r\n");
  TColorList list;
  ColorFileBase tail;
  LoadColorList(file_, list, &tail);
  WriteBytes(file_, "FFA500,Orange\r\n00FF00,Green\r\n");
  list.Append(MakeEntry("Sky", 10, 0, 255));
  SaveColorList(file_, list, &tail);
  EXPECT_EQ(ReadBytes(file_), "FFA500,Orange\r\n0A00FF,Sky\r\n00FF00,Green\r\n");
}

// Copies of the program and an editor on one file, in the order a person
// would have them start, change and exit. Each case ends with the file's
// bytes and with what the next start shows: no error, and these names.
class OtherWritersTest : public ColorListFileTest {
 public:
  struct Copy {
    TColorList list;
    ColorFileBase base;
  };
  // A start: loads the file, or fails to open it with openError.
  Copy Start(int openError = 0) {
    Copy copy;
    fileio::Faults faults;
    faults.openForReadError = openError;
    faults.skipPause = true;
    fileio::FaultyFileSystem scope(faults);
    try {
      LoadColorList(file_, copy.list, &copy.base);
    } catch (const ui::Exception&) {
    }
    return copy;
  }
  // A start whose read fails after so many bytes.
  Copy StartWithReadError(size_t after) {
    Copy copy;
    fileio::Faults faults;
    faults.readFailsAfter = after;
    faults.skipPause = true;
    fileio::FaultyFileSystem scope(faults);
    LoadColorList(file_, copy.list, &copy.base);
    return copy;
  }
  void Exit(Copy& copy) { SaveColorList(file_, copy.list, &copy.base); }
  // Another program writes the file.
  void Editor(const std::string& bytes) { WriteBytes(file_, bytes); }
  static void Add(Copy& copy, const std::string& name) {
    copy.list.Append(MakeEntry(name, 0xD0, 0x0F, 0x35));
  }
  std::vector<std::string> NextStart(const std::string& error) {
    TColorList list;
    EXPECT_EQ(LoadBytes(ReadBytes(file_), list).value_or(""), error) << "the next start's error";
    std::vector<std::string> names;
    for (int i = 0; i < list.Count(); ++i) names.push_back(list.Entry(i).Name);
    return names;
  }
};

TEST_F(OtherWritersTest, SeenCases) {
  const std::string mark = "\xEF\xBB\xBF";
  const std::string aka = "\xE8\xB5\xA4", shu = "\xE6\x9C\xB1";  // two names the code page lacks
  using Self = OtherWritersTest;
  struct Case {
    const char* what;
    std::string stored;
    std::function<void(Self&)> run;
    std::string saved;
    std::vector<std::string> names;
    std::string error = "";  // of the next start
  } cases[] = {
      {"no last line end, two copies add",
       "FFA500,Orange\r\n00FF00,Green",
       [](Self& t) {
         Copy a = t.Start(), b = t.Start();
         Add(b, "Zweite");
         t.Exit(b);
         Add(a, "Erste");
         t.Exit(a);
       },
       "FFA500,Orange\r\n00FF00,Green\r\nD00F35,Erste\r\nD00F35,Zweite\r\n",
       {"Orange", "Green", "Erste", "Zweite"}},
      {"no last line end, an editor appends",
       "FFA500,Orange\r\n00FF00,Green",
       [](Self& t) {
         Copy a = t.Start();
         t.Editor("FFA500,Orange\r\n00FF00,Green\r\n0000FF,Blue");
         Add(a, "Erste");
         t.Exit(a);
       },
       "FFA500,Orange\r\n00FF00,Green\r\nD00F35,Erste\r\n0000FF,Blue",
       {"Orange", "Green", "Erste", "Blue"}},
      {"no last line end, an editor adds only the line end",
       "FFA500,Orange\r\n00FF00,Green",
       [](Self& t) {
         Copy a = t.Start();
         t.Editor("FFA500,Orange\r\n00FF00,Green\r\n");
         Add(a, "Erste");
         t.Exit(a);
       },
       "FFA500,Orange\r\n00FF00,Green\r\nD00F35,Erste\r\n",
       {"Orange", "Green", "Erste"}},
      {"an editor writes a byte order mark",
       "",
       [&](Self& t) {
         Copy a = t.Start();
         t.Editor(mark + "FFA500,Gr\xC3\xBCn\r\n");
         Add(a, "Neu");
         t.Exit(a);
       },
       mark + "D00F35,Neu\r\nFFA500,Gr\xC3\xBCn\r\n",
       {"Neu", "Gr\xFCn"}},
      {"delete in a UTF-8 file",
       mark + "FF0000," + aka + "\r\nFF0000," + shu + "\r\n",
       [](Self& t) {
         Copy a = t.Start();
         t.Exit(a);  // unchanged: nothing to write
         a.list.Delete(0);
         t.Exit(a);
       },
       mark + "FF0000," + shu + "\r\n",
       {"?"}},
      {"two names the code page lacks stay apart",
       mark + "FF0000," + aka + "\r\nFF0000," + shu + "\r\n",
       [](Self& t) {
         Copy a = t.Start();
         Add(a, "Neu");
         t.Exit(a);
       },
       mark + "FF0000," + aka + "\r\nFF0000," + shu + "\r\nD00F35,Neu\r\n",
       {"?", "?", "Neu"}},
      {"a file held open at start",
       "FFA500,Orange\r\n00FF00,Green\r\n",
       [](Self& t) {
         Copy a = t.Start(32);
         Add(a, "Neu");
         t.Exit(a);
       },
       "FFA500,Orange\r\n00FF00,Green\r\nD00F35,Neu\r\n",
       {"Orange", "Green", "Neu"}},
      {"deleted in one copy, shown in the other",
       "FFA500,Orange\r\n00FF00,Green\r\n",
       [](Self& t) {
         Copy a = t.Start(), b = t.Start();
         a.list.Delete(0);
         t.Exit(a);
         Add(b, "Neu");
         t.Exit(b);
       },
       "00FF00,Green\r\nD00F35,Neu\r\n",
       {"Green", "Neu"}},
      {"renamed in one copy, added in the other",
       "FFA500,Orange\r\n00FF00,Green\r\n",
       [](Self& t) {
         Copy a = t.Start(), b = t.Start();
         a.list.Rename(0, "Apfelsine");
         t.Exit(a);
         Add(b, "Neu");
         t.Exit(b);
       },
       "FFA500,Apfelsine\r\n00FF00,Green\r\nD00F35,Neu\r\n",
       {"Apfelsine", "Green", "Neu"}},
      // (Names as long as the old one: a change is more than a new size.)
      {"renamed in both copies: both kept, ours first",
       "FFA500,Orange\r\n00FF00,Green\r\n",
       [](Self& t) {
         Copy a = t.Start(), b = t.Start();
         a.list.Rename(0, "Erstes");
         t.Exit(a);
         b.list.Rename(0, "Zweite");
         t.Exit(b);
       },
       "FFA500,Zweite\r\nFFA500,Erstes\r\n00FF00,Green\r\n",
       {"Zweite", "Erstes", "Green"}},
      {"renamed in one copy, deleted in the other",
       "FFA500,Orange\r\n00FF00,Green\r\n",
       [](Self& t) {
         Copy a = t.Start(), b = t.Start();
         a.list.Rename(0, "Erste");
         t.Exit(a);
         b.list.Delete(0);
         t.Exit(b);
       },
       "FFA500,Erste\r\n00FF00,Green\r\n",
       {"Erste", "Green"}},
      {"deleted in one copy, renamed in the other",
       "FFA500,Orange\r\n00FF00,Green\r\n",
       [](Self& t) {
         Copy a = t.Start(), b = t.Start();
         a.list.Delete(0);
         t.Exit(a);
         b.list.Rename(0, "Zweite");
         t.Exit(b);
       },
       "FFA500,Zweite\r\n00FF00,Green\r\n",
       {"Zweite", "Green"}},
      {"deleted in both copies",
       "FFA500,Orange\r\n00FF00,Green\r\n",
       [](Self& t) {
         Copy a = t.Start(), b = t.Start();
         a.list.Delete(0);
         t.Exit(a);
         b.list.Delete(0);
         Add(b, "Neu");
         t.Exit(b);
       },
       "00FF00,Green\r\nD00F35,Neu\r\n",
       {"Green", "Neu"}},
      {"the same line twice, the second renamed",
       "00FF00,Green\r\n00FF00,Green\r\n",
       [](Self& t) {
         Copy a = t.Start();
         t.Editor("FFA500,Orange\r\n00FF00,Green\r\n00FF00,Green\r\n");
         a.list.Rename(1, "Lime");
         t.Exit(a);
       },
       "FFA500,Orange\r\n00FF00,Green\r\n00FF00,Lime\r\n",
       {"Orange", "Green", "Lime"}},
      {"saved twice by one copy",
       "FFA500,Orange\r\n",
       [](Self& t) {
         Copy a = t.Start(), b = t.Start();
         Add(a, "Erste");
         t.Exit(a);
         Add(b, "Zweite");
         t.Exit(b);
         a.list.Rename(1, "Eins");
         Add(a, "Drei");
         t.Exit(a);
       },
       "FFA500,Orange\r\nD00F35,Zweite\r\nD00F35,Eins\r\nD00F35,Drei\r\n",
       {"Orange", "Zweite", "Eins", "Drei"}},
      // A read error at start, and an editor that rewrites the file before
      // the exit: nothing of the line the error cut short is written.
      {"read error inside a line, then rewritten",
       "FFA500,Orange\r\n00FF00,Green\r\n",
       [](Self& t) {
         Copy a = t.StartWithReadError(20);
         EXPECT_EQ(a.list.Count(), 1);
         t.Editor("0000FF,Blue\r\n");
         Add(a, "Neu");
         t.Exit(a);
       },
       "D00F35,Neu\r\n0000FF,Blue\r\n",
       {"Neu", "Blue"}},
      // Right after a CR the LF may still follow: the line is not whole.
      {"read error right after a CR",
       "FFA500,Orange\r\n00FF00,Green\r\n",
       [](Self& t) {
         Copy a = t.StartWithReadError(14);
         EXPECT_EQ(a.list.Count(), 0);
         Add(a, "Neu");
         t.Exit(a);
       },
       "D00F35,Neu\r\nFFA500,Orange\r\n00FF00,Green\r\n",
       {"Neu", "Orange", "Green"}},
      {"read error inside the byte order mark",
       mark + "FFA500,Orange\r\n",
       [](Self& t) {
         Copy a = t.StartWithReadError(2);
         Add(a, "Neu");
         t.Exit(a);
       },
       mark + "D00F35,Neu\r\nFFA500,Orange\r\n",
       {"Neu", "Orange"}},
      {"an editor drops the mark and the non-ASCII names",
       mark + "FFA500,Orange\r\n",
       [](Self& t) {
         Copy a = t.Start();
         t.Editor("FFA500,Orange\r\n");
         Add(a, "Gr\xFCn");
         t.Exit(a);
       },
       "FFA500,Orange\r\nD00F35,Gr\xFCn\r\n",
       {"Orange", "Gr\xFCn"}},
      // An editor that moves lines moves the same lines: what this copy
      // did to them holds at their new places.
      {"an editor swaps two lines, this copy deletes one",
       "FF0000,A\r\n00FF00,B\r\n0000FF,C\r\nFFFFFF,D\r\n",
       [](Self& t) {
         Copy a = t.Start();
         t.Editor("00FF00,B\r\nFF0000,A\r\n0000FF,C\r\nFFFFFF,D\r\n");
         a.list.Delete(0);
         t.Exit(a);
       },
       "00FF00,B\r\n0000FF,C\r\nFFFFFF,D\r\n",
       {"B", "C", "D"}},
      {"an editor sorts the file backwards, this copy deletes one",
       "FF0000,A\r\n00FF00,B\r\n0000FF,C\r\nFFFFFF,D\r\n",
       [](Self& t) {
         Copy a = t.Start();
         t.Editor("FFFFFF,D\r\n0000FF,C\r\n00FF00,B\r\nFF0000,A\r\n");
         a.list.Delete(2);
         t.Exit(a);
       },
       "FFFFFF,D\r\n00FF00,B\r\nFF0000,A\r\n",
       {"D", "B", "A"}},
      {"an editor swaps two lines, this copy renames one",
       "FF0000,A\r\n00FF00,B\r\n0000FF,C\r\nFFFFFF,D\r\n",
       [](Self& t) {
         Copy a = t.Start();
         t.Editor("00FF00,B\r\nFF0000,A\r\n0000FF,C\r\nFFFFFF,D\r\n");
         a.list.Rename(0, "A2");
         t.Exit(a);
       },
       "00FF00,B\r\nFF0000,A2\r\n0000FF,C\r\nFFFFFF,D\r\n",
       {"B", "A2", "C", "D"}},
      {"an editor moves a line that both copies renamed: both kept, ours first",
       "FF0000,A\r\n00FF00,B\r\n0000FF,C\r\n",
       [](Self& t) {
         Copy a = t.Start();
         t.Editor("00FF00,B\r\n0000FF,C\r\nFF0000,Z\r\n");
         a.list.Rename(0, "Y");
         t.Exit(a);
       },
       "FF0000,Y\r\n00FF00,B\r\n0000FF,C\r\nFF0000,Z\r\n",
       {"Y", "B", "C", "Z"}},
      // Which of two equal lines the other copy deleted cannot be known:
      // the match that keeps the most lines is taken.
      {"two equal lines, each copy deletes the first",
       "FF0000,Red\r\nFF0000,Red\r\n",
       [](Self& t) {
         Copy a = t.Start(), b = t.Start();
         b.list.Delete(0);
         t.Exit(b);
         a.list.Delete(0);
         t.Exit(a);
       },
       "FF0000,Red\r\n",
       {"Red"}},
      {"a run of equal lines among others, both copies delete its first",
       "00FF00,Green\r\nFF0000,Red\r\nFF0000,Red\r\n0000FF,Blue\r\n",
       [](Self& t) {
         Copy a = t.Start(), b = t.Start();
         b.list.Delete(1);
         t.Exit(b);
         a.list.Delete(1);
         t.Exit(a);
       },
       "00FF00,Green\r\nFF0000,Red\r\n0000FF,Blue\r\n",
       {"Green", "Red", "Blue"}},
      {"lone CR before a line that begins with LF",
       "FFA500,A\r00FF00,B\r\n\n0000FF,C",
       [](Self& t) {
         Copy a = t.Start();
         EXPECT_EQ(a.list.Count(), 2);
         a.list.Delete(1);
         t.Exit(a);
       },
       "FFA500,A\r\n\n0000FF,C",
       {"A"},
       "'<LF>' ist kein g\xC3\xBCltiger Integerwert"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes(file_, c.stored);
    c.run(*this);
    EXPECT_EQ(Describe(ReadBytes(file_)), Describe(c.saved));
    EXPECT_EQ(NextStart(c.error), c.names);
    EXPECT_EQ(FilesIn(dir_), std::set<std::string>{"MyColors.txt"});
  }
}

// A file with the UTF-8 byte order mark is read as UTF-8 and written back
// so. A name with no form in the code page comes back as it was stored
// while its entry is unchanged.
TEST_F(ColorListFileTest, Utf8FileWithByteOrderMark) {
  const std::string mark = "\xEF\xBB\xBF";
  const std::string stored = mark +
                             "FFA500,Orange\r\n"
                             "00FF00,Gr\xC3\xBCn\r\n"
                             "0000FF,Blau \xE6\x97\xA5\r\n"
                             "000080,Meer \xE6\x97\xA5\r\n";
  TColorList list;
  ColorFileBase tail;
  ASSERT_EQ(LoadBytes(stored, list, &tail), std::nullopt);
  ASSERT_EQ(list.Count(), 4);
  EXPECT_EQ(list.Entry(0).Name, "Orange");
  EXPECT_EQ(list.Entry(0).Color, RGB(255, 165, 0));
  EXPECT_EQ(list.Entry(1).Name, "Gr\xFCn");  // in the code page
  EXPECT_EQ(list.Entry(2).Color, RGB(0, 0, 255));

  list.Append(MakeEntry("S\xFC\xDF", 10, 0, 255));
  list.Rename(3, "Meer");
  SaveColorList(file_, list, &tail);
  EXPECT_EQ(ReadBytes(file_), mark +
                                  "FFA500,Orange\r\n"
                                  "00FF00,Gr\xC3\xBCn\r\n"
                                  "0000FF,Blau \xE6\x97\xA5\r\n"
                                  "000080,Meer\r\n"
                                  "0A00FF,S\xC3\xBC\xC3\x9F\r\n");
  // A character the code page lacks shows as '?', not as a look-alike
  // letter (Greek Omega as an O, a check mark as a v).
  TColorList lacking;
  ASSERT_EQ(LoadBytes(mark + "0000FF,\xCE\xA9 \xE2\x9C\x93\r\n", lacking), std::nullopt);
  EXPECT_EQ(lacking.Entry(0).Name, "? ?");

  // Without the mark the file is in the code page, as before.
  TColorList plain;
  ASSERT_EQ(LoadBytes("00FF00,Gr\xC3\xBCn\r\n", plain), std::nullopt);
  EXPECT_EQ(plain.Entry(0).Name, "Gr\xC3\xBCn");

  // Bytes that are no UTF-8 (overlong forms of 26 and CR, a lone
  // continuation byte, a cut sequence) give no control character in a
  // name, and the lines are written back as they stood.
  const std::string odd = mark +
                          "FF0000,a\xC0\x9A\r\n"
                          "00FF00,b\xC0\x8D\r\n"
                          "0000FF,c\x80\xE6\x97\r\n"
                          "000080,d\xE0\x80\x9A\xF0\x80\x80\x8D\r\n";
  TColorList oddList;
  ColorFileBase oddTail;
  ASSERT_EQ(LoadBytes(odd, oddList, &oddTail), std::nullopt);
  ASSERT_EQ(oddList.Count(), 4);
  for (int i = 0; i < oddList.Count(); ++i) {
    const std::string& name = oddList.Entry(i).Name;
    for (char ch : name) EXPECT_GE(static_cast<unsigned char>(ch), 0x20) << "entry " << i;
  }
  oddList.Append(MakeEntry("new", 1, 2, 3));
  SaveColorList(file_, oddList, &oddTail);
  EXPECT_EQ(ReadBytes(file_), odd + "010203,new\r\n");
}

// A conversion error names a control character visibly: a NUL of a UTF-16
// file would cut the message short.
TEST_F(ColorListFileTest, ErrorForAUtf16FileIsWhole) {
  std::string utf16 = "\xFF\xFE";
  for (char c : std::string("FFA500,O\r\n")) utf16 += std::string{c, '\0'};
  TColorList list;
  EXPECT_EQ(LoadBytes(utf16, list), std::string("'<NUL>' ist kein g\xC3\xBCltiger Integerwert"));
  TColorList controls;
  EXPECT_EQ(LoadBytes("0\x09"
                      "A500,Tab\r\n",
                      controls),
            std::string("'<HT>' ist kein g\xC3\xBCltiger Integerwert"));
}

fs::path ShippedWebColors() {
  if (const char* data = std::getenv("DABNHUE_TESTDATA")) {
    const fs::path root = fs::path(data).lexically_normal();
    const fs::path fromData =
        (root.has_filename() ? root : root.parent_path()).parent_path().parent_path() /
        "resources" / "HTMLcolors.txt";
    if (fs::exists(fromData)) return fromData;
  }
  return fs::path(__FILE__).parent_path().parent_path().parent_path().parent_path().parent_path() /
         "resources" / "HTMLcolors.txt";
}

TEST(ShippedWebColors, LoadFullyAndHoldTheStandardValues) {
  const fs::path path = ShippedWebColors();
  ASSERT_TRUE(fs::is_regular_file(path)) << path.u8string();
  TColorList list;
  ColorFileBase tail;
  LoadColorList(path, list, &tail);
  EXPECT_EQ(list.Count(), 141);
  EXPECT_EQ(tail.insertAt, 141u) << "every line loaded";
  // Written back it is the same file: uppercase digits, CR LF after every line.
  EXPECT_EQ(FormatColorList(list), ReadBytes(path));

  std::set<std::string> names;
  for (int i = 0; i < list.Count(); ++i) names.insert(list.Entry(i).Name);
  EXPECT_EQ(names.size(), static_cast<size_t>(list.Count())) << "names are unique";

  struct {
    const char* name;
    TColor color;
  } known[] = {{"AliceBlue", RGB(0xF0, 0xF8, 0xFF)},
               {"Orange", RGB(0xFF, 0xA5, 0x00)},
               {"RebeccaPurple", RGB(0x66, 0x33, 0x99)},
               {"SaddleBrown", RGB(0x8B, 0x45, 0x13)},
               {"Black", RGB(0, 0, 0)},
               {"White", RGB(255, 255, 255)},
               {"YellowGreen", RGB(0x9A, 0xCD, 0x32)},
               {"Crimson", RGB(0xDC, 0x14, 0x3C)}};
  for (const auto& k : known) {
    bool found = false;
    for (int i = 0; i < list.Count(); ++i) {
      if (list.Entry(i).Name == k.name) {
        found = true;
        EXPECT_EQ(list.Entry(i).Color, k.color) << k.name;
      }
    }
    EXPECT_TRUE(found) << k.name;
  }
  EXPECT_EQ(list.Entry(0).Name, "AliceBlue");
  EXPECT_EQ(list.Entry(list.Count() - 1).Name, "YellowGreen");
}

}  // namespace
