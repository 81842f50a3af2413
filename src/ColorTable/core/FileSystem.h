#pragma once
// The platform's file operations that FileAccess.cpp builds the color list
// files' reading and replacing from. One implementation per platform:
// FileAccess_win32.cpp (wide-character API, so any folder name works) and
// FileAccess_posix.cpp. Each operation reports the system's own error code
// (0 for success), so that the messages name what the system said. Tests
// install a file system of their own through the seam (core/Seam.h), one
// that makes chosen operations fail. Window-free.
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <memory>

namespace fileio {

// An open file; closed when the object ends, if Close did not.
class OpenFile {
 public:
  virtual ~OpenFile() = default;
  // The size the file has now, for the first read's buffer; 0 when unknown.
  virtual size_t Size() = 0;
  // Reads at most size bytes into data; got is 0 at the end of the file.
  virtual int Read(char* data, size_t size, size_t& got) = 0;
  // Writes at most size bytes of data (at least one on success).
  virtual int Write(const char* data, size_t size, size_t& written) = 0;
  // Puts what was written onto the disk.
  virtual int Flush() = 0;
  // Closes now; a late write error shows here.
  virtual int Close() = 0;
};

// What replacing a file needs to know of the one that is there.
struct Existing {
  bool exists = false;
  bool replaceable = true;  // false: a folder, or a read-only file
  // What the new file takes over: the mode on POSIX, the attributes
  // (hidden, for one) on Windows.
  unsigned kept = 0;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // An existing file, not a directory.
  virtual bool IsFile(const std::filesystem::path& path) = 0;
  virtual int OpenForRead(const std::filesystem::path& path, std::unique_ptr<OpenFile>& file) = 0;
  // Creates an empty file where none is; an existing one stays as it is.
  virtual int CreateEmpty(const std::filesystem::path& path) = 0;
  // The file that path names, as a full path: the final target when path
  // is a symbolic link; path itself when that can't be had.
  virtual std::filesystem::path FinalTarget(const std::filesystem::path& path) = 0;
  virtual Existing Inspect(const std::filesystem::path& target) = 0;
  // Creates a new file for writing, with what it takes over from old;
  // kAlreadyThere when a file of that name is there.
  virtual int CreateNew(const std::filesystem::path& path, const Existing& old,
                        std::unique_ptr<OpenFile>& file) = 0;
  static constexpr int kAlreadyThere = -1;
  // Moves from over to, within one folder, durably.
  virtual int Rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
  virtual void Remove(const std::filesystem::path& path) = 0;
  virtual unsigned long ProcessId() = 0;
  // The running executable's full path.
  virtual int ExecutablePath(std::filesystem::path& exe) = 0;
  // The wait after a read error, before the file is read again; the same
  // on every platform (FileAccess.cpp).
  virtual void Pause(std::chrono::milliseconds time);
};

// The platform's own.
FileSystem& PlatformFileSystem();
// The one in use: the platform's unless a test installed another.
FileSystem& CurrentFileSystem();

}  // namespace fileio
