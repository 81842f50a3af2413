#pragma once
// Which lines of one text stand, unchanged, in another: a longest common
// subsequence of two sequences of lines, as a diff finds it, and the lines
// that only moved.
#include <cstddef>
#include <string_view>
#include <vector>

namespace linematch {

constexpr size_t kNone = static_cast<size_t>(-1);

// For each line of a, the line of b it is matched to, or kNone. Matched
// lines are equal, and the matches keep the order of both. Exact (a longest
// common subsequence) unless the two differ in very many places; then the
// lines that stand once on each side, in the order of both, are matched,
// and between them each part exactly, or in one pass where that part too
// differs in very many places.
std::vector<size_t> MatchLines(const std::vector<std::string_view>& a,
                               const std::vector<std::string_view>& b);

// The lines of a that stand in b: in order (a common subsequence, as
// MatchLines finds it), or moved elsewhere. A line of b equal to a line of
// a is that line as long as there is one left: of n equal lines in a and m
// in b, min(n, m) pairs are made, one to one. Which of the equal lines of a
// they are is ambiguous; rank (by line of a) settles it: the higher ranks
// first, then the earlier lines. Among the pairs, those that keep the order
// of both stay in order, the others are moves.
struct Identity {
  std::vector<size_t> inOrder;  // by line of a: its line of b, or kNone
  std::vector<size_t> moved;    // by line of a: the line of b it moved to, or kNone
};
Identity IdentifyLines(const std::vector<std::string_view>& a,
                       const std::vector<std::string_view>& b, const std::vector<int>& rank);

}  // namespace linematch
