/*
 * Turns a parsed layout into a flat list of components with pixel rectangles at one resolution.
 * PlaceLayout settles the form's client size and lists the form itself, then Placer walks the tree
 * depth first. At each level the children with a place are aligned together in the parent's area,
 * and the results are shifted by the parent's origin into the form's client area.
 */
#include "core/LayoutPlaces.h"

#include "core/PanelFrame.h"

namespace ui {

namespace {

// An absent property gives an empty list, which PlaceLayout uses to tell whether the form has
// ClientBounds. An item that does not start with a number makes std::stoi throw.
std::vector<int> Numbers(const LayoutNode& node, const char* property) {
  std::vector<int> out;
  if (const LayoutProperty* p = node.Find(property))
    for (const std::string& item : SplitList(p->value)) out.push_back(std::stoi(item));
  return out;
}

Align AlignOf(const LayoutNode& node) {
  const LayoutProperty* p = node.Find("Align");
  if (!p) return node.kind == "TabSheet" ? Align::Client : Align::None;
  Align align = Align::None;
  AlignFromWord(p->value, align);
  return align;
}

// A component with a place: one that has bounds or an alignment.
bool HasPlace(const LayoutNode& node) {
  return node.Find("Bounds") || node.Find("Align") || node.kind == "TabSheet";
}

// The area a container's children share, in its own pixels.
Rect ChildArea(const LayoutNode& node, int width, int height) {
  Rect area{0, 0, width, height};
  if (node.kind != "Panel") return area;
  Bevel outer = Bevel::Raised, inner = Bevel::None;
  if (const LayoutProperty* p = node.Find("BevelOuter")) BevelFromWord(p->value, outer);
  if (const LayoutProperty* p = node.Find("BevelInner")) BevelFromWord(p->value, inner);
  const LayoutProperty* border = node.Find("BorderWidth");
  // With the default raised outer bevel, a border of 2 and no inner bevel the inset is 3, so a
  // panel of 100 by 50 leaves {3, 3, 97, 47}.
  const int inset = PanelInset(outer, border ? std::stoi(border->value) : 0, inner);
  return {inset, inset, width - inset, height - inset};
}

class Placer {
 public:
  Placer(PlacedLayout& out, int dpi) : out_(out), dpi_(dpi) {}

  // Places node's children inside node, whose client area is width by
  // height pixels at (x, y) of the form's client area; known says whether
  // node's own place is known.
  void Children(const LayoutNode& node, int x, int y, int width, int height, bool known) {
    std::vector<AlignedChild> aligned;
    std::vector<const LayoutNode*> placed;
    for (const LayoutNode& child : node.children) {
      if (!HasPlace(child)) continue;
      std::vector<int> b = Numbers(child, "Bounds");
      // A component with only an alignment has no Bounds; the zeros stand in for them, so b[0] to
      // b[3] can be read.
      b.resize(4, 0);
      aligned.push_back({AlignOf(child), b[0], b[1], b[2], b[3]});
      // Grows in step with aligned, so that rects[i] below is the place of placed[i].
      placed.push_back(&child);
    }
    const Rect area = ChildArea(node, width, height);
    const std::vector<Rect> rects = AlignChildren(area, aligned, dpi_);
    // The system decides a page control's page area.
    const bool childrenKnown = known && node.kind != "PageControl";
    for (const LayoutNode& child : node.children) {
      PlacedComponent c{child.name, child.kind, node.name, std::nullopt, Properties(child)};
      Rect r{};
      for (size_t i = 0; i < placed.size(); ++i)
        if (placed[i] == &child) r = rects[i];
      if (child.kind == "PixelImage") {
        // Fixed pixels whatever the resolution.
        std::vector<int> b = Numbers(child, "Bounds");
        b.resize(4, 0);
        // Bounds are left, top, width and height: 10, 20, 30, 40 gives {10, 20, 40, 60} at each
        // dpi, in place of the aligned rectangle.
        r = {b[0], b[1], b[0] + b[2], b[1] + b[3]};
      }
      const bool hasPlace = HasPlace(child);
      if (hasPlace && childrenKnown)
        c.rect = Rect{x + r.left, y + r.top, x + r.right, y + r.bottom};
      // Added before the recursion, so that a parent comes before what it holds.
      out_.components.push_back(std::move(c));
      // Once a place is unknown, it stays unknown for the whole branch below; those components are
      // still listed, without a rectangle.
      Children(child, x + r.left, y + r.top, r.right - r.left, r.bottom - r.top,
               hasPlace && childrenKnown);
    }
  }

  static std::map<std::string, std::string> Properties(const LayoutNode& node) {
    std::map<std::string, std::string> props;
    for (const LayoutProperty& p : node.properties) props[p.name] = p.value;
    return props;
  }

 private:
  PlacedLayout& out_;
  int dpi_;
};

}  // namespace

PlacedLayout PlaceLayout(const LayoutNode& form, int dpi, std::optional<int> clientWidth,
                         std::optional<int> clientHeight) {
  PlacedLayout out;
  out.form = form.name;
  std::vector<int> b = Numbers(form, "ClientBounds");
  const bool clientSized = !b.empty();
  if (!clientSized) b = Numbers(form, "Bounds");
  b.resize(4, 0);
  out.left = b[0];
  out.top = b[1];
  // A size from the caller wins and is taken as pixels already; only the size from ClientBounds is
  // scaled. With neither, the size is 0.
  out.clientWidth = clientWidth.value_or(clientSized ? ScaleUnits(b[2], dpi) : 0);
  out.clientHeight = clientHeight.value_or(clientSized ? ScaleUnits(b[3], dpi) : 0);
  out.components.push_back({form.name, form.kind, "", Rect{0, 0, out.clientWidth, out.clientHeight},
                            Placer::Properties(form)});
  Placer(out, dpi).Children(form, 0, 0, out.clientWidth, out.clientHeight, true);
  return out;
}

}  // namespace ui
