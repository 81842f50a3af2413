#include "ui/PopupMenu.h"

#include "ui/LoadContext.h"

namespace ui {

void MenuItem::Click() {
  if (OnClick) OnClick(*this);
}

bool MenuItem::LoadProperty(const LayoutProperty& p, LoadContext& ctx) {
  if (p.name == "Caption")
    Caption = ctx.Text(p);
  else if (p.name == "Checked")
    Checked = ctx.Bool(p);
  else if (p.name == "Enabled")
    Enabled = ctx.Bool(p);
  else if (p.name == "OnClick")
    ctx.Bind(p, OnClick);
  else
    return Component::LoadProperty(p, ctx);
  return true;
}

namespace {

// The menu's items appended to into, each numbered by its place in chosen
// (from 1); a submenu's items are numbered in the same list.
void AppendItems(PopupMenu& menu, HMENU into, std::vector<MenuItem*>& chosen) {
  if (menu.OnPopup) menu.OnPopup(menu);
  for (MenuItem* item : menu.Items) {
    if (item->Caption == "-") {
      AppendMenuW(into, MF_SEPARATOR, 0, nullptr);
      continue;
    }
    const UINT state = (item->Checked ? MF_CHECKED : 0) | (item->Enabled ? 0 : MF_GRAYED);
    if (item->Submenu) {
      UniqueMenu sub(CreatePopupMenu());
      AppendItems(*item->Submenu, sub.get(), chosen);
      // The menu owns its submenus from here on.
      if (AppendMenuW(into, MF_STRING | MF_POPUP | state, reinterpret_cast<UINT_PTR>(sub.get()),
                      Widen(item->Caption).c_str()))
        sub.release();
      continue;
    }
    chosen.push_back(item);
    AppendMenuW(into, MF_STRING | state, chosen.size(), Widen(item->Caption).c_str());
  }
}

}  // namespace

void PopupMenu::Popup(int screenX, int screenY, HWND owner) {
  UniqueMenu menu(CreatePopupMenu());
  std::vector<MenuItem*> chosenItems;
  AppendItems(*this, menu.get(), chosenItems);
  // One of our windows must be in front, or the menu does not close on a
  // click outside. A window that does not take the activation (the picker)
  // keeps it with the one that has it.
  if (GetWindowThreadProcessId(GetForegroundWindow(), nullptr) != GetCurrentThreadId())
    SetForegroundWindow(owner);
  UINT chosen =
      static_cast<UINT>(TrackPopupMenu(menu.get(), TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN,
                                       screenX, screenY, 0, owner, nullptr));
  PostMessageW(owner, WM_NULL, 0, 0);
  if (chosen >= 1 && chosen <= chosenItems.size()) chosenItems[chosen - 1]->Click();
}

bool PopupMenu::LoadProperty(const LayoutProperty& p, LoadContext& ctx) {
  if (p.name == "OnPopup")
    ctx.Bind(p, OnPopup);
  else
    return Component::LoadProperty(p, ctx);
  return true;
}

}  // namespace ui
