// Replacing a file: on a real file, through the color list's save, every way
// the replacement can fail (each file operation in turn) leaves the old file
// or the new one whole and nothing beside it; the file keeps what it was
// (read-only, hidden, a link, its rights); and where the program's folder is.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "ColorTable/core/ColorList.h"
#include "ColorTable/core/ColorListFile.h"
#include "ColorTable/core/FileAccess.h"
#include "core/Errors.h"
#include "unit/ColorTable/core/ColorFileFixture.h"
#include "unit/ColorTable/core/FileFaults.h"

#ifdef _WIN32
#include <process.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace {

using namespace colorfile_testing;

// The color list files' fixture: each test in a folder of its own.
class FileAccessTest : public ColorListFileTest {};

TEST_F(FileAccessTest, RoundTripInAFolderWithAnyName) {
  const fs::path folder = dir_ / fs::u8path("Farben \xC3\xA4\xE2\x82\xAC \xE6\x97\xA5");
  fs::create_directories(folder);
  const fs::path path = folder / "MyColors.txt";
  TColorList list;
  list.Append(MakeEntry("Sky", 10, 0, 255));
  list.Append(MakeEntry("", 0, 0, 0));
  list.Append(MakeEntry(" lead, trail ", 255, 255, 255));
  list.Append(MakeEntry("line\nfeed", 1, 2, 3));
  list.Append(MakeEntry("\xE4\xF6\xFC\xDF", 128, 64, 32));
  SaveColorList(path, list);
  TColorList again;
  LoadColorList(path, again);
  ASSERT_EQ(again.Count(), list.Count());
  for (int i = 0; i < list.Count(); ++i) EXPECT_EQ(again.Entry(i), list.Entry(i)) << "entry " << i;
}

TEST_F(FileAccessTest, SaveToAFolderThatCannotHoldTheFile) {
  TColorList list;
  list.Append(MakeEntry("Sky", 10, 0, 255));
  fs::create_directories(dir_ / "folder");
  for (const fs::path& path : {dir_ / "no such folder" / "MyColors.txt", dir_ / "folder"}) {
    SCOPED_TRACE(path.u8string());
    try {
      SaveColorList(path, list);
      ADD_FAILURE() << "no error";
    } catch (const ui::EFCreateError& e) {
      EXPECT_EQ(std::string(e.what()), "Datei " + path.u8string() + " kann nicht erstellt werden");
    }
  }
  EXPECT_EQ(FilesIn(dir_), std::set<std::string>{"folder"});
}

// Every way the replacement can fail leaves the old file byte for byte and
// no temporary file behind.
TEST_F(FileAccessTest, FailedWriteKeepsTheOldFile) {
  const std::string old = "FFA500,Orange\r\n00FF00,Green\r\n";
  TColorList list;
  for (int i = 0; i < 100; ++i) list.Append(MakeEntry("Entry " + std::to_string(i), i, i, i));
  struct Case {
    const char* what;
    fileio::Faults faults;
  } cases[4];
  cases[0].what = "disk full half way";
  cases[0].faults.writeFailsAfter = 700;
  cases[1].what = "disk full at once";
  cases[1].faults.writeFailsAfter = 0;
  cases[2].what = "flush fails";
  cases[2].faults.flushFails = true;
  cases[3].what = "replace fails";
  cases[3].faults.replaceFails = true;
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes(file_, old);
    c.faults.errorCode = 112;
    fileio::FaultyFileSystem scope(c.faults);
    try {
      SaveColorList(file_, list);
      ADD_FAILURE() << "no error";
    } catch (const ui::EInOutError& e) {
      EXPECT_EQ(e.ErrorCode(), 112);
    }
    EXPECT_EQ(ReadBytes(file_), old);
    EXPECT_EQ(FilesIn(dir_), std::set<std::string>{"MyColors.txt"});
  }
}

// A start (load) and an exit (save, after one added entry) with the k-th file
// operation failing, for every k that a clean run reaches, and with or
// without another program writing the file in between. Reads and writes go
// in small chunks, so k also lands inside the file, and each k is seen to
// fail the operation it means: a read at every chunk of the file. Afterwards
// the file holds what was there at exit (and the save said it failed) or
// what the save merged; no temporary file is left, and the next load has
// every stored entry back.
TEST_F(FileAccessTest, AnySingleFailingFileOperationLosesNothing) {
  struct Fixture {
    const char* what;
    std::vector<std::string> lines;  // the entries' lines, with their line ends
    std::string tail;                // what follows them and is not loaded
  } fixtures[] = {
      {"plain", {"FFA500,Orange\r\n", "00FF00,Green\r\n", "0000FF,Blue\r\n"}, ""},
      {"malformed line", {"FFA500,Orange\r\n", "00FF00,Green\r\n"}, "#0000FF,Blue\r\nrest"},
      {"character 26",
       {"FFA500,Orange\r\n", "00FF00,Green\r\n"},
       "\x1a"
       "after"},
  };
  const std::string added = "0A00FF,Sky\r\n";
  const std::string navy = "000080,Navy\r\n";  // what the other program puts first
  for (const Fixture& fixture : fixtures) {
    for (const bool otherWriter : {false, true}) {
      std::string old;
      for (const std::string& line : fixture.lines) old += line;
      old += fixture.tail;
      const std::string atExit = otherWriter ? navy + old : old;
      // A save that ran holds the other program's line first, and the added
      // entry behind the lines loaded before it (all of them, some after a
      // read error, or all when the load failed), then the rest; with no
      // line loaded the added entry comes first.
      std::set<std::string> newBytes;
      std::string cleanNew;
      for (size_t loaded = 0; loaded <= fixture.lines.size(); ++loaded) {
        std::string bytes = otherWriter && loaded > 0 ? navy : "";
        for (size_t i = 0; i < fixture.lines.size(); ++i) {
          if (i == loaded) bytes += added + (otherWriter && loaded == 0 ? navy : "");
          bytes += fixture.lines[i];
        }
        if (loaded == fixture.lines.size()) bytes += added;
        newBytes.insert(bytes + fixture.tail);
        if (loaded == fixture.lines.size()) cleanNew = bytes + fixture.tail;
      }

      struct Outcome {
        bool saveFailed = false;
        fileio::InjectedFailure failure;
        int operations = 0;
      };
      auto run = [&](int failOperation) {
        WriteBytes(file_, old);
        fileio::Faults faults;
        faults.chunkSize = 8;
        faults.failOperation = failOperation;
        faults.skipPause = true;
        fileio::FaultyFileSystem scope(faults);
        Outcome outcome;
        TColorList list;
        ColorFileBase base;
        try {
          LoadColorList(file_, list, &base);
        } catch (const ui::Exception&) {
          // shown at start; the run goes on
        }
        if (otherWriter) WriteBytes(file_, atExit);
        list.Append(MakeEntry("Sky", 10, 0, 255));
        try {
          SaveColorList(file_, list, &base);
        } catch (const ui::Exception&) {
          outcome.saveFailed = true;
        }
        outcome.failure = scope.Failure();
        outcome.operations = scope.Operations();
        return outcome;
      };

      const std::string what = std::string(fixture.what) + (otherWriter ? ", other writer" : "");
      const Outcome clean = run(0);
      ASSERT_FALSE(clean.saveFailed) << what;
      ASSERT_EQ(ReadBytes(file_), cleanNew) << what;
      std::set<size_t> readsFailedAt;
      for (int k = 1; k <= clean.operations; ++k) {
        SCOPED_TRACE(what + ", operation " + std::to_string(k) + " of " +
                     std::to_string(clean.operations));
        const Outcome outcome = run(k);
        EXPECT_EQ(outcome.failure.operation, k) << "the operation asked for did not fail";
        if (outcome.failure.readOffset) readsFailedAt.insert(*outcome.failure.readOffset);
        const std::string bytes = ReadBytes(file_);
        EXPECT_EQ(FilesIn(dir_), std::set<std::string>{"MyColors.txt"}) << "no temporary file left";
        if (bytes == atExit) {
          EXPECT_TRUE(outcome.saveFailed) << "a save that did not happen was not reported";
        } else {
          EXPECT_TRUE(newBytes.count(bytes)) << "neither old nor merged: " << Describe(bytes);
          EXPECT_FALSE(outcome.saveFailed);
        }
        TColorList again;
        try {
          LoadColorList(file_, again);
        } catch (const ui::EConvertError&) {
        }
        std::multiset<std::string> names;
        for (int i = 0; i < again.Count(); ++i) names.insert(again.Entry(i).Name);
        for (const std::string& line : fixture.lines) {
          EXPECT_TRUE(names.count(line.substr(7, line.size() - 9))) << "lost " << Describe(line);
        }
        if (otherWriter) {
          EXPECT_TRUE(names.count("Navy")) << "lost the other program's line";
        }
      }
      // Reads fail at every chunk of the file, in the load and in the save's
      // second read: the fault lands inside the file, not only at its ends.
      for (size_t offset = 0; offset <= atExit.size(); offset += 8) {
        EXPECT_TRUE(readsFailedAt.count(offset)) << what << ": no read failed at " << offset;
      }
    }
  }
}

// A read-only file is not replaced: the file-creation error names it, and
// file and rights stay as they were.
TEST_F(FileAccessTest, ReadOnlyFileIsNotWritten) {
  const std::string stored = "FFA500,Orange\r\n";
  WriteBytes(file_, stored);
  TColorList list;
  ColorFileBase tail;
  LoadColorList(file_, list, &tail);
  list.Append(MakeEntry("Sky", 10, 0, 255));
  fs::permissions(file_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  try {
    SaveColorList(file_, list, &tail);
    ADD_FAILURE() << "no error";
  } catch (const ui::EFCreateError& e) {
    EXPECT_EQ(std::string(e.what()), "Datei " + file_.u8string() + " kann nicht erstellt werden");
  }
  EXPECT_EQ(ReadBytes(file_), stored);
  EXPECT_EQ(fs::status(file_).permissions() & fs::perms::owner_write, fs::perms::none);
  EXPECT_EQ(FilesIn(dir_), std::set<std::string>{"MyColors.txt"});
  fs::permissions(file_, fs::perms::owner_write, fs::perm_options::add);
}

// Temporary files that a crashed run left, under this process's name or
// another's, neither stop the save nor are touched by it.
TEST_F(FileAccessTest, StaleTemporaryFilesDoNotStopTheSave) {
#ifdef _WIN32
  const std::string pid = std::to_string(_getpid());
#else
  const std::string pid = std::to_string(::getpid());
#endif
  const std::vector<std::string> stale = {"MyColors.txt." + pid + "-0.tmp",
                                          "MyColors.txt." + pid + ".tmp", "MyColors.txt.1-0.tmp"};
  for (const std::string& name : stale) WriteBytes(dir_ / name, "000000,stale\r\n");
  fs::permissions(dir_ / stale[0], fs::perms::owner_read);
  WriteBytes(file_, "FFA500,Orange\r\n");
  TColorList list;
  ColorFileBase tail;
  LoadColorList(file_, list, &tail);
  ASSERT_EQ(list.Count(), 1);
  list.Append(MakeEntry("Sky", 10, 0, 255));
  SaveColorList(file_, list, &tail);
  EXPECT_EQ(ReadBytes(file_), "FFA500,Orange\r\n0A00FF,Sky\r\n");
  std::set<std::string> expected(stale.begin(), stale.end());
  expected.insert("MyColors.txt");
  EXPECT_EQ(FilesIn(dir_), expected);
  for (const std::string& name : stale) EXPECT_EQ(ReadBytes(dir_ / name), "000000,stale\r\n");
  fs::permissions(dir_ / stale[0], fs::perms::owner_write, fs::perm_options::add);
}

#ifdef _WIN32
// A file that another program holds open, so that it can't be replaced:
// the save fails, and leaves the old file and nothing beside it.
TEST_F(FileAccessTest, FileHeldOpenIsNotReplacedAndNothingIsLeft) {
  const std::string stored = "FFA500,Orange\r\n";
  WriteBytes(file_, stored);
  TColorList list;
  ColorFileBase base;
  LoadColorList(file_, list, &base);
  list.Append(MakeEntry("Sky", 10, 0, 255));
  HANDLE held = CreateFileW(file_.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  EXPECT_THROW(SaveColorList(file_, list, &base), ui::EInOutError);
  CloseHandle(held);
  EXPECT_EQ(ReadBytes(file_), stored);
  EXPECT_EQ(FilesIn(dir_), std::set<std::string>{"MyColors.txt"});
}

// The replaced file keeps its attributes, hidden for one.
TEST_F(FileAccessTest, AttributesStay) {
  WriteBytes(file_, "FFA500,Orange\r\n");
  ASSERT_TRUE(SetFileAttributesW(file_.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
  TColorList list;
  ColorFileBase tail;
  LoadColorList(file_, list, &tail);
  list.Append(MakeEntry("Sky", 10, 0, 255));
  SaveColorList(file_, list, &tail);
  EXPECT_EQ(ReadBytes(file_), "FFA500,Orange\r\n0A00FF,Sky\r\n");
  EXPECT_TRUE(GetFileAttributesW(file_.c_str()) & FILE_ATTRIBUTE_HIDDEN);
  EXPECT_EQ(FilesIn(dir_), std::set<std::string>{"MyColors.txt"});
  SetFileAttributesW(file_.c_str(), FILE_ATTRIBUTE_NORMAL);
}
#else
// A link stays a link and its target gets the new content; the rights of
// the file replaced stay.
TEST_F(FileAccessTest, SymbolicLinkAndAccessRightsStay) {
  fs::create_directories(dir_ / "elsewhere");
  const fs::path target = dir_ / "elsewhere" / "colors.txt";
  WriteBytes(target, "FFA500,Orange\r\n");
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
  fs::create_symlink(fs::path("elsewhere") / "colors.txt", file_);
  TColorList list;
  ColorFileBase tail;
  LoadColorList(file_, list, &tail);
  list.Append(MakeEntry("Sky", 10, 0, 255));
  SaveColorList(file_, list, &tail);
  EXPECT_TRUE(fs::is_symlink(file_));
  EXPECT_EQ(fs::read_symlink(file_), fs::path("elsewhere") / "colors.txt");
  EXPECT_EQ(ReadBytes(target), "FFA500,Orange\r\n0A00FF,Sky\r\n");
  EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(FilesIn(dir_ / "elsewhere"), std::set<std::string>{"colors.txt"});
}
#endif

TEST(PathBesideExecutable, NamesAFileInTheProgramsFolder) {
  const fs::path path = fileio::PathBesideExecutable("MyColors.txt");
  EXPECT_EQ(path.filename(), fs::path("MyColors.txt"));
  EXPECT_TRUE(fs::is_directory(path.parent_path())) << path.u8string();
  EXPECT_TRUE(path.is_absolute()) << path.u8string();
#ifdef _WIN32
  const std::wstring text = path.wstring();
  EXPECT_EQ(text.substr(text.size() - 13), L"\\MyColors.txt");
#endif
}

}  // namespace
