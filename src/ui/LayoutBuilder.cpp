/*
 * Builds a form's components from layout text and brings them to life in a fixed order. Build
 * parses the text, loads the form's properties, and lets Make create each node's component, attach
 * it to its parent, load its properties and go on to its children. References and form fields are
 * bound once the whole tree exists, then the window is created and Loaded runs. The form's
 * components_ owns the components; menus hold plain pointers to their items.
 */
#include "ui/LayoutBuilder.h"

#include <map>
#include <stdexcept>

#include "ui/Form.h"
#include "ui/LoadContext.h"
#include "ui/PopupMenu.h"
#include "ui/Screen.h"
#include "ui/StartupTrace.h"

namespace ui {

// withoutWindow is empty for a kind with a single form, and Make and NeedsWindowInside use that to
// tell container kinds apart.
struct LayoutBuilder::Kind {
  Factory make;
  bool windowed = false;
  Factory withoutWindow;  // for a container kind: made when nothing inside needs a window
};

std::map<std::string, LayoutBuilder::Kind>& LayoutBuilder::Registry() {
  // Created at the first call, so a registration made during static initialization finds it ready.
  static std::map<std::string, Kind> registry;
  return registry;
}

void LayoutBuilder::Register(const std::string& kind, Factory factory, bool windowed) {
  // Registering a kind again replaces its earlier entry.
  Registry()[kind] = {std::move(factory), windowed, nullptr};
}

void LayoutBuilder::RegisterContainer(const std::string& kind, Factory windowed,
                                      Factory windowless) {
  Registry()[kind] = {std::move(windowed), true, std::move(windowless)};
}

const LayoutBuilder::Kind& LayoutBuilder::KindOf(const LayoutNode& node) const {
  auto it = Registry().find(node.kind);
  if (it == Registry().end())
    throw LayoutError(ctx_.Source() + ":" + std::to_string(node.line) + ": unknown kind " +
                      node.kind + " (not registered with LayoutBuilder::Register)");
  return it->second;
}

bool LayoutBuilder::NeedsWindowInside(const LayoutNode& node) const {
  for (const LayoutNode& child : node.children) {
    const Kind& kind = KindOf(child);
    // A nested container does not count by itself, only through what it holds. A panel holding a
    // panel of labels needs no window, but one windowed control at the bottom gives a window to
    // every container kind above it.
    if ((kind.windowed && !kind.withoutWindow) || NeedsWindowInside(child)) return true;
  }
  return false;
}

void LayoutBuilder::Apply(Component& c, const LayoutNode& node) {
  for (const LayoutProperty& p : node.properties)
    if (!c.LoadProperty(p, ctx_)) ctx_.Fail(p, "unknown property of " + node.kind);
}

std::unique_ptr<Component> LayoutBuilder::Make(const LayoutNode& node, Container* parent) {
  const Kind& kind = KindOf(node);
  // The choice must fall before the component exists, so it is read from the nodes below. An
  // unknown kind met in that search throws before this component is made.
  std::unique_ptr<Component> c =
      kind.withoutWindow && !NeedsWindowInside(node) ? kind.withoutWindow() : kind.make();
  c->Name = node.name;
  c->form_ = &form_;
  auto* control = dynamic_cast<Control*>(c.get());
  if (control) {
    // parent is null when the enclosing component is not a Container. Components that are not
    // controls, such as menu items, skip these checks.
    if (!parent) throw LayoutError(ctx_.Source() + ": " + node.name + " needs a parent control");
    // A container without a window has no window to make its children's in.
    if (dynamic_cast<WinControl*>(control) && !dynamic_cast<WinControl*>(parent))
      throw LayoutError(ctx_.Source() + ": " + node.name + " needs a window to lie in, and " +
                        parent->Name + " has none");
    // The control joins its parent before its properties are loaded, and its own properties are
    // loaded before its children are made.
    parent->AddChild(control);
  }
  Apply(*c, node);
  for (const LayoutNode& childNode : node.children) {
    auto* asParent = dynamic_cast<Container*>(c.get());
    auto* asMenu = dynamic_cast<PopupMenu*>(c.get());
    std::unique_ptr<Component> child = Make(childNode, asParent);
    if (asMenu) {
      auto* item = dynamic_cast<MenuItem*>(child.get());
      if (!item) throw LayoutError(ctx_.Source() + ": a menu holds only menu items");
      // The menu only points to the item; ownership goes to the form a few lines down.
      asMenu->Items.push_back(item);
    } else if (!asParent) {
      throw LayoutError(ctx_.Source() + ": " + node.name + " cannot hold " + childNode.name);
    }
    // A child is stored before its parent, which the caller stores after Make returns. For a panel
    // holding a label, the label comes first in components_, so its Loaded runs first too.
    form_.components_.push_back(std::move(child));
  }
  return c;
}

void LayoutBuilder::Build(Form& form, const std::string& layoutText, const std::string& source,
                          HWND owner) {
  // The initializer runs once per process, at the first build, before any kind is looked up.
  static bool registered = [] {
    RegisterStandardComponents();
    return true;
  }();
  (void)registered;

  LoadContext ctx(form, source);
  LayoutBuilder builder(form, ctx);
  LayoutNode root = ParseLayout(layoutText, source);
  if (root.kind != "Form") throw LayoutError(source + ": the top node is not a Form");
  form.Name = root.name;
  form.dpi_ = Screen::Dpi();  // the first use of the display: Wine readies it here
  StartupTrace::Mark("display");
  builder.Apply(form, root);
  for (const LayoutNode& child : root.children)
    form.components_.push_back(builder.Make(child, &form));
  // Waits until every component exists, since a property may name one that comes later in the
  // layout.
  ctx.ResolveReferences();
  // A name with no component, or one that bind turns down, ends the build here, before the form's
  // window is created.
  for (auto& [name, bind] : form.fields_) {
    if (!bind(form.FindComponent(name)))
      throw LayoutError(source + ": no component " + name + " of the expected kind");
  }

  form.CreateHandle(owner);
  StartupTrace::Mark("windows made");

  // Components come before the form, so the form's own Loaded can count on theirs having run.
  for (auto& c : form.components_) c->Loaded();
  form.Loaded();
}

}  // namespace ui
