#include "ui/PageControl.h"

#include "ui/CommonControls.h"
#include "ui/LoadContext.h"

namespace ui {

// ---- TabSheet -------------------------------------------------------------

TabSheet::TabSheet() { align_ = Align::Client; }

// Null while the sheet has no parent or sits in some other kind of control.
PageControl* TabSheet::Pages() const { return dynamic_cast<PageControl*>(parent_); }

bool TabSheet::LoadProperty(const LayoutProperty& p, LoadContext& ctx) {
  if (p.name == "Caption")
    Caption = ctx.Text(p);
  else if (p.name == "Align" || p.name == "Bounds")
    ctx.Fail(p, "a page always fills its page control");
  else
    return WinControl::LoadProperty(p, ctx);
  return true;
}

// ---- PageControl ----------------------------------------------------------

int PageControl::PageCount() const {
  int n = 0;
  for (Control* c : children_)
    if (dynamic_cast<TabSheet*>(c)) ++n;
  return n;
}

TabSheet* PageControl::Page(int index) const {
  for (Control* c : children_) {
    auto* page = dynamic_cast<TabSheet*>(c);
    // Only pages count index down, since the && skips the decrement for other children. With page,
    // label, page, Page(1) passes the first page, ignores the label and returns the second. An
    // index out of range ends in null.
    if (page && index-- == 0) return page;
  }
  return nullptr;
}

int PageControl::ActivePageIndex() const {
  for (int i = 0, n = PageCount(); i < n; ++i)
    if (Page(i) == active_) return i;
  return -1;
}

void PageControl::SetActivePage(TabSheet* page) {
  if (!page || page->Pages() != this || page == active_) return;
  active_ = page;
  // The control sends no TCN_SELCHANGE for a selection made by message, so ShowActive has to be
  // called here.
  if (Handle()) SendMessageW(Handle(), TCM_SETCURSEL, static_cast<WPARAM>(ActivePageIndex()), 0);
  ShowActive();
}

void PageControl::ShowActive() {
  // The new page first, so the display area is never empty in between.
  if (active_) active_->SetVisible(true);
  for (int i = 0, n = PageCount(); i < n; ++i)
    if (Page(i) != active_) Page(i)->SetVisible(false);
  // For screen readers: the tab now in front.
  if (Handle() && active_) {
    NotifyWinEvent(EVENT_OBJECT_SELECTION, Handle(), OBJID_CLIENT, ActivePageIndex() + 1);
    if (Focused())
      NotifyWinEvent(EVENT_OBJECT_FOCUS, Handle(), OBJID_CLIENT, ActivePageIndex() + 1);
  }
}

RECT PageControl::AlignRect() const {
  RECT r = WinControl::AlignRect();
  // FALSE turns the control's whole rectangle into the area the tabs leave free, which keeps the
  // pages off them.
  if (Handle()) SendMessageW(Handle(), TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&r));
  return r;
}

void PageControl::DpiChanged() {
  // AlignRect depends on the tabs' height, so the rescaled height is set before the base class
  // goes on. A TabHeight of 0 leaves the height to the system.
  if (Handle() && TabHeight > 0)
    SendMessageW(Handle(), TCM_SETITEMSIZE, 0, MAKELPARAM(0, Scale(TabHeight)));
  WinControl::DpiChanged();
}

WindowParams PageControl::Describe() const {
  EnsureCommonControls();
  DWORD style = WS_TABSTOP | WS_CLIPCHILDREN;
  if (HotTrack) style |= TCS_HOTTRACK;
  if (MultiLine) style |= TCS_MULTILINE;
  return {WC_TABCONTROLW, style, 0, L""};
}

void PageControl::HandleCreated() {
  if (TabHeight > 0) SendMessageW(Handle(), TCM_SETITEMSIZE, 0, MAKELPARAM(0, Scale(TabHeight)));
  for (int i = 0, n = PageCount(); i < n; ++i) {
    // pszText needs a writable buffer; it has to last only for the call, since the control keeps
    // its own copy.
    std::wstring caption = Widen(Page(i)->Caption);
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = caption.data();
    SendMessageW(Handle(), TCM_INSERTITEMW, static_cast<WPARAM>(i),
                 reinterpret_cast<LPARAM>(&item));
  }
  if (!active_) active_ = Page(0);
  for (int i = 0, n = PageCount(); i < n; ++i) Page(i)->SetVisible(Page(i) == active_);
  // The pages are placed in the display area, which the tabs now define:
  // their windows come after this.
  if (active_) SendMessageW(Handle(), TCM_SETCURSEL, static_cast<WPARAM>(ActivePageIndex()), 0);
}

void PageControl::Loaded() {
  // A page already chosen stays; without any pages active_ remains null.
  if (!active_) active_ = Page(0);
}

bool PageControl::HandleReflected(UINT msg, WPARAM, LPARAM lp, LRESULT& result) {
  if (msg != WM_NOTIFY) return false;
  const auto* header = reinterpret_cast<const NMHDR*>(lp);
  if (header->code == TCN_SELCHANGE) {
    // The selection has already moved when this notification arrives, so this is the new tab.
    const int index = static_cast<int>(SendMessageW(Handle(), TCM_GETCURSEL, 0, 0));
    if (TabSheet* page = Page(index)) {
      active_ = page;
      ShowActive();
    }
    result = 0;
    return true;
  }
  return false;
}

bool PageControl::LoadProperty(const LayoutProperty& p, LoadContext& ctx) {
  if (p.name == "TabHeight") {
    TabHeight = ctx.Int(p);
  } else if (p.name == "HotTrack") {
    HotTrack = ctx.Bool(p);
  } else if (p.name == "MultiLine") {
    MultiLine = ctx.Bool(p);
  } else if (p.name == "ActivePage") {
    // The named page may not exist yet when the property is read, so the check of its owner waits
    // until references are resolved.
    ctx.Reference<TabSheet>(p, [this](TabSheet* page) {
      if (page->Pages() != this)
        throw LayoutError("ActivePage " + page->Name + " is not a page of " + Name);
      active_ = page;
    });
  } else {
    return WinControl::LoadProperty(p, ctx);
  }
  return true;
}

AccessibleDescription PageControl::AccessibleSelf(bool) const {
  AccessibleDescription d;
  d.role = AccRole::PageTabList;
  return d;
}

AccessibleDescription PageControl::AccessibleItem(int index) const {
  AccessibleDescription d;
  d.role = AccRole::PageTab;
  if (const TabSheet* page = Page(index)) d.name = CaptionText(page->Caption);
  d.actionName = "Switch";
  return d;
}

long PageControl::AccessibleItemState(int index) const {
  long state = STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_FOCUSABLE;
  if (ActivePageIndex() == index) state |= STATE_SYSTEM_SELECTED;
  // The tab the arrow keys are on, while the tabs have the focus.
  if (Focused() && SendMessageW(Handle(), TCM_GETCURFOCUS, 0, 0) == index)
    state |= STATE_SYSTEM_FOCUSED;
  return state;
}

RECT PageControl::AccessibleItemRect(int index) const {
  RECT r{0, 0, 0, 0};
  if (Handle())
    SendMessageW(Handle(), TCM_GETITEMRECT, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(&r));
  return r;
}

}  // namespace ui
