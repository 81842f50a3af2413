/*
 * Passes file operations on to the file system that was current at construction, and makes chosen
 * ones fail or transfer less than was asked. Files it opens are wrapped in File, whose reads,
 * writes, flushes and closes share one operation count with the calls on the file system itself.
 * That count lets a test pick a single operation to fail, while byte limits and separate switches
 * cover the other faults.
 */
#include "unit/ColorTable/core/FileFaults.h"

namespace fileio {

// A file of the system below, its reads and writes through the faults.
class FaultyFileSystem::File : public OpenFile {
 public:
  // Holds a reference to the file system for its faults and count, so the file must not outlive
  // it.
  File(FaultyFileSystem& faulty, std::unique_ptr<OpenFile> below)
      : faulty_(faulty), below_(std::move(below)) {}

  size_t Size() override { return below_->Size(); }

  // A read fault waiting further on cuts the read short, so that the read
  // reaches it exactly.
  int Read(char* data, size_t size, size_t& got) override {
    const Faults& faults = faulty_.faults_;
    // Counted before the byte limit is looked at; Write does it the other way round, so a write
    // refused by its limit is not counted.
    if (faulty_.OperationFails()) {
      faulty_.failure_.readOffset = read_;
      return faults.errorCode;
    }
    size = faulty_.ChunkOf(size);
    if (faults.readFailsAfter) {
      if (read_ >= *faults.readFailsAfter) return faults.errorCode;
      // With a limit of 10 and 8 bytes read, an ask for 100 is cut to 2; the next read finds read_
      // at 10 and fails.
      if (size > *faults.readFailsAfter - read_) size = *faults.readFailsAfter - read_;
    }
    const int error = below_->Read(data, size, got);
    if (error == 0) read_ += got;
    return error;
  }

  int Write(const char* data, size_t size, size_t& written) override {
    const Faults& faults = faulty_.faults_;
    if (faults.writeFailsAfter) {
      if (written_ >= *faults.writeFailsAfter) return faults.errorCode;
      if (size > *faults.writeFailsAfter - written_) size = *faults.writeFailsAfter - written_;
    }
    if (faulty_.OperationFails()) return faults.errorCode;
    const int error = below_->Write(data, faulty_.ChunkOf(size), written);
    if (error == 0) written_ += written;
    return error;
  }

  int Flush() override {
    // flushFails is tested first, so a flush it stops does not count as an operation.
    if (faulty_.faults_.flushFails || faulty_.OperationFails()) return faulty_.faults_.errorCode;
    return below_->Flush();
  }

  int Close() override {
    if (faulty_.OperationFails()) return faulty_.faults_.errorCode;
    return below_->Close();
  }

 private:
  FaultyFileSystem& faulty_;
  std::unique_ptr<OpenFile> below_;
  size_t read_ = 0;
  size_t written_ = 0;
};

// below_ has to take the current file system before installed_ is given this object; forwarding to
// itself would never end.
FaultyFileSystem::FaultyFileSystem(const Faults& faults)
    : below_(CurrentFileSystem()), faults_(faults), installed_(*this) {}

bool FaultyFileSystem::OperationFails() {
  // Counts from 1 and matches once: with failOperation 3 the third operation fails and the fourth
  // goes through. Each call counts, so an operation may ask only once.
  if (++operations_ != faults_.failOperation) return false;
  failure_.operation = operations_;
  return true;
}

size_t FaultyFileSystem::ChunkOf(size_t ask) const {
  // A chunkSize of 0 sets no limit; with 4, an ask for 10 becomes 4 and an ask for 3 stays 3.
  return faults_.chunkSize != 0 && ask > faults_.chunkSize ? faults_.chunkSize : ask;
}

bool FaultyFileSystem::IsFile(const std::filesystem::path& path) { return below_.IsFile(path); }

int FaultyFileSystem::OpenForRead(const std::filesystem::path& path,
                                  std::unique_ptr<OpenFile>& file) {
  // This fault has its own error code and leaves the count alone.
  if (faults_.openForReadError != 0) return faults_.openForReadError;
  if (OperationFails()) return faults_.errorCode;
  std::unique_ptr<OpenFile> opened;
  if (const int error = below_.OpenForRead(path, opened)) return error;
  file = std::make_unique<File>(*this, std::move(opened));
  return 0;
}

int FaultyFileSystem::CreateEmpty(const std::filesystem::path& path) {
  if (OperationFails()) return faults_.errorCode;
  return below_.CreateEmpty(path);
}

// Passed on uncounted, like Inspect and Remove, so such calls do not shift which operation fails.
std::filesystem::path FaultyFileSystem::FinalTarget(const std::filesystem::path& path) {
  return below_.FinalTarget(path);
}

Existing FaultyFileSystem::Inspect(const std::filesystem::path& target) {
  return below_.Inspect(target);
}

int FaultyFileSystem::CreateNew(const std::filesystem::path& path, const Existing& old,
                                std::unique_ptr<OpenFile>& file) {
  if (OperationFails()) return faults_.errorCode;
  std::unique_ptr<OpenFile> created;
  if (const int error = below_.CreateNew(path, old, created)) return error;
  file = std::make_unique<File>(*this, std::move(created));
  return 0;
}

int FaultyFileSystem::Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (faults_.replaceFails || OperationFails()) return faults_.errorCode;
  return below_.Rename(from, to);
}

void FaultyFileSystem::Remove(const std::filesystem::path& path) { below_.Remove(path); }

unsigned long FaultyFileSystem::ProcessId() { return below_.ProcessId(); }

int FaultyFileSystem::ExecutablePath(std::filesystem::path& exe) {
  return below_.ExecutablePath(exe);
}

void FaultyFileSystem::Pause(std::chrono::milliseconds time) {
  if (!faults_.skipPause) below_.Pause(time);
}

}  // namespace fileio
