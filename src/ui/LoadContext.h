#pragma once
// Applies one layout to a form: typed reads of property values, handler
// lookup and references that resolve once every component exists. Every
// component's LoadProperty reads its values through here, so each error
// names the layout, the line and the property.
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "core/Colors.h"
#include "core/Layout.h"
#include "ui/Events.h"

namespace ui {

class Component;
class Form;
struct FontSpec;

class LoadContext {
 public:
  LoadContext(Form& form, std::string source) : form_(form), source_(std::move(source)) {}

  int Int(const LayoutProperty& p) const;
  std::vector<int> Ints(const LayoutProperty& p, size_t count) const;
  bool Bool(const LayoutProperty& p) const;
  TColor Color(const LayoutProperty& p) const;
  std::string Text(const LayoutProperty& p) const;  // a quoted string
  std::string Word(const LayoutProperty& p) const;  // a bare identifier
  FontSpec Font(const LayoutProperty& p, const FontSpec& base) const;

  // One of a fixed set of words, each standing for a value; any other
  // word fails with "Name is a, b or c" in the order given.
  template <typename T>
  T Choice(const LayoutProperty& p, std::initializer_list<std::pair<const char*, T>> words) const {
    const std::string w = Word(p);
    std::vector<const char*> names;
    for (const auto& [name, value] : words) {
      if (w == name) return value;
      names.push_back(name);
    }
    FailChoice(p, names);
  }

  // Binds the handler that the property names; its kind must fit E.
  template <typename E>
  void Bind(const LayoutProperty& p, E& event) {
    const HandlerRef* h = FindHandler(Word(p));
    if (!h) Fail(p, "unknown handler \"" + p.value + "\"");
    const E* e = std::get_if<E>(h);
    if (!e) Fail(p, "handler \"" + p.value + "\" does not fit the event " + p.name);
    event = *e;
  }
  // Resolves a component name after the whole layout is built.
  template <typename T>
  void Reference(const LayoutProperty& p, std::function<void(T*)> assign) {
    std::string name = Word(p);
    LayoutProperty copy = p;
    later_.push_back([this, name, copy, assign] {
      T* target = dynamic_cast<T*>(FindComponent(name));
      if (!target) Fail(copy, "no suitable component \"" + name + "\"");
      assign(target);
    });
  }
  void ResolveReferences();

  [[noreturn]] void Fail(const LayoutProperty& p, const std::string& what) const;
  const std::string& Source() const { return source_; }

 private:
  [[noreturn]] void FailChoice(const LayoutProperty& p,
                               const std::vector<const char*>& names) const;
  const HandlerRef* FindHandler(const std::string& name) const;
  Component* FindComponent(const std::string& name) const;

  Form& form_;
  std::string source_;
  std::vector<std::function<void()>> later_;
};

}  // namespace ui
