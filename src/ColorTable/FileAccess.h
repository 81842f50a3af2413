#pragma once
// The few file operations the color list files need. One implementation per
// platform: FileAccess_win32.cpp (wide-character API, so any folder name
// works) and FileAccess_posix.cpp. Failures are raised as the program's
// platform errors (core/Errors.h).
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
// leaves either the old or the new file. A symbolic link stays a link: its
// target is replaced. The new file keeps the old one's attributes (hidden,
// for one), and on POSIX its mode; on Windows it has the access rights that
// the folder gives a new file. A read-only file is not replaced. The
// temporary file has a name of its own ("<name>.<process>-<n>.tmp", created
// only where no file is), so one left by a crashed run is no obstacle. On
// failure the old file stays, the temporary one is removed, and
// EFCreateError (read-only, or no file could be created) or EInOutError
// (writing, flushing or replacing failed) names the cause.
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
  // The failOperation-th file operation after SetFaultsForTesting fails
  // (counted from 1; 0 fails none). Operations: an open for reading, each
  // read, creating an empty file, creating the temporary file, each write,
  // the flush, the close after writing, the replace.
  int failOperation = 0;
  size_t chunkSize = 0;    // reads and writes take at most so many bytes each (0: no limit)
  bool skipPause = false;  // no pause after an absorbed read error (for the fuzzer's pace)
};
// Also sets the count of operations back to zero.
void SetFaultsForTesting(const Faults& faults);
const Faults& FaultsForTesting();
// The file operations done since the faults were last set.
int OperationsForTesting();
// What the injected failOperation hit, so that a test can tell that it
// failed the operation it meant: its number (0 while none failed), and for
// a read the offset in the file where it stopped the read.
struct InjectedFailure {
  int operation = 0;
  std::optional<size_t> readOffset;
};
const InjectedFailure& InjectedFailureForTesting();

// For the adapters: counts one operation; true when the faults say it fails.
bool OperationFails();
// For the adapters: ask, capped at the chunk size when one is set.
size_t ChunkOf(size_t ask);
// For the adapters, before each read of a file whose first `done` bytes are
// read: true when the faults fail this read; otherwise ask is cut so that
// the read stops where a read fault waits.
bool ReadFails(size_t done, size_t& ask);

}  // namespace fileio
