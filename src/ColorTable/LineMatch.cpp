#include "ColorTable/LineMatch.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <string_view>
#include <unordered_map>

namespace linematch {

namespace {

// Beyond so many differences the exact search would take too long and too
// much memory (its trace grows with their square).
constexpr size_t kMaxDifferences = 1000;

// Myers' O(ND) search over the sequences of line numbers a and b; appends
// the matched pairs (indexes into a and b) in order. False when they differ
// in more than kMaxDifferences places.
bool ShortestEdit(const std::vector<int>& a, const std::vector<int>& b,
                  std::vector<std::pair<size_t, size_t>>& pairs) {
  const long n = static_cast<long>(a.size());
  const long m = static_cast<long>(b.size());
  const long most = std::min<long>(n + m, static_cast<long>(kMaxDifferences));
  const long offset = most + 1;
  std::vector<long> v(static_cast<size_t>(2 * offset + 1), 0);
  std::vector<std::vector<long>> trace;
  long found = -1;
  for (long d = 0; d <= most && found < 0; ++d) {
    trace.emplace_back(v.begin() + (offset - d), v.begin() + (offset + d + 1));
    for (long k = -d; k <= d; k += 2) {
      long x;
      if (k == -d || (k != d && v[offset + k - 1] < v[offset + k + 1]))
        x = v[offset + k + 1];
      else
        x = v[offset + k - 1] + 1;
      long y = x - k;
      while (x < n && y < m && a[x] == b[y]) ++x, ++y;
      v[offset + k] = x;
      if (x >= n && y >= m) {
        found = d;
        break;
      }
    }
  }
  if (found < 0) return false;
  // Back from the end: each step of d is one edit, then the diagonal run
  // that followed it.
  std::vector<std::pair<size_t, size_t>> reversed;
  long x = n, y = m;
  for (long d = found; d > 0; --d) {
    const std::vector<long>& before = trace[static_cast<size_t>(d)];  // v after step d - 1
    const auto at = [&](long k) { return before[static_cast<size_t>(k + d)]; };
    const long k = x - y;
    const bool down = k == -d || (k != d && at(k - 1) < at(k + 1));
    const long prevK = down ? k + 1 : k - 1;
    const long prevX = at(prevK);
    const long startX = down ? prevX : prevX + 1;
    while (x > startX) {
      --x, --y;
      reversed.emplace_back(static_cast<size_t>(x), static_cast<size_t>(y));
    }
    x = prevX;
    y = prevX - prevK;
  }
  while (x > 0 && y > 0) {
    --x, --y;
    reversed.emplace_back(static_cast<size_t>(x), static_cast<size_t>(y));
  }
  pairs.insert(pairs.end(), reversed.rbegin(), reversed.rend());
  return true;
}

// One pass: each line of a takes the next equal line of b after the last
// match.
void Greedy(const std::vector<int>& a, const std::vector<int>& b,
            std::vector<std::pair<size_t, size_t>>& pairs) {
  std::unordered_map<int, std::vector<size_t>> where;
  for (size_t j = 0; j < b.size(); ++j) where[b[j]].push_back(j);
  size_t next = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    const auto found = where.find(a[i]);
    if (found == where.end()) continue;
    const auto j = std::lower_bound(found->second.begin(), found->second.end(), next);
    if (j == found->second.end()) continue;
    pairs.emplace_back(i, *j);
    next = *j + 1;
  }
}

}  // namespace

std::vector<size_t> MatchLines(const std::vector<std::string_view>& a,
                               const std::vector<std::string_view>& b) {
  std::vector<size_t> match(a.size(), kNone);
  // The same start and the same end, which is most of it when one side
  // only added or changed a few lines.
  size_t head = 0;
  while (head < a.size() && head < b.size() && a[head] == b[head]) {
    match[head] = head;
    ++head;
  }
  size_t tail = 0;
  while (tail < a.size() - head && tail < b.size() - head &&
         a[a.size() - 1 - tail] == b[b.size() - 1 - tail]) {
    match[a.size() - 1 - tail] = b.size() - 1 - tail;
    ++tail;
  }
  // Between them, only lines that stand on both sides can match: number
  // them, and leave the others out of the search.
  std::unordered_map<std::string_view, int> numbers;
  std::unordered_map<std::string_view, int> inA;
  for (size_t i = head; i < a.size() - tail; ++i) ++inA[a[i]];
  std::vector<int> na, nb;
  std::vector<size_t> fromA, fromB;
  for (size_t j = head; j < b.size() - tail; ++j) {
    if (!inA.count(b[j])) continue;
    const auto number = numbers.emplace(b[j], static_cast<int>(numbers.size())).first->second;
    nb.push_back(number);
    fromB.push_back(j);
  }
  for (size_t i = head; i < a.size() - tail; ++i) {
    const auto number = numbers.find(a[i]);
    if (number == numbers.end()) continue;
    na.push_back(number->second);
    fromA.push_back(i);
  }
  std::vector<std::pair<size_t, size_t>> pairs;
  if (!ShortestEdit(na, nb, pairs)) {
    pairs.clear();
    Greedy(na, nb, pairs);
  }
  for (const auto& [i, j] : pairs) match[fromA[i]] = fromB[j];
  return match;
}

Identity IdentifyLines(const std::vector<std::string_view>& a,
                       const std::vector<std::string_view>& b, const std::vector<int>& rank) {
  Identity id;
  id.inOrder = MatchLines(a, b);
  id.moved.assign(a.size(), kNone);
  // The equal lines of each side, by text.
  struct Group {
    std::vector<size_t> inA, inB;
  };
  std::unordered_map<std::string_view, Group> groups;
  for (size_t i = 0; i < a.size(); ++i) groups[a[i]].inA.push_back(i);
  for (size_t j = 0; j < b.size(); ++j) {
    const auto found = groups.find(b[j]);
    if (found != groups.end()) found->second.inB.push_back(j);
  }
  std::set<size_t> matched;  // the lines of a matched in order
  for (size_t i = 0; i < a.size(); ++i) {
    if (id.inOrder[i] != kNone) matched.insert(i);
  }
  std::vector<bool> takenB(b.size(), false);
  for (size_t i = 0; i < a.size(); ++i) {
    if (id.inOrder[i] != kNone) takenB[id.inOrder[i]] = true;
  }
  const auto rankOf = [&](size_t i) { return i < rank.size() ? rank[i] : 0; };
  // Group by group in the order of a, so that the result does not hang on
  // the hash table's order.
  for (size_t first = 0; first < a.size(); ++first) {
    const Group& group = groups[a[first]];
    if (group.inA.front() != first || group.inB.empty()) continue;
    // The lines of a that are lines of b: as many as both have, the
    // highest ranks first.
    std::vector<size_t> chosen = group.inA;
    const size_t pairs = std::min(group.inA.size(), group.inB.size());
    std::stable_sort(chosen.begin(), chosen.end(),
                     [&](size_t x, size_t y) { return rankOf(x) > rankOf(y); });
    chosen.resize(pairs);
    std::set<size_t> waiting;  // chosen, not matched yet
    for (size_t i : chosen) {
      if (id.inOrder[i] == kNone) waiting.insert(i);
    }
    const std::set<size_t> isChosen(chosen.begin(), chosen.end());
    // A match of a line not chosen goes to a waiting line between the same
    // neighbours, where the order allows; otherwise its line of b is free.
    for (size_t i : group.inA) {
      if (id.inOrder[i] == kNone || isChosen.count(i)) continue;
      const auto self = matched.find(i);
      const size_t after = self == matched.begin() ? 0 : *std::prev(self) + 1;
      const auto next = std::next(self);
      const size_t before = next == matched.end() ? a.size() : *next;
      const size_t j = id.inOrder[i];
      id.inOrder[i] = kNone;
      matched.erase(self);
      const auto to = waiting.lower_bound(after);
      if (to != waiting.end() && *to < before) {
        id.inOrder[*to] = j;
        matched.insert(*to);
        waiting.erase(to);
      } else {
        takenB[j] = false;
      }
    }
    // The chosen lines still waiting moved: to the free equal lines of b,
    // in order.
    auto free = group.inB.begin();
    for (size_t i : waiting) {
      while (takenB[*free]) ++free;
      id.moved[i] = *free;
      takenB[*free] = true;
    }
  }
  return id;
}

}  // namespace linematch
