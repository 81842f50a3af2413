#pragma once
// The color list files: one entry per line, "RRGGBB,Name", in the system
// code page. The reader ends a line at CR and skips one LF behind it, stops
// at character 26, and reads the fields by position; the writer ends every
// line with CR LF.
//
// Nothing of a file is lost by writing it back. The load remembers what it
// read in a ColorFileTail: the raw bytes after the last line that became an
// entry (from a malformed line, from a character 26, or the line a read
// error cut short) are written back unchanged after the entries. At save
// time the file is read again whole first:
// - it still begins with what the load read: the entries, then everything
//   of it behind the loaded lines (so also what a read error kept the load
//   from seeing, and what another program appended);
// - it changed otherwise (another program rewrote it): the entries, then
//   the file's lines that were neither in the loaded file nor among the
//   entries, then the tail;
// - it can't be read: EInOutError, and the file is left as it is.
// A list whose load never ran keeps the whole file behind its entries.
// A file that begins with the UTF-8 byte order mark is read as UTF-8 (names
// turned into the code page) and written back as UTF-8 with the mark; a line
// whose name has no form in the code page is written back as it was read as
// long as its entry is unchanged.
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ColorTable/ColorList.h"

struct ColorFileTail {
  bool known = false;    // true once a load has read the file
  std::string bytes;     // the bytes after the loaded lines; empty after a full load
  std::string loaded;    // every byte the load read
  size_t consumed = 0;   // loaded[0, consumed) became entries (byte order mark included)
  bool complete = true;  // the load read the file to its end
  bool utf8 = false;     // the file began with the UTF-8 byte order mark
  // For UTF-8 files: an entry's line as the writer forms it in the code page,
  // and the line as the file held it, where the two differ in more than form.
  std::vector<std::pair<std::string, std::string>> originals;
};

// Appends one entry per line of the file to list. A missing file is created
// empty, followed by a 100 ms pause. EInOutError when the file can't be opened
// or created; EConvertError at the first malformed line, with the entries of
// the lines before it appended. When tail is given it is filled as soon as
// the file has been read, so also when a conversion error follows.
void LoadColorList(const std::filesystem::path& path, IColorList& list,
                   ColorFileTail* tail = nullptr);

// Replaces the file's content in one step with the entries of list and what
// the file holds besides them (above). EInOutError, before anything is
// written, when the file can't be read again; EFCreateError when it is
// read-only or can't be created, EInOutError when writing fails; the old
// file stays as it was in each case.
void SaveColorList(const std::filesystem::path& path, const IColorList& list,
                   ColorFileTail* tail = nullptr);

// The whole content of the file: empty for a missing file, EInOutError when
// it can't be read completely.
std::string ReadUnloadedTail(const std::filesystem::path& path);

// The bytes SaveColorList writes when the file holds current now.
std::string MergedContent(const IColorList& list, const ColorFileTail& tail,
                          std::string_view current);

// The reader and writer without the file. ParseColorList takes the file's
// bytes and sets *tail (when given) like LoadColorList; FormatColorList gives
// the bytes SaveColorList writes.
void ParseColorList(std::string_view fileBytes, IColorList& list, std::string* tail = nullptr);
std::string FormatColorList(const IColorList& list, std::string_view tail = {});
