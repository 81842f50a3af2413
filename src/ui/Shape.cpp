#include "ui/Shape.h"

#include <algorithm>

#include "ui/LoadContext.h"

namespace ui {

int Shape::PenWidthPx() const {
  // Scaled with the layout, but rounded down: the outline lies inside the
  // scaled bounds, and a pen rounded up could cover the whole fill of a
  // small shape. A pen never vanishes.
  if (PenWidth <= 0) return PenWidth;
  return std::max(1, PenWidth * Dpi() / kLayoutDpi);
}

void Shape::Paint(HDC dc) {
  // The outline lies inside the bounds: a pen of width w centered on a
  // rectangle inset by w / 2.
  const int penWidth = PenWidthPx();
  UniquePen pen(CreatePen(PS_SOLID, penWidth, ToColorRef(PenColor)));
  UniqueBrush brush(CreateSolidBrush(ToColorRef(BrushColor)));
  Selected p(dc, pen.get()), b(dc, brush.get());
  const int x = penWidth / 2;
  const int w = Width() - penWidth + 1, h = Height() - penWidth + 1;
  Rectangle(dc, x, x, x + w, x + h);
}

bool Shape::LoadProperty(const LayoutProperty& p, LoadContext& ctx) {
  if (p.name == "Brush") {
    BrushColor = ctx.Color(p);
  } else if (p.name == "Pen") {
    auto items = SplitList(p.value);
    LayoutProperty color = p, width = p;
    color.value = items.empty() ? "" : items[0];
    width.value = items.size() > 1 ? items[1] : "1";
    if (items.size() > 2) ctx.Fail(p, "a color and a width are expected");
    PenColor = ctx.Color(color);
    PenWidth = ctx.Int(width);
  } else {
    return GraphicControl::LoadProperty(p, ctx);
  }
  return true;
}

AccessibleDescription Shape::AccessibleSelf(bool) const {
  AccessibleDescription d;
  d.role = AccRole::Graphic;
  if (OnClick || OnMouseDown) d.actionName = kPressAction;
  return d;
}

}  // namespace ui
