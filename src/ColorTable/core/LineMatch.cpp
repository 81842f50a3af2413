#include "ColorTable/core/LineMatch.h"

#include <algorithm>
#include <cstdint>
#include <functional>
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
// match. The numbers are below count.
void Greedy(const std::vector<int>& a, const std::vector<int>& b, size_t count,
            std::vector<std::pair<size_t, size_t>>& pairs) {
  // The lines of b by number, each number's in order: where[first[n],
  // first[n + 1]).
  std::vector<size_t> first(count + 1, 0);
  for (int number : b) ++first[static_cast<size_t>(number) + 1];
  for (size_t n = 0; n < count; ++n) first[n + 1] += first[n];
  std::vector<size_t> where(b.size());
  std::vector<size_t> fill(first.begin(), first.end() - 1);
  for (size_t j = 0; j < b.size(); ++j) where[fill[static_cast<size_t>(b[j])]++] = j;
  size_t next = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    const auto begin =
        where.begin() + static_cast<std::ptrdiff_t>(first[static_cast<size_t>(a[i])]);
    const auto end =
        where.begin() + static_cast<std::ptrdiff_t>(first[static_cast<size_t>(a[i]) + 1]);
    const auto j = std::lower_bound(begin, end, next);
    if (j == end) continue;
    pairs.emplace_back(i, *j);
    next = *j + 1;
  }
}

// The texts of lines, each numbered 0, 1, ... in the order first added: a
// table of open addressing, as a save numbers a million lines and a table
// of nodes spends most of its time allocating and chasing them. The caller
// hashes (Hash) and asks for the slot of a line some lines ahead
// (Prefetch), so that the memory of many slots is on its way at once.
class LineNumbers {
 public:
  explicit LineNumbers(size_t most) {
    size_t slots = 16;
    while (slots < 2 * most) slots *= 2;
    slots_.assign(slots, Slot{});
    texts_.reserve(most);
  }
  static uint32_t Hash(std::string_view text) {
    return static_cast<uint32_t>(std::hash<std::string_view>()(text));
  }
  void Prefetch(uint32_t hash) const { __builtin_prefetch(&slots_[hash & (slots_.size() - 1)]); }
  size_t Count() const { return texts_.size(); }
  // The number of text, new ones numbered next.
  int Add(std::string_view text, uint32_t hash) {
    for (size_t at = hash & (slots_.size() - 1);; at = (at + 1) & (slots_.size() - 1)) {
      Slot& slot = slots_[at];
      if (slot.number < 0) {
        slot = {hash, static_cast<int32_t>(texts_.size())};
        texts_.push_back(text);
        return slot.number;
      }
      if (slot.hash == hash && texts_[static_cast<size_t>(slot.number)] == text) return slot.number;
    }
  }
  // The number of text, or -1 when it was never added.
  int Find(std::string_view text, uint32_t hash) const {
    for (size_t at = hash & (slots_.size() - 1);; at = (at + 1) & (slots_.size() - 1)) {
      const Slot& slot = slots_[at];
      if (slot.number < 0) return -1;
      if (slot.hash == hash && texts_[static_cast<size_t>(slot.number)] == text) return slot.number;
    }
  }

 private:
  struct Slot {
    uint32_t hash = 0;
    int32_t number = -1;
  };
  std::vector<Slot> slots_;
  std::vector<std::string_view> texts_;
};

// The hashes of lines[begin, end).
std::vector<uint32_t> Hashes(const std::vector<std::string_view>& lines, size_t begin, size_t end) {
  std::vector<uint32_t> hashes(end - begin);
  for (size_t i = begin; i < end; ++i) hashes[i - begin] = LineNumbers::Hash(lines[i]);
  return hashes;
}

// How many lines ahead the slot is asked for.
constexpr size_t kAhead = 16;

// The pairs of a[i0, i1) and b[j0, j1): the same start and end, and between
// them the exact search, or the one pass where even this part differs in
// too many places. scratch has a slot of -1 for every number.
void Between(const std::vector<int>& a, const std::vector<int>& b, size_t i0, size_t i1, size_t j0,
             size_t j1, std::vector<int>& scratch, std::vector<std::pair<size_t, size_t>>& pairs) {
  while (i0 < i1 && j0 < j1 && a[i0] == b[j0]) pairs.emplace_back(i0++, j0++);
  std::vector<std::pair<size_t, size_t>> tail;
  while (i0 < i1 && j0 < j1 && a[i1 - 1] == b[j1 - 1]) tail.emplace_back(--i1, --j1);
  if (i0 < i1 && j0 < j1) {
    std::vector<int> partA(a.begin() + static_cast<std::ptrdiff_t>(i0),
                           a.begin() + static_cast<std::ptrdiff_t>(i1));
    std::vector<int> partB(b.begin() + static_cast<std::ptrdiff_t>(j0),
                           b.begin() + static_cast<std::ptrdiff_t>(j1));
    std::vector<std::pair<size_t, size_t>> part;
    if (!ShortestEdit(partA, partB, part)) {
      part.clear();
      // Numbered again from 0, so that the pass costs what the part holds.
      std::vector<int> used;
      const auto local = [&](int& number) {
        int& slot = scratch[static_cast<size_t>(number)];
        if (slot < 0) {
          slot = static_cast<int>(used.size());
          used.push_back(number);
        }
        number = slot;
      };
      for (int& number : partA) local(number);
      for (int& number : partB) local(number);
      Greedy(partA, partB, used.size(), part);
      for (int number : used) scratch[static_cast<size_t>(number)] = -1;
    }
    for (const auto& [i, j] : part) pairs.emplace_back(i0 + i, j0 + j);
  }
  pairs.insert(pairs.end(), tail.rbegin(), tail.rend());
}

// Where the whole differs too much for the exact search: the lines that
// stand once on each side, as many of them as keep the order of both (a
// longest increasing run of their places in b), are matched, and each part
// between two of them is matched on its own (Between). Scattered changes
// leave short parts, each matched exactly. The numbers are below count.
void Anchored(const std::vector<int>& a, const std::vector<int>& b, size_t count,
              std::vector<std::pair<size_t, size_t>>& pairs) {
  std::vector<int> inA(count, 0), inB(count, 0);
  std::vector<size_t> whereB(count, 0);
  for (int number : a) ++inA[static_cast<size_t>(number)];
  for (size_t j = 0; j < b.size(); ++j) {
    ++inB[static_cast<size_t>(b[j])];
    whereB[static_cast<size_t>(b[j])] = j;
  }
  std::vector<std::pair<size_t, size_t>> once;  // in the order of a
  for (size_t i = 0; i < a.size(); ++i) {
    const size_t number = static_cast<size_t>(a[i]);
    if (inA[number] == 1 && inB[number] == 1) once.emplace_back(i, whereB[number]);
  }
  // The longest run: ends[k] is the entry of once that ends the best run of
  // k + 1 found so far (the one with the lowest line of b), before[] the
  // entry ahead of each in its run.
  std::vector<size_t> ends, before(once.size(), kNone);
  for (size_t e = 0; e < once.size(); ++e) {
    const auto at = std::lower_bound(ends.begin(), ends.end(), once[e].second,
                                     [&](size_t end, size_t j) { return once[end].second < j; });
    if (at != ends.begin()) before[e] = *std::prev(at);
    if (at == ends.end())
      ends.push_back(e);
    else
      *at = e;
  }
  std::vector<std::pair<size_t, size_t>> anchors;
  for (size_t e = ends.empty() ? kNone : ends.back(); e != kNone; e = before[e])
    anchors.push_back(once[e]);
  std::reverse(anchors.begin(), anchors.end());
  std::vector<int> scratch(count, -1);
  size_t i0 = 0, j0 = 0;
  for (const auto& [i, j] : anchors) {
    Between(a, b, i0, i, j0, j, scratch, pairs);
    pairs.emplace_back(i, j);
    i0 = i + 1;
    j0 = j + 1;
  }
  Between(a, b, i0, a.size(), j0, b.size(), scratch, pairs);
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
  const std::vector<uint32_t> hashA = Hashes(a, head, a.size() - tail);
  LineNumbers numbers(hashA.size());
  std::vector<int> numberOfA(hashA.size());
  std::vector<size_t> placeInA;  // by number: a line of a with that text
  placeInA.reserve(hashA.size());
  for (size_t i = 0; i < hashA.size(); ++i) {
    if (i + kAhead < hashA.size()) numbers.Prefetch(hashA[i + kAhead]);
    numberOfA[i] = numbers.Add(a[head + i], hashA[i]);
    placeInA.resize(numbers.Count());
    placeInA[static_cast<size_t>(numberOfA[i])] = head + i;
  }
  std::vector<bool> inB(numbers.Count(), false);
  std::vector<int> na, nb;
  std::vector<size_t> fromA, fromB;
  nb.reserve(b.size() - head - tail);
  fromB.reserve(b.size() - head - tail);
  // Most lines of b are the line of a after the one the line before them
  // was: that line's number needs no look-up.
  size_t next = head;
  for (size_t j = head; j < b.size() - tail; ++j) {
    int number;
    if (next < a.size() - tail && a[next] == b[j]) {
      number = numberOfA[next - head];
    } else {
      number = numbers.Find(b[j], LineNumbers::Hash(b[j]));
      if (number >= 0) next = placeInA[static_cast<size_t>(number)];
    }
    ++next;
    if (number < 0) continue;
    inB[static_cast<size_t>(number)] = true;
    nb.push_back(number);
    fromB.push_back(j);
  }
  na.reserve(hashA.size());
  fromA.reserve(hashA.size());
  for (size_t i = head; i < a.size() - tail; ++i) {
    const int number = numberOfA[i - head];
    if (!inB[static_cast<size_t>(number)]) continue;
    na.push_back(number);
    fromA.push_back(i);
  }
  std::vector<std::pair<size_t, size_t>> pairs;
  if (!ShortestEdit(na, nb, pairs)) {
    pairs.clear();
    Anchored(na, nb, numbers.Count(), pairs);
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
