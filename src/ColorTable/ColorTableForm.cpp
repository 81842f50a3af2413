#include "ColorTable/ColorTableForm.h"

#include <exception>
#include <string>
#include <utility>

#include "ColorTable/core/TablePlacement.h"
#include "core/SessionEscape.h"
#include "ui/Dialogs.h"
#include "ui/Screen.h"

TfrmColTable* frmColTable = nullptr;

TfrmColTable::TfrmColTable(TableHost& host, std::filesystem::path folder)
    : TfrmColTable(host, std::move(folder), TColorTableLists(), false) {}

TfrmColTable::TfrmColTable(TableHost& host, TColorTableLists lists)
    : TfrmColTable(host, {}, std::move(lists), true) {}

TfrmColTable::TfrmColTable(TableHost& host, std::filesystem::path folder, TColorTableLists lists,
                           bool listsRead)
    : ui::Form("COLORTABLE"),
      host_(host),
      folder_(std::move(folder)),
      lists_(std::move(lists)),
      listsRead_(listsRead) {
  ui::LayoutBuilder::Register<TColorListBox>("ColorListBox");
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
  DescribeForScreenReaders();
}

TfrmColTable::~TfrmColTable() = default;

void TfrmColTable::FormCreate(ui::Component&) {
  Modified = false;
  // A read error leaves this handler once the entries read so far are
  // shown: a failed HTML load leaves My Colors unloaded, and myColorsBase_
  // then stays unknown, so a later save still keeps every line the file
  // holds.
  std::exception_ptr error;
  if (!listsRead_) {
    try {
      ReadColorTableLists(folder_, lists_);
    } catch (...) {
      error = std::current_exception();
    }
    listsRead_ = true;
  }
  HTMLColorsFile = lists_.HTMLColorsFile;
  MyColorsFile = lists_.MyColorsFile;
  myColorsBase_ = std::move(lists_.MyColorsBase);
  {
    ui::ListBox::Filling fillingHTML(*lstHTMLColors), fillingMine(*lstMyColors);
    lstHTMLColors->Adopt(std::move(lists_.HTMLColors));
    lstMyColors->Adopt(std::move(lists_.MyColors));
  }
  lists_ = TColorTableLists();
  if (error) std::rethrow_exception(error);
}

void TfrmColTable::FormShow(ui::Component&) {
  const RECT own = WindowRect();
  const colortable::WindowBox box =
      colortable::PlaceBesideMain(host_.HostWindowBox(), own.right - own.left, ui::Screen::Width());
  SetWindowBounds(box.left, box.top, box.width, box.height);
}

void TfrmColTable::FormDestroy(ui::Component&) {
  if (Modified) SaveColorList(MyColorsFile, *lstMyColors, &myColorsBase_);
}

void TfrmColTable::ColorListDrawItem(ui::Component& sender, int index, const RECT& rect,
                                     unsigned state) {
  auto& list = dynamic_cast<TColorListBox&>(sender);
  ui::ItemCanvas& canvas = list.Canvas();
  canvas.FillRect(rect);
  const aColorRef entry = list.At(index);
  // A square swatch 2 pixels inside the row, the text 4 pixels after it: 26
  // and 32 pixels in a 30-pixel row, and as much more as a taller font made
  // the row grow.
  const int side = rect.bottom - rect.top - 4;
  canvas.SetBrushColor(entry.Color);
  canvas.FillRect({rect.left + 2, rect.top + 2, rect.left + 2 + side, rect.bottom - 2});
  canvas.SetBrushColor((state & ui::odSelected) ? ui::clHighlight : clWhite);
  canvas.TextAt(rect.left + side + 6, rect.top, ui::AnsiView(entry.Name));
}

void TfrmColTable::ColorListDoubleClick(ui::Component& sender) {
  auto& list = dynamic_cast<TColorListBox&>(sender);
  const int index = list.FocusedIndex();
  if (index < 0) return;
  const aColorRef entry = list.At(index);
  host_.ApplyTableColor(entry.Red, entry.Green, entry.Blue);
}

void TfrmColTable::Label1Click(ui::Component&) {
  aColor entry = host_.CurrentColor();
  const auto add = [this, &entry](const ui::AnsiText& name) {
    entry.Name = name.bytes();
    lstMyColors->Append(entry);
    Modified = true;
  };
  // Cancel leaves the name as it was: empty. So does the end of the
  // session while the box is open.
  ui::AnsiText name;
  {
    ui::SessionEscape ending([&add] { add(ui::AnsiText()); });
    ui::CurrentDialogs().InputQuery("New Color", "Name", name);
  }
  add(name);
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
  ui::AnsiText name;
  // Cancel keeps the name: nothing is renamed, and nothing changed.
  if (!ui::CurrentDialogs().InputQuery("New Color", "Name", name)) return;
  const int index = lstMyColors->FocusedIndex();
  if (index >= 0) lstMyColors->Rename(index, name);
  Modified = true;
}

void TfrmColTable::mnuCopytoMyColorsClick(ui::Component&) {
  for (int i = 0; i < lstHTMLColors->Count(); ++i) {
    if (!lstHTMLColors->Selected(i)) continue;
    // A new entry of its own, under the item's text: no entry is ever
    // held by both lists.
    const aColorRef entry = lstHTMLColors->At(i);
    lstMyColors->Append(lstHTMLColors->ItemText(i).bytes(), entry.Color, entry.Red, entry.Green,
                        entry.Blue);
  }
  Modified = true;
}
