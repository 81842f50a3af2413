#pragma once
// One named color, and the ordered lists that own them. The color table
// window's list boxes implement IColorList as well, so the file reader and
// writer serve both them and plain vectors.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Color.h"

// Name is single-byte text in the system code page, taken as it stands.
// Red, Green and Blue are 0..255, or -1 where the file had a malformed pair;
// Color holds the low bytes of the three.
class aColor {
 public:
  std::string Name;
  TColor Color = 0;
  int32_t Red = 0;
  int32_t Green = 0;
  int32_t Blue = 0;
};

bool operator==(const aColor& a, const aColor& b);
inline bool operator!=(const aColor& a, const aColor& b) { return !(a == b); }

// An ordered, never sorted list of items; each item shows its entry's Name
// and owns the entry. New items go to the end.
class IColorList {
 public:
  virtual ~IColorList() = default;
  virtual int Count() const = 0;
  virtual const aColor& Entry(int index) const = 0;
  // Takes the entry over; the new item's text is entry->Name.
  virtual void Append(std::unique_ptr<aColor> entry) = 0;
};

// The plain list: a vector of owned entries.
class TColorList : public IColorList {
 public:
  int Count() const override { return static_cast<int>(entries_.size()); }
  const aColor& Entry(int index) const override { return *entries_.at(index); }
  aColor& Entry(int index) { return *entries_.at(index); }
  void Append(std::unique_ptr<aColor> entry) override;
  // Releases the entry of the item at index.
  void Delete(int index);
  void Clear() { entries_.clear(); }

 private:
  std::vector<std::unique_ptr<aColor>> entries_;
};
