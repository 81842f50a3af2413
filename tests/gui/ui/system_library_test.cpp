// Libraries come from the system folder only: probe_library.dll, built beside
// this exe, is what a plain search finds first and what neither the program's
// own loads nor, once the search is restricted as the program does at start,
// anyone's loads may find.
#include "ui/SystemLibrary.h"

#include <gtest/gtest.h>

namespace gui {
namespace {

TEST(SystemLibrary, NothingFromTheExesFolder) {
  EXPECT_NE(ui::LoadSystemLibrary(L"comdlg32.dll"), nullptr);
  EXPECT_EQ(ui::LoadSystemLibrary(L"probe_library.dll"), nullptr);

  HMODULE beside = LoadLibraryW(L"probe_library.dll");
  ASSERT_NE(beside, nullptr) << "a plain search finds the probe beside the exe";
  FreeLibrary(beside);

  // For the rest of this process, as for the program's: the tests after this
  // one load only libraries of the system.
  ui::RestrictLibrarySearch();
  HMODULE after = LoadLibraryW(L"probe_library.dll");
  EXPECT_EQ(after, nullptr) << "a plain search still finds the probe";
  if (after) FreeLibrary(after);
}

}  // namespace
}  // namespace gui
