#pragma once
// The text formatting that the notations and files use: a small printf with
// only "%d", "%.2x" and "%s", the float picture "0.#####", and the integer
// conversions. The decimal point is always ".".
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "core/Text.h"

namespace ui {

using FormatArg = std::variant<int32_t, std::string>;

// Fills "%d" (signed decimal), "%.2x" (uppercase hex, at least two digits)
// and "%s" (text as it stands); every other character is copied.
std::string Format(const std::string& format, const std::vector<FormatArg>& args);

// The picture "0.#####": five decimals rounded half away from zero, trailing
// zeros dropped, the point dropped with the last of them.
std::string FormatFloat5(double value);

std::string IntToStr(int32_t value);

// Decimal text to integer: leading blanks skipped, an optional sign, then
// digits to the end. Anything else raises EConvertError naming the text.
int32_t StrToInt(const AnsiText& text);

// Upper-cases a-z only; every other byte stays.
std::string UpperCase(const std::string& text);

}  // namespace ui
