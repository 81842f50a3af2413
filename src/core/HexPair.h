#pragma once
#include <cstdint>
#include <string>

// Two hexadecimal characters to 0..255; -1 for a character above "F".
// Any other non-digit, or a missing character, raises EConvertError.
int32_t HexPairValue(const std::string& text);
