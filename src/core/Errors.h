#pragma once
// The errors that the program's operations raise. Each carries its finished
// message in UTF-8; the application's error box shows it with a full stop.
#include <stdexcept>
#include <string>

#include "core/Text.h"

namespace ui {

class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& utf8Message) : std::runtime_error(utf8Message) {}
};

// A text that is not a whole number.
class EConvertError : public Exception {
 public:
  using Exception::Exception;
  // "'<text>' ist kein gültiger Integerwert"; text is in the code page.
  // Control characters in it are shown by name: "<NUL>", "<HT>".
  static EConvertError NotAnInteger(const AnsiText& text);
};

// A failed read or write; code is the system's error number.
class EInOutError : public Exception {
 public:
  explicit EInOutError(int code);
  int ErrorCode() const { return code_; }

 private:
  int code_;
};

// A file that cannot be created; the message names it.
class EFCreateError : public Exception {
 public:
  explicit EFCreateError(const std::string& utf8FileName);
};

}  // namespace ui
