/*
 * Turns error codes of the file system in use into exceptions and repeats partial reads and writes
 * until the content is through. Replacing resolves the link first, so that the inspection, the
 * temporary file and the rename all concern the real target; the rename comes last, once the new
 * content is written, flushed and closed.
 */
#include "ColorTable/core/FileAccess.h"

#include <memory>
#include <thread>

#include "ColorTable/core/FileSystem.h"
#include "core/Errors.h"
#include "core/Seam.h"

namespace fileio {

void FileSystem::Pause(std::chrono::milliseconds time) { std::this_thread::sleep_for(time); }

FileSystem& CurrentFileSystem() { return seam::Current(PlatformFileSystem()); }

bool IsFile(const std::filesystem::path& path) { return CurrentFileSystem().IsFile(path); }

ReadResult ReadWhole(const std::filesystem::path& path) {
  std::unique_ptr<OpenFile> file;
  if (const int error = CurrentFileSystem().OpenForRead(path, file)) throw ui::EInOutError(error);

  ReadResult result;
  // One byte more than the size, so that the end shows in the same pass.
  result.bytes.resize(file->Size() + 1);
  size_t used = 0;
  for (;;) {
    // A full buffer must grow before the next read, since a read with no room could give 0 bytes
    // and pass for the end. With an unknown size the buffer starts at 1 byte and, once that is
    // filled, grows to 1 * 2 + 65536 = 65538.
    if (used == result.bytes.size()) result.bytes.resize(used * 2 + 65536);
    size_t got = 0;
    if (const int error = file->Read(&result.bytes[used], result.bytes.size() - used, got)) {
      result.complete = false;
      result.error = error;
      break;
    }
    if (got == 0) break;
    used += got;
  }
  result.bytes.resize(used);
  return result;
}

void CreateEmpty(const std::filesystem::path& path) {
  if (const int error = CurrentFileSystem().CreateEmpty(path)) throw ui::EInOutError(error);
}

namespace {

// Creates a new temporary file beside target, under a name no file has yet.
std::unique_ptr<OpenFile> CreateTemporary(FileSystem& files, const std::filesystem::path& target,
                                          const Existing& old, std::filesystem::path& temp) {
  const std::string stem = "." + std::to_string(files.ProcessId()) + "-";
  std::unique_ptr<OpenFile> file;
  for (int n = 0; n < 100; ++n) {
    temp = target;
    temp += stem + std::to_string(n) + ".tmp";
    // Only a taken name leads to the next number; success and other errors both end the loop, and
    // the caller tells them apart by whether file is null.
    if (files.CreateNew(temp, old, file) != FileSystem::kAlreadyThere) break;
  }
  return file;
}

}  // namespace

void ReplaceContent(const std::filesystem::path& path, const std::string& bytes) {
  FileSystem& files = CurrentFileSystem();
  const std::filesystem::path target = files.FinalTarget(path);
  const Existing old = files.Inspect(target);
  if (!old.replaceable) throw ui::EFCreateError(path.u8string());

  std::filesystem::path temp;
  std::unique_ptr<OpenFile> file = CreateTemporary(files, target, old, temp);
  if (!file) throw ui::EFCreateError(path.u8string());

  auto fail = [&](int error) {
    // Closed before the removal, because Windows can refuse to delete a file that is still open.
    file.reset();
    files.Remove(temp);
    throw ui::EInOutError(error);
  };
  for (size_t done = 0; done < bytes.size();) {
    size_t written = 0;
    if (const int error = file->Write(bytes.data() + done, bytes.size() - done, written)) {
      fail(error);
    }
    done += written;
  }
  if (const int error = file->Flush()) fail(error);
  // Closing has to succeed before the rename, or a late write error would surface with the old
  // content already replaced.
  if (const int error = file->Close()) fail(error);
  // Within the folder: the old content stays until the new one is whole.
  if (const int error = files.Rename(temp, target)) fail(error);
}

std::filesystem::path PathBesideExecutable(const std::string& fileName) {
  std::filesystem::path exe;
  if (const int error = CurrentFileSystem().ExecutablePath(exe)) throw ui::EInOutError(error);
  return exe.parent_path() / std::filesystem::u8path(fileName);
}

void PauseAfterReadError() { CurrentFileSystem().Pause(std::chrono::milliseconds(100)); }

}  // namespace fileio
