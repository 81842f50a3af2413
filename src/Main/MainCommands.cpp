// The main window's commands: the ways to set the color by hand, the copies
// to the clipboard and the format menus.
#include <iterator>
#include <memory>
#include <string>

#include "Main/MainForm.h"
#include "core/TextFormat.h"
#include "ui/Clipboard.h"
#include "ui/Dialogs.h"

namespace {

constexpr uint16_t kEnter = 13;

const char kSixCharacters[] = "Der Wert mu\xC3\x9F aus 6 Zeichen bestehen";
const char kHexLetters[] = "Die Buchstaben im Hexadezimalsystem lauten A, B, C, D, E, oder F !!!";

// Unchecks every item and checks the one at position tag.
void CheckOnly(ui::PopupMenu& menu, int tag) {
  for (size_t i = 0; i < menu.Items.size(); ++i)
    menu.Items[i]->Checked = static_cast<int>(i) == tag;
}

}  // namespace

void TForm1::ColAdj(ui::Component&) {
  if (Updating) return;  // SyncScrollBars is moving the bars
  // The bars already stand where the color puts them.
  ApplyColor(RGB(scrRed->Position(), scrGreen->Position(), scrBlue->Position()),
             Refresh::SkipScrollBars);
}

void TForm1::Shape1MouseDown(ui::Component& sender, ui::MouseButton, ui::ShiftState, int, int) {
  const int32_t g = GrayOfMark(sender.Tag);
  if (g < 0) return;
  ApplyColor(RGB(g, g, g));
}

void TForm1::RGBTextKeyDown(ui::Component&, uint16_t& key, ui::ShiftState) {
  if (key != kEnter) return;
  // Blue first: when several fields are wrong, the error names the blue one.
  const int32_t blue = ui::StrToInt(txtB->Text());
  const int32_t green = ui::StrToInt(TxtG->Text());
  const int32_t red = ui::StrToInt(txtR->Text());
  ApplyColor(RGB(red, green, blue));
}

void TForm1::txtHEXKeyDown(ui::Component&, uint16_t& key, ui::ShiftState) {
  if (key != kEnter) return;
  const std::string text = ui::UpperCase(txtHEX->Text().bytes());
  if (text.size() < 6) {
    ui::CurrentDialogs().ShowMessage(kSixCharacters);
    return;
  }
  int32_t parts[3];
  for (size_t i = 0; i < 3; ++i) {
    parts[i] = HexPairValue(text.substr(2 * i, 2));
    if (parts[i] == -1) {
      ui::CurrentDialogs().ShowMessage(kHexLetters);
      txtHEX->SetText(ui::AnsiText());
      return;
    }
  }
  ApplyColor(RGB(parts[0], parts[1], parts[2]));
}

void TForm1::txtHEXExit(ui::Component&) { txtHEX->SetText(ui::AnsiText()); }

void TForm1::CopyToClipboard(ui::Component& sender) {
  // The sources by their Tag.
  const std::string texts[] = {lblRGB->Caption(),
                               lblhex->Caption(),
                               lblPov->Caption(),
                               ui::IntToStr(Farbe->RedByte),
                               ui::IntToStr(Farbe->GreenByte),
                               ui::IntToStr(Farbe->BlueByte),
                               lbl32bit->Caption()};
  if (sender.Tag < 0 || sender.Tag >= static_cast<int>(std::size(texts))) return;
  ui::SetClipboardText(Handle(), texts[sender.Tag]);
}

void TForm1::btnWinColClick(ui::Component&) {
  dlgColor->Color = Farbe->Color;
  if (dlgColor->Execute(Handle())) ApplyColor(dlgColor->Color);
}

void TForm1::SetHexFormatString(ui::Component& sender) {
  if (sender.Tag < 0 || sender.Tag >= static_cast<int>(std::size(kHexFormats))) return;
  CheckOnly(*popHex, sender.Tag);
  Farbe->HexFormat = kHexFormats[sender.Tag];
  // The same color again, so that every text is rebuilt in the new format.
  ApplyColor(0, Farbe->Parts(), Refresh::SkipScrollBars);
}

void TForm1::SetPOVFormatString(ui::Component& sender) {
  if (sender.Tag < 0 || sender.Tag >= static_cast<int>(std::size(kPovFormats))) return;
  CheckOnly(*PopPov, sender.Tag);
  Farbe->PovFormat = kPovFormats[sender.Tag];
  ApplyColor(0, Farbe->Parts(), Refresh::SkipScrollBars);
}

int32_t TForm1::GrayOfMark(int tag) {
  constexpr int32_t kGrays[] = {0, 64, 128, 192, 255};
  if (tag < 0 || tag >= static_cast<int>(std::size(kGrays))) return -1;
  return kGrays[tag];
}

namespace {

// The notations' keyboard commands, one table for the keys, the window's
// menu and what screen readers hear: Ctrl+<n> copies the n-th notation from
// the top as a click does; Ctrl+Shift+<n> opens its format menu, where it
// has one.
struct NotationCommand {
  int notation;  // 0 to 3, top to bottom
  bool formats;  // the format menu, not the copy
  const char* caption;
};
constexpr NotationCommand kNotationCommands[] = {
    {0, false, "Copy &RGB"},     {1, false, "Copy &hex"},  {2, false, "Copy &32-bit number"},
    {3, false, "Copy &POV-Ray"}, {1, true, "He&x format"}, {3, true, "POV-Ray f&ormat"},
};

std::string KeyText(const NotationCommand& c) {
  return std::string(c.formats ? "Ctrl+Shift+" : "Ctrl+") + static_cast<char>('1' + c.notation);
}

// The notation that a digit key names, top to bottom, or -1.
int NotationOfKey(WPARAM key) {
  if (key >= '1' && key <= '4') return static_cast<int>(key - '1');
  if (key >= VK_NUMPAD1 && key <= VK_NUMPAD4) return static_cast<int>(key - VK_NUMPAD1);
  return -1;
}

}  // namespace

TLabelButton* TForm1::Notation(int n) const {
  TLabelButton* const notations[] = {lblRGB, lblhex, lbl32bit, lblPov};
  return n >= 0 && n < static_cast<int>(std::size(notations)) ? notations[n] : nullptr;
}

std::string TForm1::NotationShortcut(int n) {
  for (const NotationCommand& c : kNotationCommands)
    if (c.notation == n && !c.formats) return KeyText(c);
  return {};
}

bool TForm1::ShortcutKey(WPARAM key, ui::ShiftState shift) {
  const int n = NotationOfKey(key);
  if (n < 0 || !(shift & ui::ssCtrl) || (shift & ui::ssAlt)) return false;
  const bool formats = (shift & ui::ssShift) != 0;
  for (const NotationCommand& c : kNotationCommands)
    if (c.notation == n && c.formats == formats) {
      if (formats)
        OpenFormatMenu(*Notation(n));
      else
        Notation(n)->KlickMich();
      return true;
    }
  return false;
}

void TForm1::OpenFormatMenu(TLabelButton& label) {
  ui::PopupMenu* menu = label.GetPopupMenu();
  if (!menu) return;
  // At the label's left edge, below its text, as a menu asked for there.
  RECT r = label.BoundsRect();
  POINT at{r.left, r.bottom};
  for (const ui::Container* up = label.Parent(); up && up != this; up = up->Parent()) {
    at.x += up->Left();
    at.y += up->Top();
  }
  ClientToScreen(Handle(), &at);
  menu->Popup(at.x, at.y, Handle());
}

void TForm1::BuildKeyboardMenu() {
  bool separated = false;
  for (const NotationCommand& c : kNotationCommands) {
    if (c.formats && !separated) {
      auto line = std::make_unique<ui::MenuItem>();
      line->Caption = "-";
      notationsMenu_.Items.push_back(line.get());
      notationsItems_.push_back(std::move(line));
      separated = true;
    }
    auto item = std::make_unique<ui::MenuItem>();
    item->Caption = std::string(c.caption) + "\t" + KeyText(c);
    // The format choices open beside the item, as the label's own menu.
    if (c.formats)
      item->Submenu = Notation(c.notation)->GetPopupMenu();
    else
      item->OnClick = [this, n = c.notation](ui::Component&) { Notation(n)->KlickMich(); };
    notationsMenu_.Items.push_back(item.get());
    notationsItems_.push_back(std::move(item));
  }
  SetKeyboardMenu(&notationsMenu_);
}
