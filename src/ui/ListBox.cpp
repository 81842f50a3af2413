#include "ui/ListBox.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "core/Finally.h"
#include "ui/FontChoice.h"
#include "ui/LoadContext.h"

namespace ui {

// ---- ItemCanvas -----------------------------------------------------------

void ItemCanvas::SetBrushColor(TColor color) {
  brushColor_ = color;
  brush_.reset(CreateSolidBrush(ToColorRef(color)));
}

void ItemCanvas::FillRect(const RECT& r) {
  if (!brush_) SetBrushColor(brushColor_);
  ::FillRect(dc_, &r, brush_.get());
}

void ItemCanvas::TextAt(int x, int y, AnsiView ansi) {
  SetBkMode(dc_, OPAQUE);
  SetBkColor(dc_, ToColorRef(brushColor_));
  SetTextColor(dc_, ToColorRef(fontColor_));
  // The text is cut where it has passed the item's right edge by more than
  // any glyph can reach back. A character takes at most MaxCharSize bytes
  // and mostly a pixel or more; narrower ones make the part taken grow.
  static const size_t bytesPerChar = [] {
    CPINFO info{};
    return GetCPInfo(CP_ACP, &info) && info.MaxCharSize > 1 ? size_t{info.MaxCharSize} : 1;
  }();
  TEXTMETRICW tm{};
  GetTextMetricsW(dc_, &tm);
  const int reach = right_ + tm.tmMaxCharWidth + tm.tmOverhang;
  size_t take = bytesPerChar * static_cast<size_t>(std::max(reach - x, 0) + 1);
  for (;;) {
    std::wstring text = AnsiToWide(ansi.substr(0, take));
    const bool cut = take < ansi.size();
    if (cut && !text.empty()) text.pop_back();  // may be half a character
    SIZE extent{0, 0};
    if (!cut || (GetTextExtentPoint32W(dc_, text.c_str(), static_cast<int>(text.size()), &extent) &&
                 x + extent.cx >= reach)) {
      TextOutW(dc_, x, y, text.c_str(), static_cast<int>(text.size()));
      return;
    }
    take *= 2;
  }
}

// ---- ListBox --------------------------------------------------------------

ListBox::ListBox() { color_ = clWindow; }

LRESULT ListBox::Send(UINT msg, WPARAM wp, LPARAM lp) const {
  // Straight to the system control: the row messages need nothing of ours,
  // and going round the subclass saves finding the object in the window
  // table and the way through HandleMessage for each of them.
  return CallWindowProcW(original_, Handle(), msg, wp, lp);
}

void ListBox::CheckIndex(int index) const {
  if (index < 0 || index >= Count())
    throw std::out_of_range("list index out of bounds (" + std::to_string(index) + ")");
}

LRESULT ListBox::RowText(UINT msg, WPARAM index, LPARAM buffer) const {
  if (index >= static_cast<WPARAM>(Count())) return LB_ERR;
  const std::wstring text = AnsiToWide(ItemText(static_cast<int>(index)));
  if (msg == LB_GETTEXT && buffer)
    std::copy(text.c_str(), text.c_str() + text.size() + 1, reinterpret_cast<wchar_t*>(buffer));
  return static_cast<LRESULT>(text.size());
}

void ListBox::AddRows(int count) {
  if (count <= 0) return;
  const int first = Count();
  rows_ += count;
  if (!Handle()) return;
  if (count == 1) {
    Send(LB_ADDSTRING, 0, 0);
    return;
  }
  Filling filling(*this);
  // An empty list takes all its rows at once; one that has rows gets them
  // one by one, each as a single row comes, so its selection stays as it is.
  if (first == 0) {
    Send(LB_SETCOUNT, static_cast<WPARAM>(rows_));
    return;
  }
  for (int i = first; i < Count(); ++i) Send(LB_ADDSTRING, 0, 0);
}

void ListBox::InvalidateItem(int index) {
  if (!Handle()) return;
  RECT r = ItemRect(index);
  InvalidateRect(Handle(), &r, FALSE);
}

void ListBox::DeleteItem(int index) {
  CheckIndex(index);
  if (Handle()) Send(LB_DELETESTRING, static_cast<WPARAM>(index), 0);
  --rows_;
  // The rows after it moved up.
  announced_ = Handle() ? SelectedRows() : std::vector<int>{};
  std::sort(announced_.begin(), announced_.end());
}

void ListBox::Clear() {
  if (Handle()) Send(LB_RESETCONTENT, 0, 0);
  announced_.clear();
  rows_ = 0;
}

ListBox::Filling::Filling(ListBox& list) : list_(list) {
  if (list_.filling_++ == 0) list_.SetRedraw(false);
}

ListBox::Filling::~Filling() {
  if (--list_.filling_ == 0) list_.SetRedraw(true);
}

void ListBox::SetRedraw(bool on) {
  if (!Handle()) return;
  // The system's list box may set the visible style when redraw is turned
  // on: a hidden list stays hidden.
  // Its own bit, not IsWindowVisible: the table fills its lists while hidden.
  const bool shown = (GetWindowLongW(Handle(), GWL_STYLE) & WS_VISIBLE) != 0;
  Send(WM_SETREDRAW, on, 0);
  if (on) {
    if (!shown) ShowWindow(Handle(), SW_HIDE);
    InvalidateRect(Handle(), nullptr, TRUE);
  }
}

bool ListBox::Selected(int index) const {
  CheckIndex(index);
  if (!Handle()) return false;
  if (!ExtendedSelect) return Send(LB_GETCURSEL, 0, 0) == index;
  return Send(LB_GETSEL, static_cast<WPARAM>(index), 0) > 0;
}

void ListBox::SetSelected(int index, bool selected) {
  CheckIndex(index);
  if (!Handle()) return;
  if (ExtendedSelect) {
    Send(LB_SETSEL, selected, index);
  } else if (selected || Selected(index)) {
    Send(LB_SETCURSEL, selected ? static_cast<WPARAM>(index) : WPARAM(-1), 0);
    announced_.clear();
  }
  // What a screen reader knows already: no event for it at the next change.
  auto at = std::lower_bound(announced_.begin(), announced_.end(), index);
  const bool known = at != announced_.end() && *at == index;
  if (selected && !known) announced_.insert(at, index);
  if (!selected && known) announced_.erase(at);
}

int ListBox::SelCount() const {
  if (!Handle()) return 0;
  if (!ExtendedSelect) return Send(LB_GETCURSEL, 0, 0) >= 0 ? 1 : 0;
  return static_cast<int>(Send(LB_GETSELCOUNT, 0, 0));
}

int ListBox::FocusedIndex() const {
  if (!Handle() || Count() == 0) return -1;
  const int index = static_cast<int>(Send(LB_GETCARETINDEX, 0, 0));
  return index >= 0 && index < Count() ? index : -1;
}

void ListBox::SetFocusedIndex(int index) {
  CheckIndex(index);
  if (Handle()) Send(LB_SETCARETINDEX, static_cast<WPARAM>(index), FALSE);
}

RECT ListBox::ItemRect(int index) const {
  RECT r{0, 0, 0, 0};
  if (Handle()) Send(LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
  return r;
}

RECT ListBox::KeyboardMenuSpot() const {
  int row = FocusedIndex();
  if (row >= 0 && !Selected(row)) {
    for (int i = 0; i < Count(); ++i) {
      if (Selected(i)) {
        row = i;
        break;
      }
    }
  }
  return row >= 0 ? ItemRect(row) : WinControl::KeyboardMenuSpot();
}

WindowParams ListBox::Describe() const {
  // The typed letters come to us to find (WM_CHARTOITEM): the texts are ours.
  DWORD style = WS_TABSTOP | WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT |
                LBS_WANTKEYBOARDINPUT;
  // The rows hold no data in the system control: LB_SETCOUNT fills it.
  style |= LBS_NODATA;
  if (ExtendedSelect) style |= LBS_EXTENDEDSEL;
  return {L"LISTBOX", style, WS_EX_CLIENTEDGE, L""};
}

void ListBox::HandleCreated() {
  // The rows' texts are ours, and the list answers for them (RowText): the
  // style says so to whoever reads the system's list.
  SetWindowLongW(Handle(), GWL_STYLE, GetWindowLongW(Handle(), GWL_STYLE) | LBS_HASSTRINGS);
  if (Count() > 0) {
    Filling filling(*this);
    Send(LB_SETCOUNT, static_cast<WPARAM>(Count()));
  }
}

void ListBox::DrawItem(const DRAWITEMSTRUCT& dis) {
  const bool selected = (dis.itemState & ODS_SELECTED) != 0;
  {
    SavedDc saved(dis.hDC);
    canvas_.dc_ = dis.hDC;
    canvas_.right_ = dis.rcItem.right;
    canvas_.SetBrushColor(selected ? clHighlight : color_);
    canvas_.fontColor_ = selected ? clHighlightText : font_.color;
    SelectObject(dis.hDC, FontHandle());
    const int index = static_cast<int>(dis.itemID);
    Finally release([this] {
      canvas_.dc_ = nullptr;
      canvas_.brush_.reset();
    });
    if (index >= 0 && index < Count()) {
      unsigned state = 0;
      if (selected) state |= odSelected;
      if (dis.itemState & ODS_FOCUS) state |= odFocused;
      if (dis.itemState & ODS_DISABLED) state |= odDisabled;
      if (OnDrawItem) {
        OnDrawItem(*this, index, dis.rcItem, state);
      } else {
        canvas_.FillRect(dis.rcItem);
        canvas_.TextAt(dis.rcItem.left + 2, dis.rcItem.top, ItemText(index));
      }
    } else {
      canvas_.FillRect(dis.rcItem);  // an empty list that has the focus
    }
  }
  if ((dis.itemState & ODS_FOCUS) && !(dis.itemState & ODS_NOFOCUSRECT))
    DrawFocusRect(dis.hDC, &dis.rcItem);
}

int ListBox::RowHeight() { return std::max(ItemHeight, Realize(FontHandle()).cellHeight); }

void ListBox::FontChanged() {
  WinControl::FontChanged();
  if (Handle()) SendMessageW(Handle(), LB_SETITEMHEIGHT, 0, RowHeight());
}

LRESULT ListBox::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == LB_GETTEXT || msg == LB_GETTEXTLEN) return RowText(msg, wp, lp);
  return WinControl::HandleMessage(msg, wp, lp);
}

std::vector<int> ListBox::SelectedRows() const {
  if (!ExtendedSelect) {
    const int row = static_cast<int>(Send(LB_GETCURSEL));
    return row >= 0 ? std::vector<int>{row} : std::vector<int>{};
  }
  const int n = static_cast<int>(Send(LB_GETSELCOUNT));
  std::vector<int> rows(static_cast<size_t>(std::max(n, 0)));
  if (n > 0) Send(LB_GETSELITEMS, static_cast<WPARAM>(n), reinterpret_cast<LPARAM>(rows.data()));
  return rows;
}

void ListBox::AnnounceSelection(int caret) {
  std::vector<int> now = SelectedRows();
  std::sort(now.begin(), now.end());
  if (now.size() == 1 && now[0] == caret) {
    // The only one selected now.
    NotifyWinEvent(EVENT_OBJECT_SELECTION, Handle(), OBJID_CLIENT, caret + 1);
  } else {
    // An extended selection grew or shrank: the rows that changed.
    std::vector<int> added, removed;
    std::set_difference(now.begin(), now.end(), announced_.begin(), announced_.end(),
                        std::back_inserter(added));
    std::set_difference(announced_.begin(), announced_.end(), now.begin(), now.end(),
                        std::back_inserter(removed));
    if (added.size() + removed.size() > kAnnouncedAtMost) {
      NotifyWinEvent(EVENT_OBJECT_SELECTIONWITHIN, Handle(), OBJID_CLIENT, CHILDID_SELF);
    } else {
      for (int row : added)
        NotifyWinEvent(EVENT_OBJECT_SELECTIONADD, Handle(), OBJID_CLIENT, row + 1);
      for (int row : removed)
        NotifyWinEvent(EVENT_OBJECT_SELECTIONREMOVE, Handle(), OBJID_CLIENT, row + 1);
    }
  }
  announced_ = std::move(now);
}

bool ListBox::HandleReflected(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
  switch (msg) {
    case WM_MEASUREITEM:
      // Sent while the window is being made.
      reinterpret_cast<MEASUREITEMSTRUCT*>(lp)->itemHeight = static_cast<UINT>(RowHeight());
      result = TRUE;
      return true;
    case WM_DRAWITEM:
      DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lp));
      result = TRUE;
      return true;
    case WM_COMMAND:
      if (HIWORD(wp) == LBN_SELCHANGE && Focused()) {
        // The system's list does not tell screen readers which item the
        // keys or the mouse went to.
        const int caret = FocusedIndex();
        if (caret >= 0) {
          AnnounceSelection(caret);
          NotifyWinEvent(EVENT_OBJECT_FOCUS, Handle(), OBJID_CLIENT, caret + 1);
        }
      }
      if (HIWORD(wp) == LBN_DBLCLK && OnDblClick) OnDblClick(*this);
      result = 0;
      return true;
    case WM_VKEYTOITEM:
      result = -1;  // the system list's own handling of the key
      return true;
    case WM_CHARTOITEM:
      // The row the system list goes to for a typed letter, as it goes to
      // one of its own texts; it moves the caret and selection itself.
      result = RowStartingWith(LOWORD(wp), static_cast<int>(static_cast<short>(HIWORD(wp))));
      return true;
    case WM_CTLCOLORLISTBOX: {
      // The part below the last item.
      SetBkColor(reinterpret_cast<HDC>(wp), ToColorRef(color_));
      result = reinterpret_cast<LRESULT>(BackgroundBrush());
      return true;
    }
    default:
      return false;
  }
}

LRESULT ListBox::RowStartingWith(wchar_t ch, int caret) const {
  // As the system's list finds a letter: the first row after the caret
  // whose text starts with it, in either case, going round to the top.
  const auto upper = [](wchar_t c) {
    return static_cast<wchar_t>(reinterpret_cast<ULONG_PTR>(CharUpperW(
        reinterpret_cast<wchar_t*>(static_cast<ULONG_PTR>(static_cast<unsigned short>(c))))));
  };
  const wchar_t wanted = upper(ch);
  const int n = Count();
  for (int i = 1; i <= n; ++i) {
    const int row = ((caret < 0 ? -1 : caret) + i) % n;
    const std::wstring text = AnsiToWide(ItemText(row).substr(0, 4));
    if (!text.empty() && upper(text[0]) == wanted) return row;
  }
  return -2;  // no row: nothing moves
}

bool ListBox::LoadProperty(const LayoutProperty& p, LoadContext& ctx) {
  if (p.name == "ItemHeight")
    ItemHeight = ctx.Int(p);
  else if (p.name == "ExtendedSelect")
    ExtendedSelect = ctx.Bool(p);
  else if (p.name == "OnDrawItem")
    ctx.Bind(p, OnDrawItem);
  else if (p.name == "OnDblClick")
    ctx.Bind(p, OnDblClick);
  else
    return WinControl::LoadProperty(p, ctx);
  return true;
}

}  // namespace ui
