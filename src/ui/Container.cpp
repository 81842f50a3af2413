/*
 * Keeps a container's children in one list whose order is also their stacking order: painting
 * walks it forwards and hit-testing backwards, so the control drawn last is found first. Realign
 * turns design bounds into the pixel rectangles the other methods read, so those are meaningful
 * only after it has run. Windowless containers are entered recursively with coordinates shifted to
 * their own top-left corner, while children with a window are skipped, as the system paints and
 * hit-tests those.
 */
#include "ui/Container.h"

#include "ui/WinControl.h"
#include "ui/WindowlessContainer.h"

namespace ui {

namespace {

// Whether c is a control with a window of its own, made yet or not.
bool Windowed(const Control* c) { return dynamic_cast<const WinControl*>(c) != nullptr; }

// The children of a container that has no window of its own.
const Container* WindowlessInside(const Control* c) {
  return dynamic_cast<const WindowlessContainer*>(c);
}

void Collect(const Container& container, POINT origin, int depth,
             std::vector<WindowlessChild>& out) {
  // A child at (5, 5) inside a windowless container at (20, 30) comes out at (25, 35) with depth
  // 1.
  for (Control* c : container.Controls()) {
    if (Windowed(c)) continue;
    RECT r = c->BoundsRect();
    OffsetRect(&r, origin.x, origin.y);
    out.push_back({c, r, depth});
    if (const Container* inner = WindowlessInside(c))
      Collect(*inner, {r.left, r.top}, depth + 1, out);
  }
}

}  // namespace

void Container::AddChild(Control* child) {
  child->parent_ = this;
  // The font is copied at this moment only; a later SetFont on the container does not reach the
  // child through here.
  if (child->parentFont_) child->font_ = font_;
  children_.push_back(child);
}

void Container::Realign() {
  const RECT area = AlignRect();
  std::vector<AlignedChild> layout;
  layout.reserve(children_.size());
  for (const Control* c : children_) {
    const RECT& d = c->design_;  // left, top, width, height
    layout.push_back({c->align_, d.left, d.top, d.right, d.bottom});
  }
  const std::vector<Rect> placed =
      AlignChildren({area.left, area.top, area.right, area.bottom}, layout, Dpi());
  // The filling children last, as they take what the others leave.
  for (int pass = 0; pass < 2; ++pass) {
    for (size_t i = 0; i < children_.size(); ++i) {
      // In pass 0 a Client child gives true != false and is skipped; in pass 1 the same test skips
      // the others. The index i must match in children_ and placed, so neither may be reordered.
      if ((children_[i]->align_ == Align::Client) != (pass == 1)) continue;
      const Rect& r = placed[i];
      children_[i]->SetBoundsPx({r.left, r.top, r.right, r.bottom});
    }
  }
}

std::vector<WindowlessChild> Container::WindowlessChildren() const {
  std::vector<WindowlessChild> out;
  Collect(*this, {0, 0}, 0, out);
  return out;
}

Control* Container::WindowlessAt(POINT pt, bool allowDisabled) const {
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    Control* c = *it;
    if (Windowed(c) || !c->Visible() || (!allowDisabled && !c->Enabled())) continue;
    const RECT& r = c->BoundsRect();
    const POINT own{pt.x - r.left, pt.y - r.top};
    if (!PtInRect(&r, pt) || !c->HitTest(own)) continue;
    if (const Container* inner = WindowlessInside(c)) {
      // When nothing inside is hit, the windowless container itself is the answer.
      if (Control* innermost = inner->WindowlessAt(own, allowDisabled)) return innermost;
    }
    return c;
  }
  return nullptr;
}

void Container::PaintWindowless(HDC dc, const RECT& dirty) const {
  for (Control* c : children_) {
    auto* g = dynamic_cast<GraphicControl*>(c);
    auto* w = dynamic_cast<WindowlessContainer*>(c);
    if (!(g || w) || !c->Visible()) continue;
    RECT r = c->BoundsRect(), overlap;
    if (!IntersectRect(&overlap, &r, &dirty)) continue;
    SavedDc saved(dc);
    // Clip before moving the origin: the rectangle is in the container's coordinates, and after
    // the move it would land displaced.
    IntersectClipRect(dc, r.left, r.top, r.right, r.bottom);
    OffsetViewportOrgEx(dc, r.left, r.top, nullptr);
    if (g) {
      g->Paint(dc);
    } else {
      OffsetRect(&overlap, -r.left, -r.top);
      w->Paint(dc, overlap);
    }
  }
}

void Container::SetColor(TColor color) {
  // Dropped before the base call, which invalidates, so the next paint makes a brush of the new
  // color.
  if (color != color_) background_.reset();
  Control::SetColor(color);
}

bool Container::DialogChar(wchar_t ch) {
  for (Control* c : children_) {
    if (c->DialogChar(ch)) return true;
  }
  return false;
}

HBRUSH Container::BackgroundBrush() {
  if (!background_) background_.reset(CreateSolidBrush(ToColorRef(color_)));
  return background_.get();
}

void Container::PaintBackground(HDC dc, const RECT& client) {
  FillRect(dc, &client, BackgroundBrush());
}

}  // namespace ui
