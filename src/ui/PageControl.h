#pragma once
// A set of pages with a row of tabs: the system tab control, whose child
// windows are the pages (TabSheet). Only the page in front is visible; a
// click on a tab brings its page to the front.
#include <string>

#include "ui/AccessibleItems.h"
#include "ui/WinControl.h"

namespace ui {

class PageControl;

// One page: a container that fills the tab control's display area.
class TabSheet : public WinControl {
 public:
  TabSheet();
  std::string Caption;  // UTF-8; the text of its tab

  PageControl* Pages() const;
  bool LoadProperty(const LayoutProperty& p, LoadContext& ctx) override;
};

// A screen reader reads its tabs, one item each (their pages' controls are
// found through the window's own children).
class PageControl : public WinControl, public AccessibleItems {
 public:
  // Tab height in layout units; 0 keeps the system's height.
  int TabHeight = 0;
  bool HotTrack = false;   // tabs light up under the mouse
  bool MultiLine = false;  // tabs wrap into more rows when they do not fit

  int PageCount() const;
  TabSheet* Page(int index) const;
  TabSheet* ActivePage() const { return active_; }
  int ActivePageIndex() const;
  // Brings the page to the front (no event, as a program change).
  void SetActivePage(TabSheet* page);

  // The display area below the tabs.
  RECT AlignRect() const override;
  void Loaded() override;
  void DpiChanged() override;
  bool LoadProperty(const LayoutProperty& p, LoadContext& ctx) override;

  AccessibleDescription AccessibleSelf(bool withTexts) const override;
  int AccessibleItemCount() const override { return PageCount(); }
  AccessibleDescription AccessibleItem(int index) const override;
  long AccessibleItemState(int index) const override;
  RECT AccessibleItemRect(int index) const override;
  // Brings the tab's page to the front.
  void DoAccessibleItemAction(int index) override { SetActivePage(Page(index)); }

 protected:
  WindowParams Describe() const override;
  void HandleCreated() override;
  bool HandleReflected(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

 private:
  void ShowActive();
  TabSheet* active_ = nullptr;
};

}  // namespace ui
