#pragma once
// One named color, and the ordered lists that own them. The color table
// window's list boxes implement IColorList as well, so the file reader and
// writer serve both them and plain lists.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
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

// An entry where its list keeps it: the same fields, with the name seen in
// the list's own buffer. Valid until the list next changes.
struct aColorRef {
  std::string_view Name;
  TColor Color = 0;
  int32_t Red = 0;
  int32_t Green = 0;
  int32_t Blue = 0;

  aColor Copy() const { return aColor{std::string(Name), Color, Red, Green, Blue}; }
};

class TColorList;

// Where an entry came from: the line of the file it was loaded from
// (counted from 0 in what the load read), or kNewEntry for an entry made
// since. The writer takes the line back where the entry is unchanged, and
// tells a deleted line from one another program added by it.
constexpr uint32_t kNewEntry = UINT32_MAX;

// An ordered, never sorted list of items; each item shows its entry's Name
// and owns the entry. New items go to the end.
class IColorList {
 public:
  virtual ~IColorList() = default;
  virtual int Count() const = 0;
  virtual aColorRef At(int index) const = 0;
  // A copy of the entry, const so that no one changes it thinking to
  // change the list.
  const aColor Entry(int index) const { return At(index).Copy(); }
  // A new entry of these fields, owned by the list; the item's text is name
  // (code-page bytes, as Name).
  virtual void Append(std::string_view name, TColor color, int32_t red, int32_t green,
                      int32_t blue) = 0;
  void Append(const aColor& entry) {
    Append(entry.Name, entry.Color, entry.Red, entry.Green, entry.Blue);
  }
  // Appends the entries of a load, in order, as entries of its own.
  virtual void Adopt(TColorList entries) = 0;
  // The entry's line in the file (kNewEntry above); a rename keeps it.
  virtual uint32_t Origin(int index) const = 0;
  virtual void SetOrigin(int index, uint32_t line) = 0;
};

// The plain list. Its entries are 16-byte records in one array, their
// names in one buffer; a load hands over the file's bytes as that buffer,
// so it costs the records' array and no allocation per line. A rename or a
// delete leaves the old name's bytes unused until they outweigh the rest.
// An entry's components are those of its Color, or -1 (as aColor says):
// Append refuses others with std::invalid_argument.
class TColorList : public IColorList {
 public:
  using IColorList::Append;

  // An entry whose name is names[nameBegin, nameBegin + its size).
  class Record {
   public:
    // Inline: a load makes one per line.
    Record(size_t nameBegin, size_t nameSize, TColor color, int32_t red, int32_t green,
           int32_t blue, uint32_t origin = kNewEntry)
        : nameBegin_(static_cast<uint32_t>(nameBegin)),
          sizeAndMissing_(static_cast<uint32_t>(nameSize) | Missing(red, 29) | Missing(green, 30) |
                          Missing(blue, 31)),
          color_(color),
          origin_(origin) {
      if (nameBegin > UINT32_MAX || nameSize > kSizeMask || !IsByte(red, color, 0) ||
          !IsByte(green, color, 8) || !IsByte(blue, color, 16))
        Refuse();
    }
    uint32_t NameBegin() const { return nameBegin_; }
    uint32_t NameSize() const { return sizeAndMissing_ & kSizeMask; }

   private:
    friend class TColorList;
    static constexpr uint32_t kSizeMask = (1u << 29) - 1;
    static constexpr uint32_t Missing(int32_t component, int bit) {
      return component == -1 ? 1u << bit : 0;
    }
    static constexpr bool IsByte(int32_t component, TColor color, int shift) {
      return (component == -1 ? 0xFF : component) == static_cast<int32_t>((color >> shift) & 0xFF);
    }
    [[noreturn]] static void Refuse();
    int32_t Component(int index) const {
      if (sizeAndMissing_ & (1u << (29 + index))) return -1;
      return static_cast<int32_t>((color_ >> (8 * index)) & 0xFF);
    }
    uint32_t nameBegin_;
    uint32_t sizeAndMissing_;  // the top three bits: red, green, blue are -1
    TColor color_;
    uint32_t origin_;
  };
  TColorList() = default;
  // The entries of a load: the list keeps text as its buffer of names.
  TColorList(std::string text, std::vector<Record> records);

  int Count() const override { return static_cast<int>(records_.size()); }
  aColorRef At(int index) const override;
  void Append(std::string_view name, TColor color, int32_t red, int32_t green,
              int32_t blue) override;
  void Adopt(TColorList entries) override;
  uint32_t Origin(int index) const override { return RecordAt(index).origin_; }
  void SetOrigin(int index, uint32_t line) override;
  // The entry keeps its place and fields; its Name becomes name.
  void Rename(int index, std::string_view name);
  // Releases the entry of the item at index.
  void Delete(int index);
  void Clear();

 private:
  const Record& RecordAt(int index) const;
  uint32_t StoreName(std::string_view name);
  void Compact();

  std::vector<Record> records_;
  std::string names_;
  size_t unused_ = 0;  // bytes of names_ no record points to
};
