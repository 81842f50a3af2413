#pragma once
// The color list files: one entry per line, "RRGGBB,Name", in the system
// code page. The reader ends a line at CR and skips one LF behind it, stops
// at character 26, and reads the fields by position; the writer ends every
// line it forms with CR LF.
//
// Saving is a three-way merge of lines, the way a version control tool
// merges: the base (the bytes the load read), ours (the list now, each entry
// knowing the base line it came from: IColorList::Origin) and theirs (the
// file at exit, read again then; another copy of the program or an editor
// may have changed it). Base and theirs are matched line by line, by text
// (linematch::IdentifyLines): a line of theirs equal to a base line that
// theirs no longer holds at its place is that line, moved, and what ours did
// to it holds at its new place; of equal lines, those ours kept are matched
// first, so that the fewest are lost.
// - A line of theirs that is not in the base is kept, as a whole line.
// - A base line that theirs deleted stays deleted, unless ours changed it.
// - A base line that ours deleted or changed is deleted or changed, unless
//   theirs changed it too: then both are kept, ours first.
// - Everything else is written as theirs holds it, byte for byte and in its
//   order. New entries go after the last loaded entry, ahead of what theirs
//   added at that place. A line followed by another gets a line end where it
//   has none.
// What follows a character 26 is kept as theirs holds it. A file whose load
// never ran is all theirs, and the new entries go after its last line that
// loads. The lines a read error kept from the load count as theirs.
//
// A file that begins with the UTF-8 byte order mark is read as UTF-8, names
// turned into the code page. The encoding is decided once for the whole
// file: the one theirs has (the base's when theirs is empty); the mark is
// written only at the start, and our lines are then written as UTF-8 too.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "ColorTable/core/ColorList.h"

// What the load read: the base of the next save.
struct ColorFileBase {
  bool known = false;     // a load read the file, or a save wrote it
  std::string bytes;      // what it read, or wrote
  bool complete = true;   // it read the file to its end
  std::vector<bool> own;  // by line of bytes: an entry of the list came from it
  size_t insertAt = 0;    // new entries go before this line of bytes
};

// Appends one entry per line of the file to list; an entry's Origin is its
// line. A missing file is created empty, followed by a 100 ms pause.
// EInOutError when the file can't be opened or created; EConvertError at the
// first malformed line, with the entries of the lines before it appended.
// When base is given it is filled as soon as the file has been read, so also
// when a conversion error follows.
void LoadColorList(const std::filesystem::path& path, IColorList& list,
                   ColorFileBase* base = nullptr);

// Without a base: replaces the file with the entries of list. With one:
// merges (above) and replaces the file in one step, when that changes it;
// the written file is then the base, and the entries' origins are their
// lines in it. EInOutError, before anything is written, when the file can't
// be read again; EFCreateError when it is read-only or can't be created,
// EInOutError when writing fails; the old file stays as it was in each case.
void SaveColorList(const std::filesystem::path& path, IColorList& list,
                   ColorFileBase* base = nullptr);

// The merge without the files: theirs is the file's content at exit (empty
// for a missing file).
struct MergedColorFile {
  std::string bytes;
  std::vector<uint32_t> entryLines;  // by entry of the list: its line in bytes
  std::vector<bool> own;             // by line of bytes: an entry's line
  size_t insertAt = 0;               // where the next new entries go
};
MergedColorFile MergeColorList(const IColorList& list, const ColorFileBase& base,
                               std::string_view theirs);

// The reader and writer without the file. ParseColorList takes the file's
// bytes and sets *tail (when given) to the bytes after the last line that
// became an entry; FormatColorList gives the entries' lines, then tail.
void ParseColorList(std::string_view fileBytes, IColorList& list, std::string* tail = nullptr);
std::string FormatColorList(const IColorList& list, std::string_view tail = {});
