#include "ColorTable/FileAccess.h"

namespace fileio {

namespace {
Faults& Injected() {
  static Faults faults;
  return faults;
}
}  // namespace

void SetFaultsForTesting(const Faults& faults) { Injected() = faults; }
const Faults& FaultsForTesting() { return Injected(); }

}  // namespace fileio
