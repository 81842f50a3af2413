// The line matcher: a match is one to one, between equal lines, in the order
// of both; IdentifyLines pairs as many equal lines as both sides hold, the
// higher ranks first. Checked on edits a person or an editor makes, also far
// past the point where the exact search gives up.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "ColorTable/core/LineMatch.h"

namespace {

using linematch::kNone;
using Lines = std::vector<std::string>;

std::vector<std::string_view> Views(const Lines& lines) {
  return std::vector<std::string_view>(lines.begin(), lines.end());
}

// The length of a longest common subsequence, by the textbook table.
size_t CommonLength(const Lines& a, const Lines& b) {
  std::vector<size_t> row(b.size() + 1, 0), next(b.size() + 1, 0);
  for (size_t i = a.size(); i-- > 0;) {
    for (size_t j = b.size(); j-- > 0;) {
      next[j] = a[i] == b[j] ? row[j + 1] + 1 : std::max(row[j], next[j + 1]);
    }
    std::swap(row, next);
  }
  return row[0];
}

// One to one, equal lines, both orders kept; gives the number of pairs. Stops
// at the first fault.
size_t CheckMatch(const Lines& a, const Lines& b, const std::vector<size_t>& match) {
  EXPECT_EQ(match.size(), a.size());
  std::vector<bool> used(b.size(), false);
  size_t last = 0, pairs = 0;
  for (size_t i = 0; i < match.size(); ++i) {
    const size_t j = match[i];
    if (j == kNone) continue;
    if (j >= b.size() || used[j] || a[i] != b[j] || (pairs > 0 && j <= last)) {
      ADD_FAILURE() << "line " << i << " matched to line " << j
                    << (j < b.size() && used[j] ? ", which another line has" : "")
                    << (pairs > 0 && j <= last ? ", out of order" : "");
      return pairs;
    }
    used[j] = true;
    last = j;
    ++pairs;
  }
  return pairs;
}

// The edits: files of colors, every fourth one the same (as every Cancel in
// the name box adds one), changed as an editor changes them.
Lines Colors(size_t count, std::mt19937& random) {
  Lines lines;
  for (size_t i = 0; i < count; ++i) {
    lines.push_back(i % 4 == 3 ? std::string("FF0000,")
                               : std::to_string(random() % 0x1000000) + ",c" + std::to_string(i));
  }
  return lines;
}

Lines Edited(Lines lines, std::mt19937& random, int edits) {
  for (int e = 0; e < edits && !lines.empty(); ++e) {
    const size_t at = random() % lines.size();
    switch (random() % 3) {
      case 0:
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at));
        break;
      case 1:
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), "new" + std::to_string(e));
        break;
      default:
        lines[at] = lines[random() % lines.size()];  // a duplicate
        break;
    }
  }
  return lines;
}

struct Shape {
  const char* what;
  Lines (*make)(const Lines&, std::mt19937&);
};
const Shape kShapes[] = {
    {"sorted",
     [](const Lines& a, std::mt19937&) {
       Lines b = a;
       std::sort(b.begin(), b.end());
       return b;
     }},
    {"reversed", [](const Lines& a, std::mt19937&) { return Lines(a.rbegin(), a.rend()); }},
    {"shuffled",
     [](const Lines& a, std::mt19937& random) {
       Lines b = a;
       std::shuffle(b.begin(), b.end(), random);
       return b;
     }},
    {"sorted, with edits between",
     [](const Lines& a, std::mt19937& random) {
       Lines b = a;
       std::sort(b.begin(), b.end());
       return Edited(b, random, 200);
     }},
    {"shuffled halves interleaved with edits",
     [](const Lines& a, std::mt19937& random) {
       Lines b;
       for (size_t i = 0; i < a.size(); ++i) {
         b.push_back(a[(i % 2 ? i : a.size() - 1 - i)]);
         if (random() % 4 == 0) b.push_back("edit" + std::to_string(i));
       }
       return Edited(b, random, 100);
     }},
    {"a few edits only",
     [](const Lines& a, std::mt19937& random) { return Edited(a, random, 30); }},
};

TEST(LineMatch, OneToOneInOrderFarPastTheExactSearch) {
  std::mt19937 random(28);
  for (const Shape& shape : kShapes) {
    for (size_t count : {600, 3000}) {
      SCOPED_TRACE(std::string(shape.what) + ", " + std::to_string(count) + " lines");
      const Lines a = Edited(Colors(count, random), random, 50);
      const Lines b = shape.make(a, random);
      const std::vector<size_t> match = linematch::MatchLines(Views(a), Views(b));
      const size_t pairs = CheckMatch(a, b, match);
      // The differences: what is not common to both.
      const size_t common = CommonLength(a, b);
      const size_t differences = a.size() + b.size() - 2 * common;
      if (differences <= 1000) {
        EXPECT_EQ(pairs, common) << "exact below the limit";
      }
      if (count == 3000 && std::string(shape.what) != "a few edits only") {
        EXPECT_GT(differences, 1000u) << "the case reaches past the exact search";
      }
    }
  }
}

// Far past the exact search, changes spread through a long file, as another
// program makes them: every line both sides still hold is kept, also the
// equal ones (half the lines are one of three colors), which a single pass
// loses where a line before them went. What is kept is known: the lines of
// b that are not new, as new lines equal nothing.
TEST(LineMatch, ScatteredChangesFarPastTheExactSearchKeepEveryLine) {
  std::mt19937 random(32);
  for (int round = 0; round < 12; ++round) {
    const size_t count = 4000 + random() % 16000;
    Lines a;
    for (size_t i = 0; i < count; ++i) {
      a.push_back(random() % 2 ? std::string(1, "RGB"[random() % 3]) + ","
                               : "c" + std::to_string(i));
    }
    Lines b;
    size_t kept = 0, differences = 0;
    const unsigned every = 4 + random() % 12;  // one change in so many lines
    for (size_t i = 0; i < a.size(); ++i) {
      const std::string fresh = "ABCDEF,new " + std::to_string(i);
      switch (random() % every) {
        case 0:  // changed
          b.push_back(fresh);
          differences += 2;
          break;
        case 1:  // deleted
          ++differences;
          break;
        case 2:  // a new line ahead of it
          b.push_back(fresh);
          b.push_back(a[i]);
          ++kept;
          ++differences;
          break;
        default:
          b.push_back(a[i]);
          ++kept;
      }
    }
    SCOPED_TRACE(std::to_string(count) + " lines, one change in " + std::to_string(every));
    ASSERT_GT(differences, 1000u) << "the case reaches past the exact search";
    const std::vector<size_t> match = linematch::MatchLines(Views(a), Views(b));
    EXPECT_EQ(CheckMatch(a, b, match), kept);
  }
}

TEST(LineMatch, ExactOnSmallEdits) {
  std::mt19937 random(7);
  for (int round = 0; round < 300; ++round) {
    // Few distinct texts: many equal lines, many ways to match.
    Lines a, b;
    for (size_t i = random() % 12; i > 0; --i) a.push_back(std::string(1, "abc"[random() % 3]));
    for (size_t i = random() % 12; i > 0; --i) b.push_back(std::string(1, "abc"[random() % 3]));
    const std::vector<size_t> match = linematch::MatchLines(Views(a), Views(b));
    EXPECT_EQ(CheckMatch(a, b, match), CommonLength(a, b));
  }
}

// What IdentifyLines must give: every pair between equal lines, each line
// of b at most once, the in-order ones in order, and for each text as many
// pairs as the fewer side holds, taken by rank.
void CheckIdentity(const Lines& a, const Lines& b, const std::vector<int>& rank,
                   const linematch::Identity& id) {
  CheckMatch(a, b, id.inOrder);
  ASSERT_EQ(id.moved.size(), a.size());
  std::vector<bool> used(b.size(), false);
  std::map<std::string, std::vector<int>> pairedRanks, unpairedRanks;
  std::map<std::string, size_t> inA, inB;
  for (const std::string& line : a) ++inA[line];
  for (const std::string& line : b) ++inB[line];
  for (size_t i = 0; i < a.size(); ++i) {
    const size_t j = id.inOrder[i] != kNone ? id.inOrder[i] : id.moved[i];
    EXPECT_TRUE(id.inOrder[i] == kNone || id.moved[i] == kNone) << "line " << i << " twice";
    if (j == kNone) {
      unpairedRanks[a[i]].push_back(rank[i]);
      continue;
    }
    ASSERT_LT(j, b.size());
    ASSERT_EQ(a[i], b[j]);
    ASSERT_FALSE(used[j]) << "line " << j << " of b paired twice";
    used[j] = true;
    pairedRanks[a[i]].push_back(rank[i]);
  }
  for (const auto& [text, count] : inA) {
    const size_t want = std::min(count, inB[text]);
    EXPECT_EQ(pairedRanks[text].size(), want) << text;
    for (int paired : pairedRanks[text]) {
      for (int unpaired : unpairedRanks[text]) ASSERT_GE(paired, unpaired) << text;
    }
  }
}

TEST(LineMatch, IdentifyPairsEqualLinesByRank) {
  std::mt19937 random(3);
  for (int round = 0; round < 500; ++round) {
    Lines a, b;
    for (size_t i = random() % 14; i > 0; --i) a.push_back(std::string(1, "abcd"[random() % 4]));
    b = a;
    std::shuffle(b.begin(), b.end(), random);
    b = Edited(b, random, static_cast<int>(random() % 5));
    std::vector<int> rank;
    for (size_t i = 0; i < a.size(); ++i) rank.push_back(static_cast<int>(random() % 3));
    CheckIdentity(a, b, rank, linematch::IdentifyLines(Views(a), Views(b), rank));
  }
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(shape.what);
    const Lines a = Edited(Colors(3000, random), random, 50);
    const Lines b = shape.make(a, random);
    std::vector<int> rank;
    for (size_t i = 0; i < a.size(); ++i) rank.push_back(static_cast<int>(random() % 3));
    CheckIdentity(a, b, rank, linematch::IdentifyLines(Views(a), Views(b), rank));
  }
}

TEST(LineMatch, IdentifyCases) {
  struct Case {
    const char* what;
    Lines a, b;
    std::vector<int> rank;
    std::vector<size_t> inOrder, moved;
  } cases[] = {
      {"a swap: one line stays, the other moved",
       {"A", "B", "C"},
       {"B", "A", "C"},
       {1, 1, 1},
       {kNone, 0, 2},
       {1, kNone, kNone}},
      {"two equal lines, one left: the ranked one",
       {"R", "R"},
       {"R"},
       {0, 2},
       {kNone, 0},
       {kNone, kNone}},
      {"equal lines, the ranked one out of order: moved",
       {"R", "G", "R"},
       {"G", "R"},
       {2, 0, 0},
       {kNone, 0, kNone},
       {1, kNone, kNone}},
      {"a duplicate in b stays unpaired",
       {"A", "B"},
       {"A", "A", "B"},
       {1, 1},
       {0, 2},
       {kNone, kNone}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const linematch::Identity id = linematch::IdentifyLines(Views(c.a), Views(c.b), c.rank);
    EXPECT_EQ(id.inOrder, c.inOrder);
    EXPECT_EQ(id.moved, c.moved);
  }
}

}  // namespace
