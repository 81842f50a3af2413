#pragma once
// A container window with a background color, optional bevels, a border
// and a centered caption.
#include "ui/PanelFrame.h"
#include "ui/WindowlessContainer.h"

namespace ui {

class Panel : public WindowlessContainer {
 public:
  NotifyEvent OnClick;
  std::string Caption;  // UTF-8
  Bevel BevelOuter = Bevel::Raised;
  Bevel BevelInner = Bevel::None;
  int BorderWidth = 0;  // pixels

  RECT AlignRect() const override;
  bool LoadProperty(const LayoutProperty& p, LoadContext& ctx) override;
  // Runs OnClick as a mouse click does.
  void Click() override;

 protected:
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;
  void PaintBackground(HDC dc, const RECT& client) override;

 private:
  bool pressed_ = false;
};

}  // namespace ui
