#include "ColorTable/ColorTableForm.h"

#include <memory>
#include <string>

#include "ColorTable/FileAccess.h"
#include "ColorTable/TablePlacement.h"
#include "Main/MainForm.h"
#include "ui/Dialogs.h"
#include "ui/Screen.h"

TfrmColTable* frmColTable = nullptr;

TfrmColTable::TfrmColTable(std::filesystem::path folder)
    : ui::Form("COLORTABLE"), ScreenWidth(&ui::Screen::Width), folder_(std::move(folder)) {
  ui::Form::RegisterClass<TColorListBox>("ColorListBox");
  FORM_HANDLER(FormCreate);
  FORM_HANDLER(FormShow);
  FORM_HANDLER(FormDestroy);
  FORM_HANDLER(ColorListDrawItem);
  FORM_HANDLER(ColorListDoubleClick);
  FORM_HANDLER(Label1Click);
  FORM_HANDLER(popMinePopup);
  FORM_HANDLER(popHTMLColorsPopup);
  FORM_HANDLER(mnuDeletemycolorClick);
  FORM_HANDLER(RenameColor1Click);
  FORM_HANDLER(mnuCopytoMyColorsClick);
  CreateFromLayout();
}

TfrmColTable::~TfrmColTable() = default;

std::filesystem::path TfrmColTable::PathOf(const char* fileName) const {
  if (folder_.empty()) return fileio::PathBesideExecutable(fileName);
  return folder_ / fileName;
}

void TfrmColTable::FormCreate(ui::Component&) {
  Modified = false;
  HTMLColorsFile = PathOf("HTMLcolors.txt");
  MyColorsFile = PathOf("MyColors.txt");
  // An error leaves this handler: a failed HTML load leaves My Colors
  // unloaded, and myColorsTail_ then stays unknown, so a later save still
  // keeps every line the file holds.
  ui::ListBox::Filling fillingHTML(*lstHTMLColors), fillingMine(*lstMyColors);
  LoadColorList(HTMLColorsFile, *lstHTMLColors);
  LoadColorList(MyColorsFile, *lstMyColors, &myColorsTail_);
}

void TfrmColTable::FormShow(ui::Component&) {
  if (!Form1) return;
  const RECT main = Form1->WindowRect();
  const RECT own = WindowRect();
  const colortable::WindowBox box = colortable::PlaceBesideMain(
      {main.left, main.top, main.right - main.left, main.bottom - main.top}, own.right - own.left,
      ScreenWidth ? ScreenWidth() : ui::Screen::Width());
  SetWindowBounds(box.left, box.top, box.width, box.height);
}

void TfrmColTable::FormDestroy(ui::Component&) {
  if (Modified) SaveColorList(MyColorsFile, *lstMyColors, &myColorsTail_);
}

void TfrmColTable::ColorListDrawItem(ui::Component& sender, int index, const RECT& rect,
                                     unsigned state) {
  auto& list = dynamic_cast<TColorListBox&>(sender);
  ui::ItemCanvas& canvas = list.Canvas();
  canvas.FillRect(rect);
  canvas.SetBrushColor(list.Entry(index).Color);
  canvas.FillRect({rect.left + 2, rect.top + 2, rect.left + 28, rect.bottom - 2});
  canvas.SetBrushColor((state & ui::odSelected) ? ui::clHighlight : clWhite);
  canvas.TextAt(rect.left + 32, rect.top, list.ItemText(index));
}

void TfrmColTable::ColorListDoubleClick(ui::Component& sender) {
  auto& list = dynamic_cast<TColorListBox&>(sender);
  const int index = list.FocusedIndex();
  if (index < 0 || !Form1) return;
  const aColor& entry = list.Entry(index);
  TColorParts parts;
  parts.Red = entry.Red;
  parts.Green = entry.Green;
  parts.Blue = entry.Blue;
  Form1->ApplyColor(1, parts);
}

void TfrmColTable::Label1Click(ui::Component&) {
  if (!Form1) return;
  auto entry = std::make_unique<aColor>();
  const TFarbe& current = *Form1->Farbe;
  entry->Red = current.Red;
  entry->Green = current.Green;
  entry->Blue = current.Blue;
  entry->Color = current.Color;
  // Cancel leaves the name as it was: empty.
  std::string name;
  ui::CurrentDialogs().InputQuery("New Color", "Name", name);
  entry->Name = name;
  lstMyColors->Append(std::move(entry));
  Modified = true;
}

void TfrmColTable::popMinePopup(ui::Component&) {
  const int selected = lstMyColors->SelCount();
  mnuDeletemycolor->Enabled = selected >= 1;
  RenameColor1->Enabled = selected == 1;
}

void TfrmColTable::popHTMLColorsPopup(ui::Component&) {
  mnuCopytoMyColors->Enabled = lstHTMLColors->SelCount() >= 1;
}

void TfrmColTable::mnuDeletemycolorClick(ui::Component&) {
  // Every selected item goes; the others keep their order. The scan goes
  // on where the deleted item was, since none above it is selected.
  for (int i = 0; i < lstMyColors->Count();) {
    if (lstMyColors->Selected(i))
      lstMyColors->DeleteItem(i);
    else
      ++i;
  }
  Modified = true;
}

void TfrmColTable::RenameColor1Click(ui::Component&) {
  std::string name;
  // Cancel keeps the name: nothing is renamed, and nothing changed.
  if (!ui::CurrentDialogs().InputQuery("New Color", "Name", name)) return;
  const int index = lstMyColors->FocusedIndex();
  if (index >= 0) lstMyColors->Rename(index, name);
  Modified = true;
}

void TfrmColTable::mnuCopytoMyColorsClick(ui::Component&) {
  for (int i = 0; i < lstHTMLColors->Count(); ++i) {
    if (!lstHTMLColors->Selected(i)) continue;
    // A new entry of its own: no entry is ever held by both lists.
    auto copy = std::make_unique<aColor>(lstHTMLColors->Entry(i));
    copy->Name = lstHTMLColors->ItemText(i);
    lstMyColors->Append(std::move(copy));
  }
  Modified = true;
}
