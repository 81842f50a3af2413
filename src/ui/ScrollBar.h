#pragma once
// A horizontal scroll bar whose OnChange runs on every change of position,
// whether the user or the program moved it.
#include "ui/WinControl.h"

namespace ui {

class ScrollBar : public WinControl {
 public:
  NotifyEvent OnChange;
  int Min = 0, Max = 100, SmallChange = 1, LargeChange = 1, PageSize = 0;

  int Position() const { return position_; }
  // Moves the thumb; OnChange runs when the position actually changes.
  void SetPosition(int position);
  AccessibleDescription AccessibleSelf(bool withTexts) const override;

  bool LoadProperty(const LayoutProperty& p, LoadContext& ctx) override;

 protected:
  WindowParams Describe() const override;
  void HandleCreated() override;
  bool HandleReflected(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

 private:
  void UpdateInfo();
  int position_ = 0;
};

}  // namespace ui
