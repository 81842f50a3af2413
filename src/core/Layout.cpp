#include "core/Layout.h"

#include <stdexcept>

namespace ui {

namespace {

bool IsIdentChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return {};
  size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

// Reads a quoted string starting at s[pos] == '"'; returns the index after it.
size_t ReadQuoted(const std::string& s, size_t pos, std::string& out, const std::string& where) {
  for (size_t i = pos + 1; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 1 < s.size()) {
      out += s[++i];
    } else if (s[i] == '"') {
      return i + 1;
    } else {
      out += s[i];
    }
  }
  throw LayoutError(where + ": unterminated string");
}

bool IsIdentifier(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!IsIdentChar(c)) return false;
  return true;
}

}  // namespace

const LayoutProperty* LayoutNode::Find(const std::string& property) const {
  for (const auto& p : properties)
    if (p.name == property) return &p;
  return nullptr;
}

LayoutNode ParseLayout(const std::string& text, const std::string& sourceName) {
  struct Open {
    int indent;
    LayoutNode* node;
  };
  LayoutNode root;  // holds the single top-level node as its child
  std::vector<Open> stack{{-1, &root}};
  size_t pos = 0;
  int lineNo = 0;
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNo;
    const std::string where = sourceName + ":" + std::to_string(lineNo);
    const std::string body = Trim(line);
    if (body.empty() || body[0] == '#') {
      if (end == text.size()) break;
      continue;
    }
    int indent = 0;
    while (line[indent] == ' ') ++indent;
    if (line[indent] == '\t') throw LayoutError(where + ": indent with blanks, not tabs");
    while (stack.back().indent >= indent) stack.pop_back();
    LayoutNode* parent = stack.back().node;

    size_t eq = body.find('=');
    if (eq == std::string::npos) {
      size_t space = body.find(' ');
      LayoutNode node;
      node.kind = body.substr(0, space);
      node.name = space == std::string::npos ? "" : Trim(body.substr(space + 1));
      node.line = lineNo;
      if (!IsIdentifier(node.kind) || !IsIdentifier(node.name))
        throw LayoutError(where + ": expected \"Kind Name\" or \"Property = value\"");
      if (parent == &root && !root.children.empty())
        throw LayoutError(where + ": a layout holds one top-level node");
      parent->children.push_back(std::move(node));
      stack.push_back({indent, &parent->children.back()});
    } else {
      if (parent == &root) throw LayoutError(where + ": property outside any node");
      LayoutProperty prop;
      prop.name = Trim(body.substr(0, eq));
      prop.line = lineNo;
      if (!IsIdentifier(prop.name)) throw LayoutError(where + ": bad property name");
      std::string value = Trim(body.substr(eq + 1));
      if (!value.empty() && value[0] == '"') {
        std::string unq;
        size_t after = ReadQuoted(value, 0, unq, where);
        if (after == value.size()) {
          prop.value = unq;
          prop.quoted = true;
        } else {
          prop.value = value;  // a list that starts with a string
        }
      } else {
        prop.value = value;
      }
      parent->properties.push_back(std::move(prop));
    }
    if (end == text.size()) break;
  }
  if (root.children.empty()) throw LayoutError(sourceName + ": empty layout");
  return std::move(root.children.front());
}

std::vector<std::string> SplitList(const std::string& value) {
  std::vector<std::string> items;
  std::string current;
  bool any = false;
  for (size_t i = 0; i < value.size(); ++i) {
    if (value[i] == '"') {
      i = ReadQuoted(value, i, current, "list") - 1;
      any = true;
    } else if (value[i] == ',') {
      items.push_back(any ? current : Trim(current));
      current.clear();
      any = false;
    } else if (!(any && (value[i] == ' ' || value[i] == '\t'))) {
      current += value[i];
    }
  }
  if (!Trim(current).empty() || any || !items.empty())
    items.push_back(any ? current : Trim(current));
  return items;
}

}  // namespace ui
