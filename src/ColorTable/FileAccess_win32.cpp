// Windows file access through the wide-character API, so that a folder name
// outside the system code page works as well.
#include <windows.h>

#include <string>

#include "ColorTable/FileAccess.h"
#include "core/Errors.h"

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
    if (OperationFails()) return faults.errorCode;
    const size_t ask = ChunkOf(limit - done < kMaxChunk ? limit - done : kMaxChunk);
    DWORD written = 0;
    if (!WriteFile(h, bytes.data() + done, static_cast<DWORD>(ask), &written, nullptr)) {
      return LastError();
    }
    if (written == 0) return ERROR_WRITE_FAULT;
    done += written;
  }
  return done < bytes.size() ? faults.errorCode : 0;
}

// The file that path names, as a full path: the final target when path is a
// symbolic link (which Wine reports as a plain file). path itself when the
// file is missing or its name can't be had.
std::wstring FinalTarget(const std::filesystem::path& path) {
  Handle file(CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                          nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (file.valid()) {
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
  // A full path: the temporary file is named after it.
  std::wstring full(MAX_PATH, L'\0');
  const DWORD n =
      GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), &full[0], nullptr);
  if (n == 0 || n >= full.size()) return path.wstring();
  full.resize(n);
  return full;
}

// Creates a new temporary file beside target, under a name no file has yet.
HANDLE CreateTemporary(const std::wstring& target, DWORD attributes, std::wstring& temp) {
  const std::wstring stem = target + L"." + std::to_wstring(GetCurrentProcessId()) + L"-";
  for (int n = 0; n < 100; ++n) {
    temp = stem + std::to_wstring(n) + L".tmp";
    HANDLE h =
        CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, attributes, nullptr);
    if (h != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return h;
  }
  return INVALID_HANDLE_VALUE;
}

}  // namespace

bool IsFile(const std::filesystem::path& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

ReadResult ReadWhole(const std::filesystem::path& path) {
  const Faults& faults = FaultsForTesting();
  if (faults.openForReadError != 0) throw ui::EInOutError(faults.openForReadError);
  if (OperationFails()) throw ui::EInOutError(faults.errorCode);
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
    ask = ChunkOf(ask);
    if (ReadFails(used, ask)) {
      result.complete = false;
      result.error = faults.errorCode;
      break;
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
  if (OperationFails()) throw ui::EInOutError(FaultsForTesting().errorCode);
  Handle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                          FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) throw ui::EInOutError(LastError());
}

void ReplaceContent(const std::filesystem::path& path, const std::string& bytes) {
  const std::wstring target = FinalTarget(path);
  const DWORD attributes = GetFileAttributesW(target.c_str());
  const bool hadOld = attributes != INVALID_FILE_ATTRIBUTES;
  if (hadOld && (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY))) {
    throw ui::EFCreateError(path.u8string());
  }

  const Faults& faults = FaultsForTesting();
  if (OperationFails()) throw ui::EFCreateError(path.u8string());
  // The temporary file starts with the old file's attributes, which the
  // move over the old file then keeps.
  constexpr DWORD kKept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                          FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
  const DWORD kept = hadOld ? attributes & kKept : 0;
  std::wstring temp;
  Handle file(CreateTemporary(target, kept ? kept : FILE_ATTRIBUTE_NORMAL, temp));
  if (!file.valid()) throw ui::EFCreateError(path.u8string());

  auto fail = [&](int code) {
    file.Close();
    SetFileAttributesW(temp.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileW(temp.c_str());
    throw ui::EInOutError(code);
  };
  if (const int code = WriteAll(file.get(), bytes)) fail(code);
  if (faults.flushFails || OperationFails()) fail(faults.errorCode);
  if (!FlushFileBuffers(file.get())) fail(LastError());
  if (OperationFails()) fail(faults.errorCode);
  if (!file.Close()) fail(LastError());
  if (faults.replaceFails || OperationFails()) fail(faults.errorCode);
  // Within the folder: the old content stays until the new one is whole.
  // A move over the old file, not ReplaceFileW: Wine's leaves a file of its
  // own behind each time it fails (a file held open by another program), and
  // the attributes are carried over above.
  if (!MoveFileExW(temp.c_str(), target.c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    fail(LastError());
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
