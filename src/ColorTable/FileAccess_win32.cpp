// Windows file access through the wide-character API, so that a folder name
// outside the system code page works as well.
#include <windows.h>

#include <string>

#include "ColorTable/FileAccess.h"
#include "ui/Errors.h"

namespace fileio {

namespace {

class Handle {
 public:
  explicit Handle(HANDLE h) : h_(h) {}
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() { Close(); }
  HANDLE get() const { return h_; }
  bool valid() const { return h_ != INVALID_HANDLE_VALUE; }
  bool Close() {
    if (h_ == INVALID_HANDLE_VALUE) return true;
    const BOOL ok = CloseHandle(h_);
    h_ = INVALID_HANDLE_VALUE;
    return ok != FALSE;
  }

 private:
  HANDLE h_;
};

int LastError() { return static_cast<int>(GetLastError()); }

// WriteFile takes at most a DWORD per call.
constexpr size_t kMaxChunk = 1u << 30;

// Writes all of bytes; 0 or the system code of the failing write.
int WriteAll(HANDLE h, const std::string& bytes) {
  const Faults& faults = FaultsForTesting();
  size_t limit = bytes.size();
  if (faults.writeFailsAfter && *faults.writeFailsAfter < limit) limit = *faults.writeFailsAfter;
  size_t done = 0;
  while (done < limit) {
    const size_t ask = limit - done < kMaxChunk ? limit - done : kMaxChunk;
    DWORD written = 0;
    if (!WriteFile(h, bytes.data() + done, static_cast<DWORD>(ask), &written, nullptr)) {
      return LastError();
    }
    if (written == 0) return ERROR_WRITE_FAULT;
    done += written;
  }
  return done < bytes.size() ? faults.errorCode : 0;
}

}  // namespace

bool IsFile(const std::filesystem::path& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

ReadResult ReadWhole(const std::filesystem::path& path) {
  const Faults& faults = FaultsForTesting();
  if (faults.openForReadError != 0) throw ui::EInOutError(faults.openForReadError);
  Handle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                          OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!file.valid()) throw ui::EInOutError(LastError());

  ReadResult result;
  size_t expected = 0;
  LARGE_INTEGER size;
  if (GetFileSizeEx(file.get(), &size) && size.QuadPart > 0 && size.QuadPart < (1LL << 31)) {
    expected = static_cast<size_t>(size.QuadPart);
  }
  // One byte more than the size, so that the end shows in the same pass.
  result.bytes.resize(expected + 1);
  size_t used = 0;
  for (;;) {
    if (used == result.bytes.size()) result.bytes.resize(used * 2 + 65536);
    size_t ask = result.bytes.size() - used;
    if (ask > kMaxChunk) ask = kMaxChunk;
    if (faults.readFailsAfter) {
      if (used >= *faults.readFailsAfter) {
        result.complete = false;
        result.error = faults.errorCode;
        break;
      }
      if (ask > *faults.readFailsAfter - used) ask = *faults.readFailsAfter - used;
    }
    DWORD got = 0;
    if (!ReadFile(file.get(), &result.bytes[used], static_cast<DWORD>(ask), &got, nullptr)) {
      result.complete = false;
      result.error = LastError();
      break;
    }
    if (got == 0) break;
    used += got;
  }
  result.bytes.resize(used);
  return result;
}

void CreateEmpty(const std::filesystem::path& path) {
  Handle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                          FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) throw ui::EInOutError(LastError());
}

void ReplaceContent(const std::filesystem::path& path, const std::string& bytes) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    throw ui::EFCreateError(path.u8string());
  }

  std::filesystem::path temp = path;
  temp += L"." + std::to_wstring(GetCurrentProcessId()) + L".tmp";
  Handle file(CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                          FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) throw ui::EFCreateError(path.u8string());

  auto fail = [&](int code) {
    file.Close();
    DeleteFileW(temp.c_str());
    throw ui::EInOutError(code);
  };
  if (const int code = WriteAll(file.get(), bytes)) fail(code);
  if (FaultsForTesting().flushFails) fail(FaultsForTesting().errorCode);
  if (!FlushFileBuffers(file.get())) fail(LastError());
  if (!file.Close()) fail(LastError());
  if (FaultsForTesting().replaceFails) fail(FaultsForTesting().errorCode);
  // A rename within the folder: the old content stays until the new one is whole.
  if (!MoveFileExW(temp.c_str(), path.c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    fail(LastError());
  }
}

std::filesystem::path PathBesideExecutable(const std::string& fileName) {
  // Long paths can exceed MAX_PATH: grow the buffer until the name fits.
  std::wstring exe(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, &exe[0], static_cast<DWORD>(exe.size()));
    if (n == 0) throw ui::EInOutError(LastError());
    if (n < exe.size()) {
      exe.resize(n);
      break;
    }
    if (exe.size() >= 65536) throw ui::EInOutError(ERROR_INSUFFICIENT_BUFFER);
    exe.resize(exe.size() * 2);
  }
  const size_t slash = exe.find_last_of(L"\\/");
  std::wstring dir = slash == std::wstring::npos ? std::wstring() : exe.substr(0, slash);
  return std::filesystem::path(dir + L"\\" + std::filesystem::u8path(fileName).wstring());
}

}  // namespace fileio
