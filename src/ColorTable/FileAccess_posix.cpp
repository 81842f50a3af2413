// Host file access through POSIX calls.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "ColorTable/FileAccess.h"
#include "core/Errors.h"

namespace fileio {

namespace {

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  // Closes now and reports close's own failure (a late write error).
  int Close() {
    if (fd_ < 0) return 0;
    const int rc = ::close(fd_);
    fd_ = -1;
    return rc;
  }

 private:
  int fd_;
};

// Writes all of bytes; 0 or the errno of the failing write.
int WriteAll(int fd, const std::string& bytes) {
  const Faults& faults = FaultsForTesting();
  size_t limit = bytes.size();
  if (faults.writeFailsAfter && *faults.writeFailsAfter < limit) limit = *faults.writeFailsAfter;
  size_t done = 0;
  while (done < limit) {
    if (OperationFails()) return faults.errorCode;
    const ssize_t n = ::write(fd, bytes.data() + done, ChunkOf(limit - done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    done += static_cast<size_t>(n);
  }
  return done < bytes.size() ? faults.errorCode : 0;
}

// The file that path names: the final target when path is a symbolic link
// (a link whose target is missing names that missing file).
std::filesystem::path FinalTarget(const std::filesystem::path& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  std::error_code ec;
  std::filesystem::path target = std::filesystem::weakly_canonical(path, ec);
  return ec ? path : target;
}

// Creates a new temporary file beside target, under a name no file has yet.
int CreateTemporary(const std::filesystem::path& target, std::filesystem::path& temp) {
  const std::string stem = target.string() + "." + std::to_string(::getpid()) + "-";
  for (int n = 0; n < 100; ++n) {
    temp = stem + std::to_string(n) + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

void SyncDirectoryOf(const std::filesystem::path& path) {
  std::filesystem::path dir = path.parent_path();
  if (dir.empty()) dir = ".";
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;  // the rename stands; only its durability is left to the system
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool IsFile(const std::filesystem::path& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

ReadResult ReadWhole(const std::filesystem::path& path) {
  const Faults& faults = FaultsForTesting();
  if (faults.openForReadError != 0) throw ui::EInOutError(faults.openForReadError);
  if (OperationFails()) throw ui::EInOutError(faults.errorCode);
  Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) throw ui::EInOutError(errno);

  ReadResult result;
  struct stat st;
  size_t expected = 0;
  if (::fstat(fd.get(), &st) == 0 && st.st_size > 0) expected = static_cast<size_t>(st.st_size);
  // One byte more than the size, so that the end shows in the same pass.
  result.bytes.resize(expected + 1);
  size_t used = 0;
  for (;;) {
    if (used == result.bytes.size()) result.bytes.resize(used * 2 + 65536);
    size_t ask = ChunkOf(result.bytes.size() - used);
    if (ReadFails(used, ask)) {
      result.complete = false;
      result.error = faults.errorCode;
      break;
    }
    const ssize_t n = ::read(fd.get(), &result.bytes[used], ask);
    if (n < 0) {
      if (errno == EINTR) continue;
      result.complete = false;
      result.error = errno;
      break;
    }
    if (n == 0) break;
    used += static_cast<size_t>(n);
  }
  result.bytes.resize(used);
  return result;
}

void CreateEmpty(const std::filesystem::path& path) {
  if (OperationFails()) throw ui::EInOutError(FaultsForTesting().errorCode);
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) throw ui::EInOutError(errno);
  ::close(fd);
}

void ReplaceContent(const std::filesystem::path& path, const std::string& bytes) {
  const std::filesystem::path target = FinalTarget(path);
  struct stat old;
  const bool hadOld = ::stat(target.c_str(), &old) == 0;
  if (hadOld && S_ISDIR(old.st_mode)) throw ui::EFCreateError(path.u8string());
  // Read-only: no write right for anyone, or none for this user.
  if (hadOld && ((old.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0)) {
    throw ui::EFCreateError(path.u8string());
  }

  const Faults& faults = FaultsForTesting();
  if (OperationFails()) throw ui::EFCreateError(path.u8string());
  std::filesystem::path temp;
  Fd fd(CreateTemporary(target, temp));
  if (fd.get() < 0) throw ui::EFCreateError(path.u8string());

  auto fail = [&](int code) {
    fd.Close();
    ::unlink(temp.c_str());
    throw ui::EInOutError(code);
  };
  // The new file keeps the access rights of the one it replaces.
  if (hadOld) ::fchmod(fd.get(), old.st_mode & 07777);
  if (const int code = WriteAll(fd.get(), bytes)) fail(code);
  if (faults.flushFails || OperationFails()) fail(faults.errorCode);
  if (::fsync(fd.get()) != 0) fail(errno);
  if (OperationFails()) fail(faults.errorCode);
  if (fd.Close() != 0) fail(errno);
  if (faults.replaceFails || OperationFails()) fail(faults.errorCode);
  if (::rename(temp.c_str(), target.c_str()) != 0) fail(errno);
  SyncDirectoryOf(target);
}

std::filesystem::path PathBesideExecutable(const std::string& fileName) {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) throw ui::EInOutError(ec.value());
  return exe.parent_path() / std::filesystem::u8path(fileName);
}

}  // namespace fileio
