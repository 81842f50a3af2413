#pragma once
// The color list files: one entry per line, "RRGGBB,Name", in the system
// code page. The reader ends a line at CR and skips one LF behind it, stops
// at character 26, and reads the fields by position; the writer ends every
// line with CR LF.
//
// Nothing of a file is lost by writing it back: a load that stops at a
// malformed line keeps the file's raw bytes from that line on in a
// ColorFileTail, and SaveColorList writes them unchanged after the entries.
// A tail that was never read (the load did not run, or could not open the
// file) is taken from the file's whole content when saving.
#include <filesystem>
#include <string>
#include <string_view>

#include "ColorTable/ColorList.h"

struct ColorFileTail {
  bool known = false;  // true once a load has read the file
  std::string bytes;   // the lines that did not become entries; empty after a full load
};

// Appends one entry per line of the file to list. A missing file is created
// empty, followed by a 100 ms pause. EInOutError when the file can't be opened
// or created; EConvertError at the first malformed line, with the entries of
// the lines before it appended. When tail is given it is filled as soon as
// the file has been read, so also when a conversion error follows.
void LoadColorList(const std::filesystem::path& path, IColorList& list,
                   ColorFileTail* tail = nullptr);

// Replaces the file's content in one step with the entries of list, then the
// tail's bytes. An unknown tail is read from the file first and kept in
// *tail; when that read fails, EInOutError leaves the file untouched.
// EFCreateError when the file can't be created, EInOutError when writing
// fails; the old file stays as it was in both cases.
void SaveColorList(const std::filesystem::path& path, const IColorList& list,
                   ColorFileTail* tail = nullptr);

// The whole content of the file as a tail, for a list whose load never ran:
// empty for a missing file, EInOutError when it can't be read completely.
std::string ReadUnloadedTail(const std::filesystem::path& path);

// The reader and writer without the file. ParseColorList takes the file's
// bytes and sets *tail (when given) like LoadColorList; FormatColorList gives
// the bytes SaveColorList writes.
void ParseColorList(std::string_view fileBytes, IColorList& list, std::string* tail = nullptr);
std::string FormatColorList(const IColorList& list, std::string_view tail = {});
