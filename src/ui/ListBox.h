#pragma once
// A list box whose items the program draws, all of one fixed height, with
// optional extended multiple selection (click, Ctrl-click, Shift-click).
// The items are the derived list's own: it adds a row for each item it
// takes (AddRows) and gives each row's text (single-byte, system code page).
// The system control holds no row data at all, only their number, so a
// list of a million rows is filled in one step.
#include <vector>

#include "core/Text.h"
#include "ui/AccessibleItems.h"
#include "ui/WinControl.h"

namespace ui {

// The surface of one item while OnDrawItem runs. The list box has set the
// brush to the list's color (the highlight color for a selected item) and
// the font color to the list's font color (the highlight text color).
class ItemCanvas {
 public:
  HDC Handle() const { return dc_; }
  TColor BrushColor() const { return brushColor_; }
  void SetBrushColor(TColor color);
  TColor FontColor() const { return fontColor_; }
  // Fills r with the brush.
  void FillRect(const RECT& r);
  // Text with its top-left corner at x, y, in the font color on an opaque
  // band of the brush color. Only as much of it is drawn as reaches into
  // the item: a name of megabytes costs no more to draw than a short one.
  void TextAt(int x, int y, AnsiView text);

 private:
  friend class ListBox;
  HDC dc_ = nullptr;
  int right_ = 0;  // the item's right edge
  TColor brushColor_ = clWindow;
  TColor fontColor_ = clWindowText;
  UniqueBrush brush_;
};

// A screen reader reads its rows, one item each: the text ItemText gives
// (a derived list's own), the value and action name the window gives.
class ListBox : public WinControl, public AccessibleItems {
 public:
  // Paints one item on Canvas(); without a handler the text is drawn. The
  // focus rectangle is drawn after it, by the list box.
  DrawItemEvent OnDrawItem;
  NotifyEvent OnDblClick;
  int ItemHeight = 16;  // pixels: drawing offsets are fixed pixels too
  // ItemHeight, or the font's cell height where that is taller: a row
  // never clips its text.
  int RowHeight();
  bool ExtendedSelect = false;

  int Count() const { return rows_; }
  // The derived list's text of the item in the row.
  virtual AnsiView ItemText(int index) const = 0;

  // Removes the row; the derived list removes its item with it.
  virtual void DeleteItem(int index);
  virtual void Clear();

  // While one of these lives the control neither draws nor updates its
  // scroll bar for each added item; at the end it repaints once.
  class Filling {
   public:
    explicit Filling(ListBox& list);
    ~Filling();
    Filling(const Filling&) = delete;
    Filling& operator=(const Filling&) = delete;

   private:
    ListBox& list_;
  };

  bool Selected(int index) const;
  void SetSelected(int index, bool selected);
  int SelCount() const;
  // The item with the focus rectangle (in an extended selection the one
  // clicked last), or -1 when there are no items.
  int FocusedIndex() const;
  void SetFocusedIndex(int index);
  // Client pixels of an item.
  RECT ItemRect(int index) const;
  // The selected row with the focus rectangle, else the first selected row,
  // else the row with the focus rectangle; the whole list when it is empty.
  RECT KeyboardMenuSpot() const override;

  ItemCanvas& Canvas() { return canvas_; }

  // What a screen reader hears of the list and its rows (ListBoxItems.cpp).
  AccessibleDescription AccessibleSelf(bool withTexts) const override;
  int AccessibleItemCount() const override { return Count(); }
  AccessibleDescription AccessibleItem(int index) const override;
  long AccessibleItemState(int index) const override;
  RECT AccessibleItemRect(int index) const override;
  // As a double-click: the row alone selected and focused, then the event.
  void DoAccessibleItemAction(int index) override;

  bool LoadProperty(const LayoutProperty& p, LoadContext& ctx) override;

 protected:
  ListBox();

  WindowParams Describe() const override;
  void HandleCreated() override;
  void FontChanged() override;
  bool HandleReflected(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;
  void DrawItem(const DRAWITEMSTRUCT& dis);
  // Appends rows for the derived list's items after the present ones
  // (ItemText gives their texts, so the items must be there first); drawn
  // once at the end.
  void AddRows(int count);
  // Has the item drawn again.
  void InvalidateItem(int index);

 private:
  // The row a typed character goes to from the caret, -2 for none.
  LRESULT RowStartingWith(wchar_t ch, int caret) const;
  // Throws unless index names a row.
  void CheckIndex(int index) const;
  // A message to the system list box itself.
  LRESULT Send(UINT msg, WPARAM wp = 0, LPARAM lp = 0) const;
  // LB_GETTEXT or LB_GETTEXTLEN, from ItemText.
  LRESULT RowText(UINT msg, WPARAM index, LPARAM buffer) const;

  void SetRedraw(bool on);
  // The selected rows, as the system list has them.
  std::vector<int> SelectedRows() const;
  // Tells screen readers how the selection changed since it was last told.
  void AnnounceSelection(int caret);
  // More changed rows than this are told as one change within the list.
  static constexpr size_t kAnnouncedAtMost = 20;
  std::vector<int> announced_;

  int rows_ = 0;
  ItemCanvas canvas_;
  int filling_ = 0;
};

}  // namespace ui
