/*
 * Keeps the armed faults, the operation count and the failure record in function-local statics
 * that the checks below share; arming new faults resets the other two.
 */
#include "ColorTable/FileAccess.h"

namespace fileio {

namespace {
Faults& Injected() {
  static Faults faults;
  return faults;
}
int& Operations() {
  static int count = 0;
  return count;
}
InjectedFailure& Failure() {
  static InjectedFailure failure;
  return failure;
}
}  // namespace

void SetFaultsForTesting(const Faults& faults) {
  Injected() = faults;
  Operations() = 0;
  Failure() = InjectedFailure();
}
const InjectedFailure& InjectedFailureForTesting() { return Failure(); }
const Faults& FaultsForTesting() { return Injected(); }
int OperationsForTesting() { return Operations(); }

bool OperationFails() {
  // Counting comes before the compare, so the first operation is 1 and 0 matches none.
  if (++Operations() != Injected().failOperation) return false;
  Failure().operation = Operations();
  return true;
}

size_t ChunkOf(size_t ask) {
  const size_t chunk = Injected().chunkSize;
  return chunk != 0 && ask > chunk ? chunk : ask;
}

bool ReadFails(size_t done, size_t& ask) {
  if (OperationFails()) {
    Failure().readOffset = done;
    return true;
  }
  const Faults& faults = Injected();
  if (!faults.readFailsAfter) return false;
  if (done >= *faults.readFailsAfter) return true;
  // With readFailsAfter 10 and done 8, an ask of 4 becomes 2; the next call, at done 10, fails.
  if (ask > *faults.readFailsAfter - done) ask = *faults.readFailsAfter - done;
  return false;
}

}  // namespace fileio
