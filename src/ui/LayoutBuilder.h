#pragma once
// Builds a form from its layout: the registry of the kinds a layout may
// name, the tree of components made from the nodes, the binding of the
// form's fields, and the order of the steps (see Form.h for what a form
// does before and after). The typed reading of values is LoadContext's.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>

#include "core/Layout.h"
#include "ui/Win.h"

namespace ui {

class Component;
class Container;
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
  // windowed says whether the kind's controls have a window of their own.
  static void Register(const std::string& kind, Factory factory, bool windowed);
  template <typename T>
  static void Register(const std::string& kind) {
    Register(
        kind, [] { return std::make_unique<T>(); }, std::is_base_of_v<WinControl, T>);
  }
  // A container kind made as Windowless where no node below it is of a
  // windowed kind, and as Windowed where one is.
  template <typename Windowed, typename Windowless>
  static void RegisterContainer(const std::string& kind) {
    static_assert(std::is_base_of_v<WinControl, Windowed>);
    static_assert(!std::is_base_of_v<WinControl, Windowless>);
    RegisterContainer(
        kind, [] { return std::make_unique<Windowed>(); },
        [] { return std::make_unique<Windowless>(); });
  }
  static void RegisterContainer(const std::string& kind, Factory windowed, Factory windowless);

  // Makes form's components from layoutText (source names it in errors),
  // binds its fields, creates its window under owner and runs Loaded on
  // every component.
  static void Build(Form& form, const std::string& layoutText, const std::string& source,
                    HWND owner);

 private:
  struct Kind;
  LayoutBuilder(Form& form, LoadContext& ctx) : form_(form), ctx_(ctx) {}
  static std::map<std::string, Kind>& Registry();
  const Kind& KindOf(const LayoutNode& node) const;
  // Whether a node below node is of a windowed kind.
  bool NeedsWindowInside(const LayoutNode& node) const;
  std::unique_ptr<Component> Make(const LayoutNode& node, Container* parent);
  void Apply(Component& c, const LayoutNode& node);

  Form& form_;
  LoadContext& ctx_;
};

// Registers the kinds that every layout may name (Panel, Label, Button...).
void RegisterStandardComponents();

}  // namespace ui
