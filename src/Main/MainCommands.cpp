// The main window's commands: the ways to set the color by hand, the copies
// to the clipboard and the format menus.
#include <algorithm>
#include <iterator>
#include <memory>
#include <string>

#include "Main/MainForm.h"
#include "Main/core/Notations.h"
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
  for (const NotationControl& n : notations_)
    if (n.row->tag == sender.Tag) {
      ui::SetClipboardText(Handle(), n.row->text(*Farbe));
      return;
    }
}

void TForm1::btnWinColClick(ui::Component&) {
  dlgColor->Color = Farbe->Color;
  if (dlgColor->Execute(Handle())) ApplyColor(dlgColor->Color);
}

void TForm1::SetHexFormatString(ui::Component& sender) { ChooseFormat(sender); }

void TForm1::SetPOVFormatString(ui::Component& sender) { ChooseFormat(sender); }

void TForm1::ChooseFormat(ui::Component& sender) {
  for (const NotationControl& n : notations_) {
    const NotationFormats& formats = n.row->formats;
    ui::PopupMenu* menu = n.control->GetPopupMenu();
    if (!formats.command || !menu ||
        std::find(menu->Items.begin(), menu->Items.end(), &sender) == menu->Items.end())
      continue;
    if (sender.Tag < 0 || sender.Tag >= static_cast<int>(formats.count)) return;
    CheckOnly(*menu, sender.Tag);
    (*Farbe).*formats.format = formats.choices[sender.Tag];
    // The same color again, so that every text is rebuilt in the new format.
    ApplyColor(0, Farbe->Parts(), Refresh::SkipScrollBars);
    return;
  }
}

int32_t TForm1::GrayOfMark(int tag) {
  constexpr int32_t kGrays[] = {0, 64, 128, 192, 255};
  if (tag < 0 || tag >= static_cast<int>(std::size(kGrays))) return -1;
  return kGrays[tag];
}

namespace {

// The digit that a key names, on the main keys or the number pad, or 0.
char DigitOfKey(WPARAM key) {
  if (key >= '0' && key <= '9') return static_cast<char>(key);
  if (key >= VK_NUMPAD0 && key <= VK_NUMPAD9) return static_cast<char>('0' + (key - VK_NUMPAD0));
  return 0;
}

}  // namespace

const TForm1::NotationControl* TForm1::NotationWithKey(char key) const {
  if (!key) return nullptr;
  for (const NotationControl& n : notations_)
    if (n.row->key == key) return &n;
  return nullptr;
}

bool TForm1::ShortcutKey(WPARAM key, ui::ShiftState shift) {
  if (!(shift & ui::ssCtrl) || (shift & ui::ssAlt)) return false;
  const NotationControl* n = NotationWithKey(DigitOfKey(key));
  if (!n) return false;
  if (!(shift & ui::ssShift))
    n->control->Click();
  else if (n->row->formats.command)
    OpenFormatMenu(*n->control);
  else
    return false;
  return true;
}

void TForm1::OpenFormatMenu(ui::Control& label) {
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
  auto add = [this](const std::string& caption) {
    auto item = std::make_unique<ui::MenuItem>();
    item->Caption = caption;
    notationsMenu_.Items.push_back(item.get());
    notationsItems_.push_back(std::move(item));
    return notationsItems_.back().get();
  };
  // The copies, then the format menus, each in the order of their keys.
  for (char key = '1'; key <= '9'; ++key)
    if (const NotationControl* n = NotationWithKey(key))
      add(std::string(n->row->command) + "\t" + KeyText(*n->row, false))->OnClick =
          [c = n->control](ui::Component&) { c->Click(); };
  bool separated = false;
  for (char key = '1'; key <= '9'; ++key) {
    const NotationControl* n = NotationWithKey(key);
    if (!n || !n->row->formats.command) continue;
    if (!separated) add("-");
    separated = true;
    // The format choices open beside the item, as the label's own menu.
    add(std::string(n->row->formats.command) + "\t" + KeyText(*n->row, true))->Submenu =
        n->control->GetPopupMenu();
  }
  SetKeyboardMenu(&notationsMenu_);
}
