// The errors that reach the user, in the program's own German.
#include <gtest/gtest.h>

#include "core/Errors.h"

namespace {

TEST(Errors, GermanMessages) {
  EXPECT_STREQ(ui::EInOutError(103).what(), "E/A-Fehler 103");
  EXPECT_STREQ(ui::EFCreateError("C:\\x\\MyColors.txt").what(),
               "Datei C:\\x\\MyColors.txt kann nicht erstellt werden");
}

}  // namespace
