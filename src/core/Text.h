#pragma once
// Conversions between the program's three kinds of text: single-byte texts in
// the system code page (names, file contents, field texts), UTF-8 (fixed texts
// and messages in the sources) and UTF-16 (what the wide Win32 API takes).
// Code-page text has a type of its own, so that the compiler tells it from
// UTF-8, which is a plain std::string.
#include <string>
#include <string_view>
#include <utility>

namespace ui {

// Single-byte text in the system code page. Made from bytes only on purpose;
// AnsiToUtf8 and Utf8ToAnsi cross between it and UTF-8.
class AnsiText {
 public:
  AnsiText() = default;
  explicit AnsiText(std::string bytes) : bytes_(std::move(bytes)) {}
  explicit AnsiText(std::string_view bytes) : bytes_(bytes) {}
  explicit AnsiText(const char* bytes) : bytes_(bytes) {}

  const std::string& bytes() const { return bytes_; }
  bool empty() const { return bytes_.empty(); }
  size_t size() const { return bytes_.size(); }

  friend bool operator==(const AnsiText& a, const AnsiText& b) { return a.bytes_ == b.bytes_; }
  friend bool operator!=(const AnsiText& a, const AnsiText& b) { return a.bytes_ != b.bytes_; }

 private:
  std::string bytes_;
};

// Code-page text seen where it is kept, as std::string_view is to
// std::string: valid while what it looks at is unchanged.
class AnsiView {
 public:
  AnsiView() = default;
  explicit AnsiView(std::string_view bytes) : bytes_(bytes) {}
  AnsiView(const AnsiText& text) : bytes_(text.bytes()) {}  // implicit: only a view

  std::string_view bytes() const { return bytes_; }
  bool empty() const { return bytes_.empty(); }
  size_t size() const { return bytes_.size(); }
  AnsiView substr(size_t pos, size_t count) const { return AnsiView(bytes_.substr(pos, count)); }

 private:
  std::string_view bytes_;
};

std::string AnsiToUtf8(AnsiView ansi);
AnsiText Utf8ToAnsi(const std::string& utf8);

}  // namespace ui
