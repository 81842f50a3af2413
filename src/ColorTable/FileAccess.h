#pragma once
// The few file operations the color list files need. One implementation per
// platform: FileAccess_win32.cpp (wide-character API, so any folder name
// works) and FileAccess_posix.cpp. Failures are raised as the program's
// platform errors (ui/Errors.h).
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace fileio {

// An existing file, not a directory.
bool IsFile(const std::filesystem::path& path);

struct ReadResult {
  std::string bytes;
  bool complete = true;  // false: a read error came after `bytes`
  int error = 0;         // the system's code for that error
};

// Opens an existing file and reads it whole. EInOutError when it can't be
// opened; a read error part-way gives what was read before it.
ReadResult ReadWhole(const std::filesystem::path& path);

// Creates an empty file where none is; an existing one is left as it is.
// EInOutError when it can't be created.
void CreateEmpty(const std::filesystem::path& path);

// Gives the file the content bytes in one step: a temporary file beside it
// is written, flushed and then moved over it, so a crash or a full disk
// leaves either the old or the new file. On failure the old file stays, the
// temporary one is removed, and EFCreateError (no file could be created) or
// EInOutError (writing, flushing or replacing failed) names the cause.
void ReplaceContent(const std::filesystem::path& path, const std::string& bytes);

// The directory of the running executable, its separator, then fileName
// (UTF-8).
std::filesystem::path PathBesideExecutable(const std::string& fileName);

// Failures that tests switch on to reach the error paths; all off by default.
struct Faults {
  int openForReadError = 0;               // opening an existing file fails so
  std::optional<size_t> readFailsAfter;   // reading fails after so many bytes
  std::optional<size_t> writeFailsAfter;  // writing fails after so many bytes
  bool flushFails = false;
  bool replaceFails = false;
  int errorCode = 112;  // the system code reported by the failures above
};
void SetFaultsForTesting(const Faults& faults);
const Faults& FaultsForTesting();

}  // namespace fileio
