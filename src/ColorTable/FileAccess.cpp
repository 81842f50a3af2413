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
}  // namespace

void SetFaultsForTesting(const Faults& faults) {
  Injected() = faults;
  Operations() = 0;
}
const Faults& FaultsForTesting() { return Injected(); }
int OperationsForTesting() { return Operations(); }

bool OperationFails() { return ++Operations() == Injected().failOperation; }

size_t ChunkOf(size_t ask) {
  const size_t chunk = Injected().chunkSize;
  return chunk != 0 && ask > chunk ? chunk : ask;
}

}  // namespace fileio
