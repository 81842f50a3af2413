#pragma once
// A panel: a container with a background color, optional bevels, a border
// and a centered caption. The layout's "Panel" is a Panel with a window of
// its own where something inside needs one (a scroll bar, an edit), and a
// WindowlessPanel, drawn by the window it lies in, where nothing does.
#include "ui/PanelFace.h"
#include "ui/WinControl.h"
#include "ui/WindowlessContainer.h"

namespace ui {

class Panel : public WinControl, public PanelFace {
 public:
  RECT AlignRect() const override;
  bool LoadProperty(const LayoutProperty& p, LoadContext& ctx) override;
  // Runs OnClick as a mouse click does.
  void Click() override;
  AccessibleDescription AccessibleSelf(bool) const override { return AccessibleFace(); }

 protected:
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;
  void PaintBackground(HDC dc, const RECT& client) override;

 private:
  bool pressed_ = false;
};

class WindowlessPanel : public WindowlessContainer, public PanelFace {
 public:
  RECT AlignRect() const override;
  bool LoadProperty(const LayoutProperty& p, LoadContext& ctx) override;
  AccessibleDescription AccessibleSelf(bool) const override { return AccessibleFace(); }
  // Runs OnClick; the window it lies in calls it for a click on it.
  void Click() override;

 protected:
  void PaintBackground(HDC dc, const RECT& client) override;
};

}  // namespace ui
