// The list of colors in memory: its entries in order and their names in one
// shared buffer.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "ColorTable/core/ColorList.h"
#include "unit/ColorTable/core/ColorFileFixture.h"

namespace {

using namespace colorfile_testing;

// A rename in place writes no byte past the old name, where the next
// entry's name may begin; a longer name goes elsewhere.
TEST(TColorList, RenameTouchesOnlyItsOwnName) {
  TColorList list;
  list.Append(MakeEntry("abc", 1, 1, 1));
  list.Append(MakeEntry("xyz", 2, 2, 2));
  for (const std::string name : {"ab", "abc", "abcd", "x"}) {
    list.Rename(0, name);
    EXPECT_EQ(list.Entry(0).Name, name);
    EXPECT_EQ(list.Entry(1).Name, "xyz") << "after renaming to " << name;
  }
}

TEST(TColorList, OwnsItsEntriesInOrder) {
  TColorList list;
  list.Append(MakeEntry("a", 1, 1, 1));
  list.Append(MakeEntry("b", 2, 2, 2));
  list.Append(MakeEntry("c", 3, 3, 3));
  list.Delete(1);
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Entry(0).Name, "a");
  EXPECT_EQ(list.Entry(1).Name, "c");
  EXPECT_THROW(list.Delete(2), std::out_of_range);
  EXPECT_THROW(list.At(2), std::out_of_range);
}

// Names share one buffer: renames (shorter, longer, to another entry's name)
// and deletes, enough of them that unused bytes are dropped more than once,
// leave every entry with its own name and fields.
TEST(TColorList, EditsKeepEveryNameWhileTheBufferIsCompacted) {
  TColorList list;
  std::vector<aColor> want;
  for (int i = 0; i < 3000; ++i) {
    want.push_back(MakeEntry("entry number " + std::to_string(i), i & 255, i >> 8, 7));
    list.Append(want.back());
  }
  for (int round = 0; round < 6; ++round) {
    for (size_t i = round % 3; i < want.size(); i += 3) {
      const std::string name =
          (i % 2) ? std::string("x") : "a much longer name than before " + std::to_string(round);
      list.Rename(static_cast<int>(i), name);
      want[i].Name = name;
    }
    // A name taken from the list's own buffer.
    const std::string_view other = list.At(1).Name;
    want[0].Name = std::string(other);
    list.Rename(0, other);
    for (size_t i = want.size() - 1; i > 0 && i + 200 > want.size(); i -= 2) {
      list.Delete(static_cast<int>(i));
      want.erase(want.begin() + static_cast<std::ptrdiff_t>(i));
    }
    ASSERT_EQ(list.Count(), static_cast<int>(want.size()));
    for (size_t i = 0; i < want.size(); ++i) {
      ASSERT_EQ(list.Entry(static_cast<int>(i)), want[i]) << "round " << round << ", entry " << i;
    }
  }
  const aColor copy = list.Entry(5);
  list.Rename(5, "changed");
  EXPECT_EQ(copy.Name, want[5].Name);  // a copy is the list's no longer
}

}  // namespace
