// What the input box takes into a name: no character that would end a line
// or the file when the name is written, and no other control character.
#include <gtest/gtest.h>

#include <string>

#include "core/NameFilter.h"

namespace {

TEST(NameFilter, RefusesLineBreaksCharacter26AndOtherControls) {
  struct Case {
    std::wstring typed, kept;
  } cases[] = {
      {L"Sky\rline", L"Skyline"},
      {L"Sky\r\nline\n", L"Skyline"},
      {L"ab\x1a"
       L"cd",
       L"abcd"},
      {L"\ttab\x01\x1b\x7f", L"tab"},
      {L" lead, trail ", L" lead, trail "},
      {L"Gr\xFCn \x2713 \x3A9", L"Gr\xFCn \x2713 \x3A9"},
      {L"", L""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ui::AcceptedNameText(c.typed), c.kept);
    for (wchar_t ch : c.typed) {
      EXPECT_EQ(ui::NameAccepts(ch), c.kept.find(ch) != std::wstring::npos) << int(ch);
    }
  }
}

}  // namespace
