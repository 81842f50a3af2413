#pragma once
// Builds a form from its layout: the registry of the kinds a layout may
// name, the tree of components made from the nodes, the binding of the
// form's fields, and the order of the steps (see Form.h for what a form
// does before and after). The typed reading of values is LoadContext's.
#include <functional>
#include <memory>
#include <string>

#include "ui/Layout.h"
#include "ui/Win.h"

namespace ui {

class Component;
class Form;
class LoadContext;
class WinControl;

class LayoutBuilder {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;

  // Registers a component class that layouts can name by kind. A module's
  // own kinds must be registered before the first build of a layout that
  // names them (a form does it first thing in its constructor); a kind not
  // registered yet fails the build as "unknown kind".
  static void Register(const std::string& kind, Factory factory);
  template <typename T>
  static void Register(const std::string& kind) {
    Register(kind, [] { return std::make_unique<T>(); });
  }

  // Makes form's components from layoutText (source names it in errors),
  // binds its fields, creates its window under owner and runs Loaded on
  // every component.
  static void Build(Form& form, const std::string& layoutText, const std::string& source,
                    HWND owner);

 private:
  LayoutBuilder(Form& form, LoadContext& ctx) : form_(form), ctx_(ctx) {}
  std::unique_ptr<Component> Make(const LayoutNode& node, WinControl* parent);
  void Apply(Component& c, const LayoutNode& node);

  Form& form_;
  LoadContext& ctx_;
};

// Registers the kinds that every layout may name (Panel, Label, Button...).
void RegisterStandardComponents();

}  // namespace ui
