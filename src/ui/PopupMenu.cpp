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

void PopupMenu::Popup(int screenX, int screenY, HWND owner) {
  if (OnPopup) OnPopup(*this);
  UniqueMenu menu(CreatePopupMenu());
  for (size_t i = 0; i < Items.size(); ++i) {
    const MenuItem& item = *Items[i];
    UINT flags = MF_STRING | (item.Checked ? MF_CHECKED : 0) | (item.Enabled ? 0 : MF_GRAYED);
    AppendMenuW(menu.get(), flags, i + 1, Widen(item.Caption).c_str());
  }
  // One of our windows must be in front, or the menu does not close on a
  // click outside. A window that does not take the activation (the picker)
  // keeps it with the one that has it.
  if (GetWindowThreadProcessId(GetForegroundWindow(), nullptr) != GetCurrentThreadId())
    SetForegroundWindow(owner);
  UINT chosen =
      static_cast<UINT>(TrackPopupMenu(menu.get(), TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN,
                                       screenX, screenY, 0, owner, nullptr));
  PostMessageW(owner, WM_NULL, 0, 0);
  if (chosen >= 1 && chosen <= Items.size()) Items[chosen - 1]->Click();
}

bool PopupMenu::LoadProperty(const LayoutProperty& p, LoadContext& ctx) {
  if (p.name == "OnPopup")
    ctx.Bind(p, OnPopup);
  else
    return Component::LoadProperty(p, ctx);
  return true;
}

}  // namespace ui
