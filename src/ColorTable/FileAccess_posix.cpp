// The file operations on the host, through POSIX calls.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "ColorTable/core/FileAccess.h"
#include "ColorTable/core/FileSystem.h"
#include "core/Errors.h"

namespace fileio {

namespace {

// Owns one descriptor; copies are deleted because a second owner would close the same number
// again. Read, Write, Flush and Close return 0 or the errno value.
class PosixFile : public OpenFile {
 public:
  explicit PosixFile(int fd) : fd_(fd) {}
  PosixFile(const PosixFile&) = delete;
  PosixFile& operator=(const PosixFile&) = delete;
  ~PosixFile() override {
    if (fd_ >= 0) ::close(fd_);
  }
  // An empty file and a failed fstat both give 0, so 0 does not prove that there is nothing to
  // read.
  size_t Size() override {
    struct stat st;
    return ::fstat(fd_, &st) == 0 && st.st_size > 0 ? static_cast<size_t>(st.st_size) : 0;
  }
  int Read(char* data, size_t size, size_t& got) override {
    for (;;) {
      // A call may bring fewer bytes than asked for; for a nonzero size, a result of 0 with got at
      // 0 is the end of the file. EINTR means a signal came before any byte, so the call is
      // repeated.
      const ssize_t n = ::read(fd_, data, size);
      if (n >= 0) {
        got = static_cast<size_t>(n);
        return 0;
      }
      if (errno != EINTR) return errno;
    }
  }
  // May take only part of data, so the caller has to go on from written, which an error leaves
  // untouched.
  int Write(const char* data, size_t size, size_t& written) override {
    for (;;) {
      const ssize_t n = ::write(fd_, data, size);
      if (n >= 0) {
        written = static_cast<size_t>(n);
        return 0;
      }
      if (errno != EINTR) return errno;
    }
  }
  int Flush() override { return ::fsync(fd_) == 0 ? 0 : errno; }
  int Close() override {
    if (fd_ < 0) return 0;
    const int rc = ::close(fd_);
    // Cleared even when close failed: the number may soon belong to another file, which the
    // destructor or a second Close would then close.
    fd_ = -1;
    return rc == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

// A rename changes the directory, so syncing the file alone would not make the new name last
// through a power loss.
void SyncDirectoryOf(const std::filesystem::path& path) {
  std::filesystem::path dir = path.parent_path();
  // A bare file name has an empty parent path, which open would reject.
  if (dir.empty()) dir = ".";
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;  // the rename stands; only its durability is left to the system
  ::fsync(fd);
  ::close(fd);
}

class PosixFileSystem : public FileSystem {
 public:
  bool IsFile(const std::filesystem::path& path) override {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
  }

  int OpenForRead(const std::filesystem::path& path, std::unique_ptr<OpenFile>& file) override {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    file = std::make_unique<PosixFile>(fd);
    return 0;
  }

  int CreateEmpty(const std::filesystem::path& path) override {
    // Without O_TRUNC or O_EXCL, a file that is already there keeps its content.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return errno;
    ::close(fd);
    return 0;
  }

  // A link whose target is missing names that missing file.
  std::filesystem::path FinalTarget(const std::filesystem::path& path) override {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    std::error_code ec;
    std::filesystem::path target = std::filesystem::weakly_canonical(path, ec);
    return ec ? path : target;
  }

  // Read-only: no write right for anyone, or none for this user.
  Existing Inspect(const std::filesystem::path& target) override {
    Existing old;
    struct stat st;
    old.exists = ::stat(target.c_str(), &st) == 0;
    if (!old.exists) return old;
    // Both tests count: access lets root write a file of mode 0444, which the mode bits refuse.
    old.replaceable =
        !S_ISDIR(st.st_mode) && (st.st_mode & 0222) != 0 && ::access(target.c_str(), W_OK) == 0;
    old.kept = st.st_mode & 07777;
    return old;
  }

  // The new file keeps the access rights of the one it replaces.
  int CreateNew(const std::filesystem::path& path, const Existing& old,
                std::unique_ptr<OpenFile>& file) override {
    // O_EXCL fails on a name in use, even a dangling link, and the caller can tell that case by
    // kAlreadyThere.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return errno == EEXIST ? kAlreadyThere : errno;
    // Set after the open because the umask cuts the mode given there: with umask 022, 0664 would
    // end up as 0644.
    if (old.exists) ::fchmod(fd, static_cast<mode_t>(old.kept));
    file = std::make_unique<PosixFile>(fd);
    return 0;
  }

  int Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
    if (::rename(from.c_str(), to.c_str()) != 0) return errno;
    SyncDirectoryOf(to);
    return 0;
  }

  void Remove(const std::filesystem::path& path) override { ::unlink(path.c_str()); }

  unsigned long ProcessId() override { return static_cast<unsigned long>(::getpid()); }

  int ExecutablePath(std::filesystem::path& exe) override {
    std::error_code ec;
    exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? ec.value() : 0;
  }
};

}  // namespace

FileSystem& PlatformFileSystem() {
  static PosixFileSystem files;
  return files;
}

}  // namespace fileio
