// Text converted by character: a character that UTF-16 writes as two units
// is one character, in the code page as anywhere.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/Text.h"
#include "core/WideText.h"

namespace {

// UTF-16 units and UTF-8 bytes of one code point.
void AppendUtf16(std::wstring& out, unsigned long code) {
  if (code < 0x10000) {
    out += static_cast<wchar_t>(code);
  } else {
    code -= 0x10000;
    out += static_cast<wchar_t>(0xD800 + (code >> 10));
    out += static_cast<wchar_t>(0xDC00 + (code & 0x3FF));
  }
}
void AppendUtf8(std::string& out, unsigned long code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// A code point: ASCII, beyond the first 65,536 (an emoji, a rare ideograph),
// or elsewhere below, surrogates left out.
unsigned long RandomCode(std::mt19937& random) {
  switch (random() % 3) {
    case 0:
      return 0x20 + random() % 0x5F;
    case 1:
      return 0x10000 + random() % 0x100000;
    default: {
      unsigned long code = 0x80 + random() % (0x10000 - 0x80);
      return code >= 0xD800 && code <= 0xDFFF ? 0x3A9 : code;
    }
  }
}

TEST(WideText, EachPairIsOneUnitAndTheRestStaysAsItWas) {
  EXPECT_EQ(ui::PairsAsOneUnit(L"a\xD83D\xDE00z", L'?'), L"a?z");
  // Halves without their other half are characters of their own.
  EXPECT_EQ(ui::PairsAsOneUnit(std::wstring(L"\xDE00\xD83D") + L"b\xD83D", L'?'),
            std::wstring(L"\xDE00\xD83D") + L"b\xD83D");
  std::mt19937 random(6);
  for (int round = 0; round < 500; ++round) {
    std::wstring utf16, expected;
    for (int i = static_cast<int>(random() % 20); i > 0; --i) {
      const unsigned long code = RandomCode(random);
      AppendUtf16(utf16, code);
      expected += code < 0x10000 ? static_cast<wchar_t>(code) : L'#';
    }
    EXPECT_EQ(ui::PairsAsOneUnit(utf16, L'#'), expected);
  }
}

// A name read from a UTF-8 file: one byte per character (the code pages
// these tests run in have one byte per character), a '?' for each beyond
// the first 65,536.
TEST(WideText, Utf8ToTheCodePageGivesOneQuestionMarkForACharacterBeyondThePlane) {
  EXPECT_EQ(ui::Utf8ToAnsi("Sm\xF0\x9F\x98\x80le").bytes(), "Sm?le");
  std::mt19937 random(16);
  for (int round = 0; round < 300; ++round) {
    std::string utf8;
    std::vector<unsigned long> codes;
    for (int i = static_cast<int>(random() % 20); i > 0; --i) {
      codes.push_back(RandomCode(random));
      AppendUtf8(utf8, codes.back());
    }
    const std::string ansi = ui::Utf8ToAnsi(utf8).bytes();
    ASSERT_EQ(ansi.size(), codes.size());
    for (size_t i = 0; i < codes.size(); ++i) {
      if (codes[i] >= 0x10000) {
        EXPECT_EQ(ansi[i], '?');
      } else if (codes[i] < 0x80) {
        EXPECT_EQ(ansi[i], static_cast<char>(codes[i]));
      }
    }
  }
}

}  // namespace
