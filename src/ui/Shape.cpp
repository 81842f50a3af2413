#include "ui/Shape.h"

#include "ui/Form.h"

namespace ui {

void Shape::Paint(HDC dc) {
  // The outline lies inside the bounds: a pen of width w centered on a
  // rectangle inset by w / 2.
  UniquePen pen(CreatePen(PS_SOLID, PenWidth, ToColorRef(PenColor)));
  UniqueBrush brush(CreateSolidBrush(ToColorRef(BrushColor)));
  Selected p(dc, pen.get()), b(dc, brush.get());
  const int x = PenWidth / 2;
  const int w = Width() - PenWidth + 1, h = Height() - PenWidth + 1;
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

}  // namespace ui
