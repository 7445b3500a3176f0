// Writes where each control of the main window lies, by its role in the
// layout table, as JSON: its rectangle on the window and the middle of it,
// the point that presses it. The Python tests and benchmarks read it (through
// tests/harness) instead of restating the skin's coordinates.
//
//   layout_points <out.json>
#include <cstdio>
#include <string>

#include "app/layout_table.h"

namespace {

std::string Quoted(const char* text) {
  std::string out = "\"";
  for (const char* c = text; *c; ++c) {
    if (*c == '"' || *c == '\\') out += '\\';
    out += *c;
  }
  return out + "\"";
}

// A control inside a panel is placed within it; the panel is a row of its own.
const layout::ControlRow* ParentOf(const layout::ControlRow& row) {
  if (!row.parent) return nullptr;
  for (const layout::ControlRow& other : layout::kControls) {
    if (other.panel == row.parent) return &other;
  }
  throw std::logic_error(std::string("The layout table has no panel for ") + row.name);
}

// A label takes the size of its text, so only its place is known here.
std::string Entry(const layout::ControlRow& row) {
  int left = row.left, top = row.top;
  for (const layout::ControlRow* parent = ParentOf(row); parent; parent = ParentOf(*parent)) {
    left += parent->left;
    top += parent->top;
  }
  std::string out = "    " + Quoted(row.role) + ": {\"name\": " + Quoted(row.name) +
                    ", \"left\": " + std::to_string(left) + ", \"top\": " + std::to_string(top);
  if (row.kind != layout::Kind::Label) {
    out += ", \"width\": " + std::to_string(row.width) + ", \"height\": " + std::to_string(row.height) +
           ", \"middle\": [" + std::to_string(left + row.width / 2) + ", " + std::to_string(top + row.height / 2) +
           "]";
  }
  return out + "}";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <out.json>\n", argv[0]);
    return 2;
  }
  std::string json = "{\n  \"window\": {\"width\": " + std::to_string(kClientWidth) +
                     ", \"height\": " + std::to_string(kClientHeight) + "},\n  \"controls\": {\n";
  bool first = true;
  for (const layout::ControlRow& row : layout::kControls) {
    // The folder and file lists are never shown: they have no place.
    if (row.kind == layout::Kind::FolderList || row.kind == layout::Kind::FileList) continue;
    json += (first ? "" : ",\n") + Entry(row);
    first = false;
  }
  json += "\n  }\n}\n";
  FILE* out = std::fopen(argv[1], "wb");
  if (!out || std::fwrite(json.data(), 1, json.size(), out) != json.size() || std::fclose(out) != 0) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
    return 1;
  }
  return 0;
}
