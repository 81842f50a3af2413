#pragma once
// A file system for tests that fails chosen operations of the platform's
// one: installed through the seam for as long as the object lives, so that
// the color list files reach their error paths with real files.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>

#include "ColorTable/core/FileSystem.h"
#include "core/Seam.h"

namespace fileio {

// The failures; all off by default.
struct Faults {
  int openForReadError = 0;               // opening an existing file fails so
  std::optional<size_t> readFailsAfter;   // reading fails after so many bytes
  std::optional<size_t> writeFailsAfter;  // writing fails after so many bytes
  bool flushFails = false;
  bool replaceFails = false;
  int errorCode = 112;  // the system code reported by the failures above
  // The failOperation-th file operation fails (counted from 1; 0 fails
  // none). Operations: an open for reading, each read, creating an empty
  // file, creating the temporary file, each write, the flush, the close
  // after writing, the replace.
  int failOperation = 0;
  size_t chunkSize = 0;    // reads and writes take at most so many bytes each (0: no limit)
  bool skipPause = false;  // no pause after an absorbed read error (for the fuzzer's pace)
};

// What the injected failOperation hit, so that a test can tell that it
// failed the operation it meant: its number (0 while none failed), and for
// a read the offset in the file where it stopped the read.
struct InjectedFailure {
  int operation = 0;
  std::optional<size_t> readOffset;
};

class FaultyFileSystem : public FileSystem {
 public:
  explicit FaultyFileSystem(const Faults& faults);
  FaultyFileSystem(const FaultyFileSystem&) = delete;
  FaultyFileSystem& operator=(const FaultyFileSystem&) = delete;

  // The file operations done so far.
  int Operations() const { return operations_; }
  const InjectedFailure& Failure() const { return failure_; }

  bool IsFile(const std::filesystem::path& path) override;
  int OpenForRead(const std::filesystem::path& path, std::unique_ptr<OpenFile>& file) override;
  int CreateEmpty(const std::filesystem::path& path) override;
  std::filesystem::path FinalTarget(const std::filesystem::path& path) override;
  Existing Inspect(const std::filesystem::path& target) override;
  int CreateNew(const std::filesystem::path& path, const Existing& old,
                std::unique_ptr<OpenFile>& file) override;
  int Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
  void Remove(const std::filesystem::path& path) override;
  unsigned long ProcessId() override;
  int ExecutablePath(std::filesystem::path& exe) override;
  void Pause(std::chrono::milliseconds time) override;

 private:
  class File;
  // Counts one operation; true when it is the one to fail.
  bool OperationFails();
  size_t ChunkOf(size_t ask) const;

  FileSystem& below_;
  const Faults faults_;
  int operations_ = 0;
  InjectedFailure failure_;
  seam::Install<FileSystem> installed_;
};

}  // namespace fileio
