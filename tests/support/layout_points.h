#pragma once

#include <string_view>

#include "app/layout_table.h"

// Points of the window taken from the layout table, so that tests press and
// read the controls where the program puts them instead of copying numbers.
namespace testing_support {

// The middle of a control (of the window, or of its panel): a point that
// presses it.
constexpr int MiddleX(std::string_view control) {
  const layout::ControlRow& row = layout::Control(control);
  return row.left + row.width / 2;
}

constexpr int MiddleY(std::string_view control) {
  const layout::ControlRow& row = layout::Control(control);
  return row.top + row.height / 2;
}

}  // namespace testing_support
