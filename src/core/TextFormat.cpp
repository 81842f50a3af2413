/*
 * Writes and reads numbers as text, and fills small patterns. Format goes through its pattern once
 * and takes the arguments in order. A pattern that does not match its arguments raises
 * std::logic_error, while text that is not an integer raises EConvertError.
 */
#include "core/TextFormat.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "core/Errors.h"

namespace ui {

namespace {

const FormatArg& NextArg(const std::vector<FormatArg>& args, size_t& next) {
  if (next >= args.size()) throw std::logic_error("Format: too few arguments");
  return args[next++];
}

int32_t AsInt(const FormatArg& arg) {
  if (auto* v = std::get_if<int32_t>(&arg)) return *v;
  throw std::logic_error("Format: integer expected");
}

std::string Hex2(int32_t value) {
  char buf[16];
  // The cast shows a negative value as its 32-bit pattern: 10 gives "0A", -1 gives "FFFFFFFF".
  std::snprintf(buf, sizeof buf, "%.2X", static_cast<unsigned>(value));
  return buf;
}

}  // namespace

// Arguments left over at the end are ignored. There is no escape for the percent sign: "%%" comes
// out as both signs.
std::string Format(const std::string& format, const std::vector<FormatArg>& args) {
  std::string out;
  size_t next = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') {
      out += format[i];
    } else if (format.compare(i, 2, "%d") == 0) {
      out += IntToStr(AsInt(NextArg(args, next)));
      i += 1;
    } else if (format.compare(i, 4, "%.2x") == 0) {
      out += Hex2(AsInt(NextArg(args, next)));
      i += 3;
    } else if (format.compare(i, 2, "%s") == 0) {
      const FormatArg& arg = NextArg(args, next);
      auto* s = std::get_if<std::string>(&arg);
      if (!s) throw std::logic_error("Format: text expected");
      out += *s;
      i += 1;
    } else {
      out += format[i];  // a lone "%" is ordinary text
    }
  }
  return out;
}

std::string FormatFloat5(double value) {
  // Scale to an integer of hundred-thousandths, rounding half away from zero.
  double scaled = std::round(std::fabs(value) * 100000.0);
  long long units = static_cast<long long>(scaled);
  // The sign is decided after rounding, so -0.000001 gives "0" and not "-0".
  std::string out = (value < 0 && units != 0) ? "-" : "";
  out += std::to_string(units / 100000);
  // Adding 100000 keeps the leading zeros of the decimals: 1.05 is 105000 units, the remainder
  // 5000 becomes "105000", then "05000", and ends as "05".
  std::string decimals = std::to_string(100000 + units % 100000).substr(1);
  while (!decimals.empty() && decimals.back() == '0') decimals.pop_back();
  if (!decimals.empty()) out += "." + decimals;
  return out;
}

std::string IntToStr(int32_t value) { return std::to_string(value); }

int32_t StrToInt(const AnsiText& ansi) {
  const std::string& text = ansi.bytes();
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // Empty text, blanks alone or a sign alone end here.
  if (i == text.size()) throw EConvertError::NotAnInteger(ansi);
  int64_t value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') throw EConvertError::NotAnInteger(ansi);
    value = value * 10 + (text[i] - '0');
    // Checked at each digit, so value cannot overflow however long the text is. 2147483648 itself
    // must pass, since with a minus sign it is the lowest int32_t; without one the check after the
    // loop refuses it.
    if (value > 2147483648LL) throw EConvertError::NotAnInteger(ansi);
  }
  if (negative) value = -value;
  if (value > INT32_MAX) throw EConvertError::NotAnInteger(ansi);
  return static_cast<int32_t>(value);
}

std::string UpperCase(const std::string& text) {
  std::string out = text;
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

}  // namespace ui
