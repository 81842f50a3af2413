/*
 * Turns the text of layout properties into typed values and throws a LayoutError when the text
 * does not fit. Ints and Font build on Int: they hand it copies of the property that hold one list
 * item each, so a failure still reports the original line and name. References to components are
 * only queued while properties are read; ResolveReferences runs them and has to come after the
 * components exist.
 */
#include "ui/LoadContext.h"

#include "ui/Control.h"
#include "ui/Form.h"

namespace ui {

void LoadContext::Fail(const LayoutProperty& p, const std::string& what) const {
  throw LayoutError(source_ + ":" + std::to_string(p.line) + ": " + p.name + ": " + what);
}

int LoadContext::Int(const LayoutProperty& p) const {
  try {
    size_t used = 0;
    int v = std::stoi(p.value, &used);
    // stoi stops at the first character it cannot use: "12px" gives used 2 against a size of 4 and
    // fails. Empty text and numbers beyond int throw and end in the same failure.
    if (used == p.value.size() && !p.quoted) return v;
  } catch (const std::exception&) {
  }
  Fail(p, "a whole number is expected");
}

std::vector<int> LoadContext::Ints(const LayoutProperty& p, size_t count) const {
  std::vector<int> out;
  for (const std::string& item : SplitList(p.value)) {
    LayoutProperty one = p;
    one.value = item;
    out.push_back(Int(one));
  }
  if (out.size() != count) Fail(p, std::to_string(count) + " numbers are expected");
  return out;
}

bool LoadContext::Bool(const LayoutProperty& p) const {
  if (p.value == "true" && !p.quoted) return true;
  if (p.value == "false" && !p.quoted) return false;
  Fail(p, "true or false is expected");
}

TColor LoadContext::Color(const LayoutProperty& p) const {
  TColor c = 0;
  if (!ColorFromName(p.value, c)) Fail(p, "unknown color \"" + p.value + "\"");
  return c;
}

std::string LoadContext::Text(const LayoutProperty& p) const {
  if (!p.quoted) Fail(p, "a quoted text is expected");
  return p.value;
}

std::string LoadContext::Word(const LayoutProperty& p) const {
  if (p.quoted || p.value.empty()) Fail(p, "a name is expected");
  return p.value;
}

// Font = "Name", height[, color][, bold][, italic][, underline]
FontSpec LoadContext::Font(const LayoutProperty& p, const FontSpec& base) const {
  FontSpec f = base;
  // Styles are not inherited from base, while the color stays base's unless the list names one.
  f.bold = f.italic = f.underline = false;
  std::vector<std::string> items = SplitList(p.value);
  if (items.size() < 2) Fail(p, "a font name and a height are expected");
  f.name = items[0];
  LayoutProperty h = p;
  h.value = items[1];
  // The copy carries the flag of the whole list, and Int refuses a quoted property.
  h.quoted = false;
  f.height = Int(h);
  for (size_t i = 2; i < items.size(); ++i) {
    if (items[i] == "bold")
      f.bold = true;
    else if (items[i] == "italic")
      f.italic = true;
    else if (items[i] == "underline")
      f.underline = true;
    else if (!ColorFromName(items[i], f.color))
      Fail(p, "unknown font setting " + items[i]);
  }
  return f;
}

void LoadContext::ResolveReferences() {
  for (auto& resolve : later_) resolve();
  later_.clear();
}

void LoadContext::FailChoice(const LayoutProperty& p, const std::vector<const char*>& names) const {
  std::string list;
  for (size_t i = 0; i < names.size(); ++i) {
    // Three names read "a, b or c": i = 1 takes the comma, i = 2 is the last and takes the "or".
    if (i > 0) list += i + 1 == names.size() ? " or " : ", ";
    list += names[i];
  }
  Fail(p, p.name + " is " + list);
}

const HandlerRef* LoadContext::FindHandler(const std::string& name) const {
  return form_.FindHandler(name);
}

Component* LoadContext::FindComponent(const std::string& name) const {
  return form_.FindComponent(name);
}

}  // namespace ui
