#pragma once
// Popup menus from layouts. The menu is built afresh each time it opens, so
// captions, check marks and enabling always show the items' current state.
// An item with a Submenu opens that menu's items beside it; an item whose
// caption is "-" is a separator line.
#include <string>
#include <vector>

#include "ui/Control.h"

namespace ui {

class PopupMenu;

class MenuItem : public Component {
 public:
  std::string Caption;  // UTF-8, "&" marks the access key
  bool Checked = false;
  bool Enabled = true;
  PopupMenu* Submenu = nullptr;  // not owned
  NotifyEvent OnClick;

  // Runs OnClick as a choice of the item does.
  void Click();

  bool LoadProperty(const LayoutProperty& p, LoadContext& ctx) override;
};

class PopupMenu : public Component {
 public:
  std::vector<MenuItem*> Items;
  NotifyEvent OnPopup;  // runs each time the menu is about to open

  // Opens the menu at a screen point and runs the chosen item's OnClick.
  void Popup(int screenX, int screenY, HWND owner);

  bool LoadProperty(const LayoutProperty& p, LoadContext& ctx) override;
};

}  // namespace ui
