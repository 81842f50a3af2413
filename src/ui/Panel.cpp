/*
 * Gives the windowed and the windowless panel the same face: each adds its PanelFace part to what
 * its base container does, shrinking the base's area for the children and painting the face over
 * the base's background. Only Panel turns mouse messages into Click itself, from a press and a
 * release inside it.
 */
#include "ui/Panel.h"

#include <windowsx.h>

#include <utility>

namespace ui {

RECT Panel::AlignRect() const { return Inside(WinControl::AlignRect()); }

void Panel::PaintBackground(HDC dc, const RECT& client) {
  WinControl::PaintBackground(dc, client);
  PaintFace(dc, client, FontHandle(), ToColorRef(font_.color));
}

void Panel::Click() {
  if (OnClick) OnClick(*this);
}

LRESULT Panel::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      // What graphics_ takes starts no press of the panel.
      if (graphics_.RouteMouse(msg, wp, lp)) return 0;
      pressed_ = true;
      SetCapture(Handle());
      return 0;
    case WM_LBUTTONUP: {
      if (graphics_.RouteMouse(msg, wp, lp)) return 0;
      // Cleared before Click runs, so a release without a press here gives no click.
      const bool was = std::exchange(pressed_, false);
      if (GetCapture() == Handle()) ReleaseCapture();
      // Under capture the release can lie left of or above the panel; these macros keep such
      // coordinates negative.
      POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
      RECT client;
      GetClientRect(Handle(), &client);
      if (was && PtInRect(&client, pt)) Click();
      return 0;
    }
    default:
      return WinControl::HandleMessage(msg, wp, lp);
  }
}

bool Panel::LoadProperty(const LayoutProperty& p, LoadContext& ctx) {
  return LoadFace(p, ctx) || WinControl::LoadProperty(p, ctx);
}

RECT WindowlessPanel::AlignRect() const { return Inside(WindowlessContainer::AlignRect()); }

void WindowlessPanel::PaintBackground(HDC dc, const RECT& client) {
  WindowlessContainer::PaintBackground(dc, client);
  PaintFace(dc, client, FontHandle(), ToColorRef(font_.color));
}

void WindowlessPanel::Click() {
  if (OnClick) OnClick(*this);
}

bool WindowlessPanel::LoadProperty(const LayoutProperty& p, LoadContext& ctx) {
  return LoadFace(p, ctx) || WindowlessContainer::LoadProperty(p, ctx);
}

}  // namespace ui
