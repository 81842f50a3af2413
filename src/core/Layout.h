#pragma once
// Window layouts as data. A layout is a tree of nodes, one per component:
//
//   Form TForm1                      <- a node: kind, then name
//     Caption = "Dab'n'Hue"          <- a property of the node above it
//     Bounds = 50, 161, 187, 492
//     Panel Panel1                   <- a child: indented deeper
//       Align = top
//
// Lines starting with "#" are comments. Strings are in double quotes with
// \" and \\ as escapes and are UTF-8. Everything else is kept as written and
// interpreted by the loader, which rejects properties it does not know.
#include <stdexcept>
#include <string>
#include <vector>

namespace ui {

struct LayoutProperty {
  std::string name;
  std::string value;  // unquoted and unescaped when quoted
  bool quoted = false;
  int line = 0;
};

struct LayoutNode {
  std::string kind;
  std::string name;
  int line = 0;
  std::vector<LayoutProperty> properties;
  std::vector<LayoutNode> children;

  const LayoutProperty* Find(const std::string& property) const;
};

class LayoutError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Parses a layout text holding exactly one top-level node.
LayoutNode ParseLayout(const std::string& text, const std::string& sourceName);

// Splits "1, 2, 3" or "\"MS Sans Serif\", 13, clBlack" into trimmed items;
// quoted items are unquoted.
std::vector<std::string> SplitList(const std::string& value);

}  // namespace ui
