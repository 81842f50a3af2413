#pragma once
// The characters a name typed or pasted into the input box may hold. A
// color list file ends a line at CR and the whole file at character 26, so
// a name with one of those would break the file; no control character is
// taken, since none shows in a list either. Window-free.
#include <string>
#include <string_view>

namespace ui {

bool NameAccepts(wchar_t ch);
// text without the characters NameAccepts refuses.
std::wstring AcceptedNameText(std::wstring_view text);

}  // namespace ui
