// Prints where a layout puts every component at a resolution, as JSON, from
// the program's own window-free layout reader and alignment rules; the
// end-to-end tests take their positions from it.
//
//   layout_places LAYOUT DPI [CLIENT_WIDTH CLIENT_HEIGHT] [-o OUT]
//
// The client size (pixels) is needed for a form given by its outer Bounds.
#include <cstddef>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/LayoutPlaces.h"

namespace {

std::string Quoted(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') {
      out += '\\';
      // The cast matters where char is signed: a byte such as E4 would be negative there and be
      // taken for a control character.
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(c));
      out += buf;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string Json(const ui::PlacedLayout& placed, int dpi) {
  std::ostringstream out;
  out << "{\"form\": " << Quoted(placed.form) << ", \"dpi\": " << dpi << ", \"place\": ["
      << placed.left << ", " << placed.top << "], \"client\": [" << placed.clientWidth << ", "
      << placed.clientHeight << "],\n \"components\": [";
  // The separator is written before each component and gains its comma only after the first, so
  // neither an empty list nor the last entry has a stray comma.
  const char* sep = "\n  ";
  for (const ui::PlacedComponent& c : placed.components) {
    out << sep << "{\"name\": " << Quoted(c.name) << ", \"kind\": " << Quoted(c.kind)
        << ", \"parent\": " << Quoted(c.parent) << ", \"rect\": ";
    // The rectangle goes out as left, top, width, height: edges 10, 20, 60, 45 give [10, 20, 50,
    // 25]. A component without one gets null.
    if (c.rect)
      out << "[" << c.rect->left << ", " << c.rect->top << ", " << c.rect->right - c.rect->left
          << ", " << c.rect->bottom - c.rect->top << "]";
    else
      out << "null";
    out << ", \"properties\": {";
    const char* psep = "";
    for (const auto& [name, value] : c.properties) {
      out << psep << Quoted(name) << ": " << Quoted(value);
      psep = ", ";
    }
    out << "}}";
    sep = ",\n  ";
  }
  out << "\n]}\n";
  return out.str();
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string outPath;
  // The option may stand anywhere and is removed with its value, so the rest can be read by
  // position. The loop stops before the last argument, so a final -o without a path stays in the
  // list: LAYOUT DPI -o leaves three arguments and ends in the usage message.
  for (size_t i = 0; i + 1 < args.size(); ++i) {
    if (args[i] == "-o") {
      outPath = args[i + 1];
      args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
                 args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
      break;
    }
  }
  if (args.size() != 2 && args.size() != 4) {
    std::cerr << "usage: layout_places LAYOUT DPI [CLIENT_WIDTH CLIENT_HEIGHT] [-o OUT]\n";
    // Exit code 2 means a wrong call, 1 a failure while working.
    return 2;
  }
  try {
    // Binary mode hands the parser the bytes as they are in the file, without line end conversion.
    std::ifstream in(args[0], std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + args[0]);
    std::ostringstream text;
    text << in.rdbuf();
    const int dpi = std::stoi(args[1]);
    // Left empty unless both sizes are given, so that a missing size differs from a size of 0.
    std::optional<int> width, height;
    if (args.size() == 4) {
      width = std::stoi(args[2]);
      height = std::stoi(args[3]);
    }
    const ui::LayoutNode root = ui::ParseLayout(text.str(), args[0]);
    // The whole text is built before the output is opened, so a layout that fails to parse or
    // place leaves an existing output file untouched.
    const std::string json = Json(ui::PlaceLayout(root, dpi, width, height), dpi);
    if (outPath.empty()) {
      std::cout << json;
    } else {
      std::ofstream out(outPath, std::ios::binary | std::ios::trunc);
      out << json;
      // This also catches a file that could not be opened, since the stream then stays in its
      // failed state.
      if (!out) throw std::runtime_error("cannot write " + outPath);
    }
  } catch (const std::exception& e) {
    // Numbers that std::stoi cannot read end here too. Messages go to the error stream, apart from
    // the JSON on standard output.
    std::cerr << "layout_places: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
