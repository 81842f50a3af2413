#pragma once
// Which lines of one text stand, unchanged, in another: a longest common
// subsequence of two sequences of lines, as a diff finds it.
#include <cstddef>
#include <string_view>
#include <vector>

namespace linematch {

constexpr size_t kNone = static_cast<size_t>(-1);

// For each line of a, the line of b it is matched to, or kNone. Matched
// lines are equal, and the matches keep the order of both. Exact (a longest
// common subsequence) unless the two differ in very many places, where it
// settles for a common subsequence found in one pass.
std::vector<size_t> MatchLines(const std::vector<std::string_view>& a,
                               const std::vector<std::string_view>& b);

}  // namespace linematch
