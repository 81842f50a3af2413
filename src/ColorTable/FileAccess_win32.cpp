// The file operations on Windows, through the wide-character API, so that a
// folder name outside the system code page works as well.
#include <windows.h>

#include <string>

#include "ColorTable/core/FileAccess.h"
#include "ColorTable/core/FileSystem.h"
#include "core/Errors.h"

namespace fileio {

namespace {

int LastError() { return static_cast<int>(GetLastError()); }

// ReadFile and WriteFile take at most a DWORD per call.
constexpr size_t kMaxChunk = 1u << 30;

class WinFile : public OpenFile {
 public:
  explicit WinFile(HANDLE h) : h_(h) {}
  WinFile(const WinFile&) = delete;
  WinFile& operator=(const WinFile&) = delete;
  ~WinFile() override { Close(); }
  HANDLE get() const { return h_; }
  size_t Size() override {
    LARGE_INTEGER size;
    if (GetFileSizeEx(h_, &size) && size.QuadPart > 0 && size.QuadPart < (1LL << 31)) {
      return static_cast<size_t>(size.QuadPart);
    }
    return 0;
  }
  int Read(char* data, size_t size, size_t& got) override {
    DWORD n = 0;
    if (!ReadFile(h_, data, static_cast<DWORD>(size < kMaxChunk ? size : kMaxChunk), &n, nullptr))
      return LastError();
    got = n;
    return 0;
  }
  int Write(const char* data, size_t size, size_t& written) override {
    DWORD n = 0;
    if (!WriteFile(h_, data, static_cast<DWORD>(size < kMaxChunk ? size : kMaxChunk), &n, nullptr))
      return LastError();
    if (n == 0) return ERROR_WRITE_FAULT;
    written = n;
    return 0;
  }
  int Flush() override { return FlushFileBuffers(h_) ? 0 : LastError(); }
  int Close() override {
    if (h_ == INVALID_HANDLE_VALUE) return 0;
    const BOOL ok = CloseHandle(h_);
    h_ = INVALID_HANDLE_VALUE;
    return ok ? 0 : LastError();
  }

 private:
  HANDLE h_;
};

// The temporary file starts with the old file's attributes, which the move
// over the old file then keeps.
constexpr DWORD kKept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                        FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

class WinFileSystem : public FileSystem {
 public:
  bool IsFile(const std::filesystem::path& path) override {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
  }

  int OpenForRead(const std::filesystem::path& path, std::unique_ptr<OpenFile>& file) override {
    const HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                 nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (h == INVALID_HANDLE_VALUE) return LastError();
    file = std::make_unique<WinFile>(h);
    return 0;
  }

  int CreateEmpty(const std::filesystem::path& path) override {
    const HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return LastError();
    CloseHandle(h);
    return 0;
  }

  // Wine reports a symbolic link as a plain file: the handle tells the
  // final name. Else a full path, as the temporary file is named after it.
  std::filesystem::path FinalTarget(const std::filesystem::path& path) override {
    WinFile file(CreateFileW(path.c_str(), 0,
                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                             OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (file.get() != INVALID_HANDLE_VALUE) {
      std::wstring name(MAX_PATH, L'\0');
      for (int tries = 0; tries < 2; ++tries) {
        const DWORD n =
            GetFinalPathNameByHandleW(file.get(), &name[0], static_cast<DWORD>(name.size()), 0);
        if (n == 0) break;
        if (n < name.size()) {
          name.resize(n);
          return name;
        }
        name.resize(n + 1);
      }
    }
    std::wstring full(MAX_PATH, L'\0');
    const DWORD n =
        GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), &full[0], nullptr);
    if (n == 0 || n >= full.size()) return path;
    full.resize(n);
    return full;
  }

  Existing Inspect(const std::filesystem::path& target) override {
    Existing old;
    const DWORD attributes = GetFileAttributesW(target.c_str());
    old.exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (!old.exists) return old;
    old.replaceable = !(attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY));
    old.kept = attributes & kKept;
    return old;
  }

  int CreateNew(const std::filesystem::path& path, const Existing& old,
                std::unique_ptr<OpenFile>& file) override {
    const DWORD attributes = old.exists && old.kept ? old.kept : FILE_ATTRIBUTE_NORMAL;
    const HANDLE h =
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, attributes, nullptr);
    if (h == INVALID_HANDLE_VALUE)
      return GetLastError() == ERROR_FILE_EXISTS ? kAlreadyThere : LastError();
    file = std::make_unique<WinFile>(h);
    return 0;
  }

  // A move over the old file, not ReplaceFileW: Wine's leaves a file of its
  // own behind each time it fails (a file held open by another program), and
  // CreateNew carries the attributes over.
  int Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
    if (!MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
      return LastError();
    return 0;
  }

  void Remove(const std::filesystem::path& path) override {
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileW(path.c_str());
  }

  unsigned long ProcessId() override { return GetCurrentProcessId(); }

  // Long paths can exceed MAX_PATH: the buffer grows until the name fits.
  int ExecutablePath(std::filesystem::path& path) override {
    std::wstring exe(MAX_PATH, L'\0');
    for (;;) {
      const DWORD n = GetModuleFileNameW(nullptr, &exe[0], static_cast<DWORD>(exe.size()));
      if (n == 0) return LastError();
      if (n < exe.size()) {
        exe.resize(n);
        path = exe;
        return 0;
      }
      if (exe.size() >= 65536) return ERROR_INSUFFICIENT_BUFFER;
      exe.resize(exe.size() * 2);
    }
  }
};

}  // namespace

FileSystem& PlatformFileSystem() {
  static WinFileSystem files;
  return files;
}

}  // namespace fileio
