/*
 * Keeps named colors as small records that point by offset and size into one shared string of
 * names. Append checks an entry and puts its name at the end of that string, and At builds a view
 * from record and string. Rename and Delete do not close the gaps they leave but count them in
 * unused_, and Compact rewrites the string once the gaps weigh enough. Each change to a name or
 * record therefore has to keep unused_ in step.
 */
#include "ColorTable/core/ColorList.h"

#include <limits>
#include <stdexcept>
#include <utility>

bool operator==(const aColor& a, const aColor& b) {
  return a.Name == b.Name && a.Color == b.Color && a.Red == b.Red && a.Green == b.Green &&
         a.Blue == b.Blue;
}

void TColorList::Record::Refuse() {
  throw std::invalid_argument(
      "color list entry: name too long, or a component neither -1 nor its color's byte");
}

const TColorList::Record& TColorList::RecordAt(int index) const {
  if (index < 0 || index >= Count())
    throw std::out_of_range("color list index out of bounds (" + std::to_string(index) + ")");
  return records_[static_cast<size_t>(index)];
}

aColorRef TColorList::At(int index) const {
  const Record& r = RecordAt(index);
  return {std::string_view(names_).substr(r.nameBegin_, r.NameSize()), r.color_, r.Component(0),
          r.Component(1), r.Component(2)};
}

// Offsets are 32 bits wide, so the buffer may not outgrow them; the check comes before the append,
// and a refusal changes nothing.
uint32_t TColorList::StoreName(std::string_view name) {
  if (names_.size() + name.size() > std::numeric_limits<uint32_t>::max())
    throw std::length_error("Die Namen der Farbliste sind zu lang");
  const auto begin = static_cast<uint32_t>(names_.size());
  names_.append(name);
  return begin;
}

void TColorList::Append(std::string_view name, TColor color, int32_t red, int32_t green,
                        int32_t blue) {
  if (records_.size() >= static_cast<size_t>(std::numeric_limits<int>::max()))
    throw std::length_error("Die Farbliste hat zu viele Einträge");
  Record record(names_.size(), name.size(), color, red, green, blue);  // checks before storing
  record.nameBegin_ = StoreName(name);
  records_.push_back(record);
}

// All of text counts as unused until the records claim their names: "FF0000,Red" with one record
// for "Red" leaves 7 of 10 bytes unused. The names must not overlap, or bytes would be taken off
// twice.
TColorList::TColorList(std::string text, std::vector<Record> records)
    : records_(std::move(records)), names_(std::move(text)), unused_(names_.size()) {
  for (const Record& r : records_) {
    // The first test keeps the subtraction in the second from wrapping below zero.
    if (r.nameBegin_ > names_.size() || r.NameSize() > names_.size() - r.nameBegin_)
      throw std::out_of_range("color list name outside its text");
    unused_ -= r.NameSize();
  }
}

void TColorList::Adopt(TColorList entries) {
  if (records_.empty()) {
    *this = std::move(entries);
    return;
  }
  records_.reserve(records_.size() + entries.records_.size());
  for (int i = 0; i < entries.Count(); ++i) {
    const aColorRef e = entries.At(i);
    Append(e.Name, e.Color, e.Red, e.Green, e.Blue);
    // Append marks the entry as new, so its line in the file is carried over afterwards.
    records_.back().origin_ = entries.records_[static_cast<size_t>(i)].origin_;
  }
}

void TColorList::SetOrigin(int index, uint32_t line) {
  // Called for its bounds check alone, which throws before the cast below.
  RecordAt(index);
  records_[static_cast<size_t>(index)].origin_ = line;
}

void TColorList::Rename(int index, std::string_view name) {
  RecordAt(index);
  if (name.size() > Record::kSizeMask) throw std::length_error("Der Name ist zu lang");
  Record& r = records_[static_cast<size_t>(index)];
  const uint32_t size = r.NameSize();
  if (name.size() <= size) {
    // In place: the bytes it no longer needs stay unused.
    names_.replace(r.nameBegin_, name.size(), name);
    unused_ += size - name.size();
  } else {
    unused_ += size;
    r.nameBegin_ = StoreName(name);
  }
  // Replaces the size and leaves the top three bits, which mark components of -1.
  r.sizeAndMissing_ = (r.sizeAndMissing_ & ~Record::kSizeMask) | static_cast<uint32_t>(name.size());
  Compact();
}

void TColorList::Delete(int index) {
  unused_ += RecordAt(index).NameSize();
  records_.erase(records_.begin() + index);
  Compact();
}

void TColorList::Clear() {
  records_.clear();
  names_.clear();
  unused_ = 0;
}

// With 10000 bytes of names, 4999 unused ones stay and 5000 start the rewrite.
void TColorList::Compact() {
  // Only when the unused bytes outweigh the names in use, so that edits
  // cost amortized constant time.
  if (unused_ < 4096 || unused_ * 2 < names_.size()) return;
  std::string names;
  names.reserve(names_.size() - unused_);
  for (Record& r : records_) {
    const auto begin = static_cast<uint32_t>(names.size());
    names.append(names_, r.nameBegin_, r.NameSize());
    r.nameBegin_ = begin;
  }
  names_.swap(names);
  unused_ = 0;
}
