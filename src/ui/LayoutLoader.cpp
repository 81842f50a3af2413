// Building a form from its layout: the component registry, the tree of
// components (Build, Apply), field binding and the order of the steps
// (CreateFromText). The typed reading of values is LoadContext's.
#include <map>
#include <stdexcept>

#include "ui/Application.h"
#include "ui/Form.h"
#include "ui/LoadContext.h"
#include "ui/PopupMenu.h"
#include "ui/Screen.h"
#include "ui/StartupTrace.h"

namespace ui {

namespace {

// The map lives inside the function so that a registration from another file's static
// initialization cannot come before its construction.
std::map<std::string, Form::Factory>& Registry() {
  static std::map<std::string, Form::Factory> registry;
  return registry;
}

std::string LoadLayoutText(const std::string& name) {
  // A null name means the program's executable, so the layout is looked up there even if this code
  // runs from a DLL.
  HMODULE module = GetModuleHandleW(nullptr);
  std::wstring wname = Widen(name);
  HRSRC res = FindResourceW(module, wname.c_str(), MAKEINTRESOURCEW(10) /* RT_RCDATA */);
  if (!res) throw std::runtime_error("layout resource " + name + " is missing");
  HGLOBAL data = LoadResource(module, res);
  const char* bytes = static_cast<const char*>(LockResource(data));
  // Resource data has no terminating zero, so the length comes from SizeofResource. The bytes are
  // copied; the resource itself stays mapped with the module and needs no release.
  return std::string(bytes, SizeofResource(module, res));
}

}  // namespace

void Form::RegisterClass(const std::string& kind, Factory factory) {
  // The last registration of a kind wins. It must come before the first layout that names the kind
  // is built.
  Registry()[kind] = std::move(factory);
}

void Form::Apply(Component& c, const LayoutNode& node, LoadContext& ctx) {
  for (const LayoutProperty& p : node.properties)
    if (!c.LoadProperty(p, ctx)) ctx.Fail(p, "unknown property of " + node.kind);
}

// Makes one node's component and, by recursion, everything below it. The component is returned to
// the caller, which stores it; the ones below are already in components_ by then.
std::unique_ptr<Component> Form::Build(const LayoutNode& node, WinControl* parent,
                                       LoadContext& ctx) {
  auto it = Registry().find(node.kind);
  if (it == Registry().end())
    throw LayoutError(ctx.Source() + ":" + std::to_string(node.line) + ": unknown kind " +
                      node.kind + " (not registered with Form::RegisterClass)");
  std::unique_ptr<Component> c = it->second();
  c->Name = node.name;
  c->form_ = this;
  // Only controls need a parent and are added to one. Other components, such as menus, are just
  // named and tied to the form.
  auto* control = dynamic_cast<Control*>(c.get());
  if (control) {
    if (!parent) throw LayoutError(ctx.Source() + ": " + node.name + " needs a windowed parent");
    parent->AddChild(control);
  }
  Apply(*c, node, ctx);
  for (const LayoutNode& childNode : node.children) {
    // Null when this component has no window. A control inside it then fails in the nested Build
    // for want of a parent, while another kind of component comes back and is refused below unless
    // this is a menu.
    auto* asParent = dynamic_cast<WinControl*>(c.get());
    auto* asMenu = dynamic_cast<PopupMenu*>(c.get());
    std::unique_ptr<Component> child = Build(childNode, asParent, ctx);
    if (asMenu) {
      auto* item = dynamic_cast<MenuItem*>(child.get());
      if (!item) throw LayoutError(ctx.Source() + ": a menu holds only menu items");
      // Items gets a plain pointer; the form's components_ keeps the item alive.
      asMenu->Items.push_back(item);
    } else if (!asParent) {
      throw LayoutError(ctx.Source() + ": " + node.name + " cannot hold " + childNode.name);
    }
    components_.push_back(std::move(child));
  }
  return c;
}

// layoutResource_ serves twice: it names the resource to read and stands in front of the error
// messages.
void Form::CreateFromLayout(HWND owner) { CreateFromText(LoadLayoutText(layoutResource_), owner); }

// Parsing, building and binding all come before CreateHandle, so an error thrown by them leaves no
// half-filled window on the screen. Such errors go to the caller, unlike those of OnCreate.
void Form::CreateFromText(const std::string& layoutText, HWND owner) {
  static bool registered = [] {
    RegisterStandardComponents();
    return true;
  }();
  (void)registered;

  // Lives for this call only and gathers references while the tree is built, so they must be
  // resolved before it ends.
  LoadContext ctx(*this, layoutResource_);
  LayoutNode root = ParseLayout(layoutText, layoutResource_);
  if (root.kind != "Form") throw LayoutError(layoutResource_ + ": the top node is not a Form");
  Name = root.name;
  dpi_ = Screen::Dpi();  // the first use of the display: Wine readies it here
  StartupTrace::Mark("display");
  Apply(*this, root, ctx);
  for (const LayoutNode& child : root.children) components_.push_back(Build(child, this, ctx));
  ctx.ResolveReferences();
  for (auto& [name, bind] : fields_) {
    // FindComponent looks through the finished tree, so a field can be bound to a component at any
    // depth.
    if (!bind(FindComponent(name)))
      throw LayoutError(layoutResource_ + ": no component " + name + " of the expected kind");
  }

  CreateHandle(owner);
  StartupTrace::Mark("windows made");

  // Runs in the order of components_, where nested components stand before the one that holds
  // them; the form follows last.
  for (auto& c : components_) c->Loaded();
  Loaded();
  // The handler runs when fields are bound, windows made and Loaded is done, so it can use all of
  // them. Only exceptions derived from std::exception are caught here.
  if (OnCreate) {
    // An error here ends the creation handler only; the form still exists.
    try {
      OnCreate(*this);
    } catch (const std::exception& e) {
      Application::HandleException(e);
    }
  }
}

}  // namespace ui
