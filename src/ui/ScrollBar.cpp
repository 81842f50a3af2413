#include "ui/ScrollBar.h"

#include <algorithm>

#include "core/TextFormat.h"
#include "ui/AccessibleElements.h"
#include "ui/LoadContext.h"

namespace ui {

void ScrollBar::UpdateInfo() {
  // Before the window exists there is nothing to update; HandleCreated passes on the values
  // gathered until then.
  if (!Handle()) return;
  SCROLLINFO si{sizeof si, SIF_RANGE | SIF_POS | SIF_PAGE, Min,
                Max,       static_cast<UINT>(PageSize),    position_,
                0};
  SetScrollInfo(Handle(), SB_CTL, &si, TRUE);
}

void ScrollBar::SetPosition(int position) {
  // The last position leaves a full page visible: Max 100 with PageSize 10 stops at 91. The inner
  // max keeps the upper bound from falling below Min, which clamp requires.
  position = std::clamp(position, Min, std::max(Min, Max - std::max(PageSize - 1, 0)));
  if (position == position_) return;
  position_ = position;
  // Windows sends nothing when the program moves the thumb; we do.
  UpdateInfo();
  NotifyAccessible(*this, EVENT_OBJECT_VALUECHANGE);
  if (OnChange) OnChange(*this);
}

WindowParams ScrollBar::Describe() const { return {L"SCROLLBAR", WS_TABSTOP | SBS_HORZ, 0, L""}; }

void ScrollBar::HandleCreated() { UpdateInfo(); }

bool ScrollBar::HandleReflected(UINT msg, WPARAM wp, LPARAM, LRESULT& result) {
  if (msg == WM_CTLCOLORSCROLLBAR) return false;
  if (msg != WM_HSCROLL) return false;
  int target = position_;
  switch (LOWORD(wp)) {
    case SB_LINELEFT:
      target -= SmallChange;
      break;
    case SB_LINERIGHT:
      target += SmallChange;
      break;
    case SB_PAGELEFT:
      target -= LargeChange;
      break;
    case SB_PAGERIGHT:
      target += LargeChange;
      break;
    case SB_LEFT:
      target = Min;
      break;
    case SB_RIGHT:
      target = Max;
      break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      SCROLLINFO si{sizeof si, SIF_TRACKPOS, 0, 0, 0, 0, 0};
      // The message carries only 16 bits of the thumb's position; the full value comes from
      // GetScrollInfo, with the message's as a fallback.
      target = GetScrollInfo(Handle(), SB_CTL, &si) ? si.nTrackPos : HIWORD(wp);
      break;
    }
    default:
      result = 0;
      return true;
  }
  SetPosition(target);
  result = 0;
  return true;
}

bool ScrollBar::LoadProperty(const LayoutProperty& p, LoadContext& ctx) {
  if (p.name == "Range") {
    auto v = ctx.Ints(p, 2);
    Min = v[0];
    Max = v[1];
  } else if (p.name == "SmallChange") {
    SmallChange = ctx.Int(p);
  } else if (p.name == "LargeChange") {
    LargeChange = ctx.Int(p);
  } else if (p.name == "PageSize") {
    PageSize = ctx.Int(p);
  } else if (p.name == "Position") {
    // Set directly, so loading runs no OnChange and does not depend on whether Range comes earlier
    // in the layout.
    position_ = ctx.Int(p);
  } else if (p.name == "OnChange") {
    ctx.Bind(p, OnChange);
  } else {
    return WinControl::LoadProperty(p, ctx);
  }
  return true;
}

AccessibleDescription ScrollBar::AccessibleSelf(bool withTexts) const {
  AccessibleDescription d;
  d.role = AccRole::ScrollBar;
  if (withTexts) d.value = IntToStr(position_);
  return d;
}

}  // namespace ui
