// The color table's keyboard against the system's own: a dialog of standard
// controls (a tab control, a page of its own for each list with an
// owner-drawn list box on it, and a label for "> > >") in the table's
// places and tab order, driven by IsDialogMessage. Each sequence of keys and
// clicks runs on both from a fresh start; what each leaves (the focus, the
// tab in front and the page shown, each list's selection, caret and top
// row, the active window, the menus opened, what a screen reader heard)
// must agree, apart from the differences listed below, each with its
// reason. The table has no push button, so no default one to compare; its
// only modal box is that of "> > >".
#include <windows.h>

#include <commctrl.h>
#include <windowsx.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ColorTable/ColorTableForm.h"
#include "ReferenceSide.h"
#include "core/Seam.h"
#include "core/WideText.h"
#include "ui/Screen.h"

namespace gui {
namespace {

// Enough rows that a page of the list holds only part of them, two names
// with the same first letter after another, and one name twice.
const char* const kMine[] = {"Red",   "Green", "Blue",  "Gold",  "Olive", "Navy", "Teal",
                             "Rose",  "Gray",  "Black", "White", "Lime",  "Plum", "Sand",
                             "Coral", "Ivory", "Khaki", "Gray",  "Mint",  "Onyx"};
const char* const kHtml[] = {"AliceBlue", "AntiqueWhite", "Aqua", "Aquamarine", "Azure"};

TColorList ListOf(const char* const* names, size_t n) {
  TColorList list;
  for (size_t i = 0; i < n; ++i) {
    const auto v = static_cast<int32_t>(i * 12);
    list.Append(names[i], static_cast<TColor>(RGB(v, v, v)), v, v, v);
  }
  return list;
}

// The table asks its host where to stand; nothing else is used here.
class Host : public TableHost {
 public:
  colortable::WindowBox HostWindowBox() const override { return {100, 60, 300, 500}; }
  aColor CurrentColor() const override { return {}; }
  void ApplyTableColor(int32_t, int32_t, int32_t) override {}
};

// The input box of "> > >" is a modal box of the system's here, closed at
// once (as Cancel).
class ModalBoxes : public FakeDialogs {
 public:
  bool InputQuery(const std::string&, const std::string&, ui::AnsiText&) override {
    RunModalBox(GetActiveWindow());
    return false;
  }
};

const char* const kLists[] = {"lstMyColors", "lstHTMLColors"};

// What both sides are read for.
class TableSide : public Side {
 public:
  virtual std::string NameOf(HWND hwnd) const = 0;
  virtual HWND Find(const std::string& name) const = 0;
  EventLog events;

  // "lstMyColors 3" is row 3 of that list, "PageControl1 1" the second tab,
  // "Label1" the middle of "> > >".
  bool ClickSpot(const std::string& what, HWND& hwnd, POINT& at) const override {
    const size_t blank = what.find(' ');
    const std::string name = what.substr(0, blank);
    const int index = blank == std::string::npos ? -1 : std::stoi(what.substr(blank + 1));
    hwnd = Find(name);
    RECT r{};
    if (name == "PageControl1")
      SendMessageW(hwnd, TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
    else if (index >= 0)
      SendMessageW(hwnd, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
    else
      GetClientRect(hwnd, &r);
    at = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    return hwnd != nullptr;
  }

  Outcome Read() const {
    Outcome o;
    o["focus"] = NameOf(GetFocus());
    o["active"] = GetActiveWindow() == Window() ? "yes" : "no";
    HWND tabs = Find("PageControl1");
    std::string shown;
    for (const char* page : {"tsMine", "tsHTML"})
      if (IsWindowVisible(Find(page))) shown += std::string(page) + " ";
    o["page"] =
        "tab " + std::to_string(SendMessageW(tabs, TCM_GETCURSEL, 0, 0)) + ", shown " + shown;
    for (const char* list : kLists) {
      HWND lb = Find(list);
      std::string rows =
          "rows " + std::to_string(SendMessageW(lb, LB_GETCOUNT, 0, 0)) + ", selected";
      for (int i = 0, n = static_cast<int>(SendMessageW(lb, LB_GETCOUNT, 0, 0)); i < n; ++i)
        if (SendMessageW(lb, LB_GETSEL, static_cast<WPARAM>(i), 0) > 0)
          rows += " " + std::to_string(i);
      rows += ", caret " + std::to_string(SendMessageW(lb, LB_GETCARETINDEX, 0, 0)) + ", top " +
              std::to_string(SendMessageW(lb, LB_GETTOPINDEX, 0, 0));
      o[list] = rows;
    }
    o["menu"] = menus;
    o["events"] = events.Text();
    return o;
  }
};

// The program's color table.
class Ours : public TableSide {
 public:
  explicit Ours(int dpi) {
    TColorTableLists lists;
    lists.MyColors = ListOf(kMine, std::size(kMine));
    lists.HTMLColors = ListOf(kHtml, std::size(kHtml));
    {
      const LayoutAtDpi at(dpi);
      table.reset(new TfrmColTable(host_, std::move(lists)));
    }
    screen_.emplace(1600);
    table->Show();
    Pump();
    installed_.emplace(boxes_);
    events.Clear();
  }
  ~Ours() override {
    installed_.reset();
    table->Modified = false;  // the lists have no files here
    table.reset();
    Pump();
  }
  HWND Window() const override { return table->Handle(); }
  // Where its controls are, for the reference to copy.
  auto Places() const;
  void Deliver(MSG msg) override {
    if (!ui::Application::Instance()->PreTranslate(msg)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  void PumpAll() override { Pump(); }
  std::string NameOf(HWND hwnd) const override {
    if (hwnd == table->Handle()) return "(window)";
    ui::WinControl* c = ui::WinControl::FromHandle(hwnd);
    return c && hwnd ? c->Name : "(none)";
  }
  HWND Find(const std::string& name) const override {
    if (name == "Label1") return SurfaceOf(*table->Label1);
    auto* c = dynamic_cast<ui::WinControl*>(table->FindComponent(name));
    return c ? c->Handle() : nullptr;
  }
  bool ClickSpot(const std::string& what, HWND& hwnd, POINT& at) const override {
    if (what != "Label1") return TableSide::ClickSpot(what, hwnd, at);
    hwnd = SurfaceOf(*table->Label1);
    at = CenterOf(*table->Label1);
    return true;
  }

  std::unique_ptr<TfrmColTable, DestroyForm> table;

 private:
  Host host_;
  ModalBoxes boxes_;
  std::optional<seam::Install<ui::Dialogs>> installed_;
  std::optional<ScreenOfWidth> screen_;
};

// Where each control of the table is and what it shows, for the reference
// dialog to copy.
struct Place {
  RECT rect{};  // in the table's client area (a list's: in its page's)
  LOGFONTW font{};
  std::vector<std::wstring> rows;  // a list's rows, a tab control's tabs
  int rowHeight = 0;               // of a list's rows, of a tab control's tabs
  DWORD style = 0;
  std::vector<std::wstring> menu;  // a list's popup menu
};

RECT RectIn(HWND hwnd, HWND form) {
  RECT r;
  GetWindowRect(hwnd, &r);
  MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

std::map<std::string, Place> PlacesOf(TfrmColTable& table) {
  std::map<std::string, Place> places;
  const HWND form = table.Handle();
  const auto fontOf = [](HWND hwnd) {
    LOGFONTW f{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0)), sizeof f, &f);
    return f;
  };
  {
    Place& p = places["Label1"];
    const POINT at = OriginOf(*table.Label1);
    p.rect = {at.x, at.y, at.x + table.Label1->Width(), at.y + table.Label1->Height()};
    MapWindowPoints(SurfaceOf(*table.Label1), form, reinterpret_cast<POINT*>(&p.rect), 2);
  }
  {
    Place& p = places["PageControl1"];
    HWND tabs = table.PageControl1->Handle();
    p.rect = RectIn(tabs, form);
    p.font = fontOf(tabs);
    p.style = static_cast<DWORD>(GetWindowLongW(tabs, GWL_STYLE));
    RECT tab{};
    SendMessageW(tabs, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&tab));
    p.rowHeight = tab.bottom - tab.top;
    for (ui::TabSheet* page : {table.tsMine, table.tsHTML})
      p.rows.push_back(ui::Widen(page->Caption));
  }
  for (ui::TabSheet* page : {table.tsMine, table.tsHTML})
    places[page->Name].rect = RectIn(page->Handle(), form);
  const std::map<std::string, ui::PopupMenu*> menus = {{"lstMyColors", table.popMine},
                                                       {"lstHTMLColors", table.popHTMLColors}};
  const std::pair<TColorListBox*, ui::TabSheet*> lists[] = {{table.lstMyColors, table.tsMine},
                                                            {table.lstHTMLColors, table.tsHTML}};
  for (const auto& [list, page] : lists) {
    Place& p = places[list->Name];
    p.rect = RectIn(list->Handle(), page->Handle());
    p.font = fontOf(list->Handle());
    p.rowHeight = static_cast<int>(SendMessageW(list->Handle(), LB_GETITEMHEIGHT, 0, 0));
    p.style = static_cast<DWORD>(GetWindowLongW(list->Handle(), GWL_STYLE));
    for (int i = 0; i < list->Count(); ++i) p.rows.push_back(ui::AnsiToWide(list->ItemText(i)));
    for (ui::MenuItem* item : menus.at(list->Name)->Items)
      p.menu.push_back(ui::Widen(item->Caption));
  }
  return places;
}

auto Ours::Places() const { return PlacesOf(*table); }

INT_PTR CALLBACK ReferenceProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
INT_PTR CALLBACK PageProc(HWND page, UINT msg, WPARAM wp, LPARAM lp);

struct alignas(4) Template {
  DLGTEMPLATE t;
  WORD menu, cls, title;
};

// The same controls in a dialog of the system's: the tab control, then a
// page for each tab (a child dialog over the tab control's display area, as
// a property sheet has them) with its list.
class Reference : public DialogSide<TableSide> {
 public:
  explicit Reference(const std::map<std::string, Place>& places) : places_(places) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    Template tpl{{WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, WS_EX_CONTROLPARENT, 0, 50,
                  50, 140, 330},
                 0,
                 0,
                 0};
    dlg_ = CreateDialogIndirectParamW(instance, &tpl.t, nullptr, &ReferenceProc,
                                      reinterpret_cast<LPARAM>(this));
    const auto make = [&](const wchar_t* cls, const wchar_t* text, DWORD style, const RECT& r,
                          HWND parent, const char* name) {
      HWND w = CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top,
                               r.right - r.left, r.bottom - r.top, parent,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(nextId_)), instance,
                               nullptr);
      windows_[name] = w;
      ++nextId_;
      return w;
    };
    const auto font = [this](HWND w, const Place& p) {
      fonts_.emplace_back(CreateFontIndirectW(&p.font));
      SendMessageW(w, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_.back().get()), FALSE);
    };
    make(L"STATIC", L"> > >", SS_CENTER | SS_NOTIFY, places.at("Label1").rect, dlg_, "Label1");
    const Place& tabPlace = places.at("PageControl1");
    HWND tabs =
        make(WC_TABCONTROLW, L"",
             WS_TABSTOP | (tabPlace.style & (TCS_HOTTRACK | TCS_MULTILINE)) | WS_CLIPSIBLINGS,
             tabPlace.rect, dlg_, "PageControl1");
    font(tabs, tabPlace);
    SendMessageW(tabs, TCM_SETITEMSIZE, 0, MAKELPARAM(0, tabPlace.rowHeight));
    for (size_t i = 0; i < tabPlace.rows.size(); ++i) {
      std::wstring text = tabPlace.rows[i];
      TCITEMW item{};
      item.mask = TCIF_TEXT;
      item.pszText = text.data();
      SendMessageW(tabs, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
    }
    const char* const pages[] = {"tsMine", "tsHTML"};
    for (size_t i = 0; i < 2; ++i) {
      const RECT r = places.at(pages[i]).rect;
      Template pageTpl{{WS_CHILD | DS_CONTROL, WS_EX_CONTROLPARENT, 0, 0, 0, 10, 10}, 0, 0, 0};
      HWND page = CreateDialogIndirectParamW(instance, &pageTpl.t, dlg_, &PageProc,
                                             reinterpret_cast<LPARAM>(this));
      SetWindowPos(page, HWND_BOTTOM, r.left, r.top, r.right - r.left, r.bottom - r.top,
                   SWP_NOACTIVATE);
      windows_[pages[i]] = page;
      const Place& lp = places.at(kLists[i]);
      // A standard list: it finds the typed letters in its own texts.
      const DWORD listStyle =
          (lp.style & ~(LBS_NODATA | LBS_WANTKEYBOARDINPUT | WS_VISIBLE | WS_CHILD)) |
          LBS_HASSTRINGS | LBS_OWNERDRAWFIXED;
      HWND list = CreateWindowExW(
          WS_EX_CLIENTEDGE, L"LISTBOX", L"", WS_CHILD | WS_VISIBLE | listStyle, lp.rect.left,
          lp.rect.top, lp.rect.right - lp.rect.left, lp.rect.bottom - lp.rect.top, page,
          reinterpret_cast<HMENU>(static_cast<INT_PTR>(nextId_++)), instance, nullptr);
      windows_[kLists[i]] = list;
      font(list, lp);
      SendMessageW(list, LB_SETITEMHEIGHT, 0, lp.rowHeight);
      for (const std::wstring& row : lp.rows)
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
      ShowWindow(page, i == 0 ? SW_SHOW : SW_HIDE);
    }
    SendMessageW(tabs, TCM_SETCURSEL, 0, 0);
    Started();
  }
  std::string NameOf(HWND hwnd) const override {
    if (hwnd == dlg_) return "(window)";
    for (const auto& [name, w] : windows_)
      if (w == hwnd && hwnd) return name;
    return "(none)";
  }
  HWND Find(const std::string& name) const override {
    auto it = windows_.find(name);
    return it == windows_.end() ? nullptr : it->second;
  }

  // The tab in front chose its page.
  void ShowPage() {
    const auto index = SendMessageW(Find("PageControl1"), TCM_GETCURSEL, 0, 0);
    ShowWindow(Find("tsMine"), index == 0 ? SW_SHOW : SW_HIDE);
    ShowWindow(Find("tsHTML"), index == 1 ? SW_SHOW : SW_HIDE);
  }
  // A list's own menu, where the keyboard asks for it: its selected row
  // with the caret, else its caret row.
  void ContextMenu(HWND list) {
    const std::string name = NameOf(list);
    if (name.rfind("lst", 0) != 0) return;
    HMENU menu = CreatePopupMenu();
    UINT id = 1;
    for (const std::wstring& item : places_.at(name).menu)
      AppendMenuW(menu, MF_STRING, id++, item.c_str());
    RECT r{};
    SendMessageW(list, LB_GETITEMRECT,
                 static_cast<WPARAM>(SendMessageW(list, LB_GETCARETINDEX, 0, 0)),
                 reinterpret_cast<LPARAM>(&r));
    MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&r), 2);
    TrackPopupMenu(menu, TPM_RETURNCMD, r.left, r.bottom, 0, dlg_, nullptr);
    DestroyMenu(menu);
  }

 private:
  const std::map<std::string, Place>& places_;
  int nextId_ = 100;
  std::map<std::string, HWND> windows_;
};

INT_PTR CALLBACK ReferenceProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_INITDIALOG) {
    SetWindowLongPtrW(dlg, DWLP_USER, lp);
    return FALSE;
  }
  auto* self = reinterpret_cast<Reference*>(GetWindowLongPtrW(dlg, DWLP_USER));
  if (!self) return FALSE;
  if (msg == WM_NOTIFY && reinterpret_cast<NMHDR*>(lp)->code == TCN_SELCHANGE) {
    self->ShowPage();
    return TRUE;
  }
  if (msg == WM_COMMAND && HIWORD(wp) == STN_CLICKED &&
      reinterpret_cast<HWND>(lp) == self->Find("Label1")) {
    RunModalBox(dlg);
    return TRUE;
  }
  return msg == WM_COMMAND;  // Enter and Escape close nothing: the table is no box
}

INT_PTR CALLBACK PageProc(HWND page, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_INITDIALOG) {
    SetWindowLongPtrW(page, DWLP_USER, lp);
    return FALSE;
  }
  auto* self = reinterpret_cast<Reference*>(GetWindowLongPtrW(page, DWLP_USER));
  if (msg == WM_DRAWITEM) {
    const auto* dis = reinterpret_cast<const DRAWITEMSTRUCT*>(lp);
    FillRect(dis->hDC, &dis->rcItem,
             GetSysColorBrush((dis->itemState & ODS_SELECTED) ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    if (dis->itemState & ODS_FOCUS) DrawFocusRect(dis->hDC, &dis->rcItem);
    return TRUE;
  }
  if (msg == WM_CONTEXTMENU && self) {
    self->ContextMenu(reinterpret_cast<HWND>(wp));
    return TRUE;
  }
  return FALSE;
}

class ReferenceTableTest : public GuiTest, public ::testing::WithParamInterface<PartAt> {};

// Differences the table has on purpose: for each sequence, the fields that
// differ and why.
const char kAddsAfterCancel[] =
    "\"> > >\" adds the current color to My Colors also when its box is cancelled (and Wine "
    "10's list box tells the change of its scroll range, Wine 8's nothing)";
const std::vector<Listed> kListed = {
    {"click Label1", "lstMyColors", kAddsAfterCancel},
    {"tab, down, click Label1, down", "lstMyColors", kAddsAfterCancel},
    {"right, tab, click Label1, tab", "lstMyColors", kAddsAfterCancel},
    {"click Label1", "events", kAddsAfterCancel, 10},
    {"tab, down, click Label1, down", "events", kAddsAfterCancel, 10},
    {"right, tab, click Label1, tab", "events", kAddsAfterCancel, 10},
};

// What Wine's own controls tell a screen reader otherwise than Windows'.
const char kRowsTold[] =
    "Windows' list box tells the row the keys or the mouse went to; Wine's tells none, and ours "
    "tell it as Windows' does";
const char kTabsTold[] =
    "Windows' tab control tells the tab the keys or the mouse went to; Wine 8's tells none, Wine "
    "10's only the one in front, and ours tell both as Windows' does";
const std::vector<NotCompared> kNotCompared = {
    {"selection item of ListBox", "tab, down", kRowsTold},
    {"selectionadd item of ListBox", "tab, down, down, shift+down", kRowsTold},
    {"focus item of ListBox", "tab, down", kRowsTold},
    {"selection item of SysTabControl32", "right", kTabsTold},
    {"focus item of SysTabControl32", "right", kTabsTold},
};

TEST_P(ReferenceTableTest, KeysAndClicksLeaveWhatTheDialogManagerLeaves) {
  const std::vector<std::string> sequences = {
      "",
      "tab",
      "tab, tab",
      "shift+tab",
      "shift+tab, shift+tab",
      "ctrl+tab",
      "ctrl+pagedown",
      "right",
      "right, tab",
      "right, left",
      "tab, down",
      "tab, down, down, shift+down",
      "tab, end",
      "tab, end, home",
      "tab, pagedown",
      "tab, pagedown, pageup",
      "tab, type g",
      "tab, type g, type g",
      "tab, type n, type z",
      "tab, space",
      "tab, down, space",
      "tab, enter",
      "tab, escape",
      "enter",
      "escape",
      "space",
      "tab, ctrl+tab",
      "tab, ctrl+pagedown",
      "tab, shift+f10",
      "tab, down, shift+f10",
      "shift+f10",
      "click lstMyColors 3",
      "click lstMyColors 3, type b",
      "click lstMyColors 3, down",
      "click PageControl1 1",
      "click PageControl1 1, tab, down",
      "click Label1",
      "tab, down, click Label1, down",
      "right, tab, click Label1, tab",
  };
  const auto [dpi, part] = GetParam();
  CompareSequences(sequences, part, kListed, kNotCompared,
                   [dpi = dpi](const std::string& steps, Outcome& ours, Outcome& reference) {
                     RunOnBoth<Ours, Reference>(dpi, steps, ours, reference);
                   });
}

INSTANTIATE_TEST_SUITE_P(Parts, ReferenceTableTest, PartsAtEveryResolution(), PartName);

}  // namespace
}  // namespace gui
