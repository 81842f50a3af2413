#pragma once
// The few file operations the color list files need, built here once from
// the platform's operations (FileSystem.h). Failures are raised as the
// program's platform errors (ui/Errors.h). Window-free.
#include <filesystem>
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

// The wait after a read error that a load absorbed.
void PauseAfterReadError();

}  // namespace fileio
