// The layout table's readers: tests and tools name controls by their role
// ("stop button"), so each role must name one control, and a role that no
// control has must fail with its name rather than find something else.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

#include "app/layout_table.h"

namespace {

TEST(LayoutTable, EachRoleNamesOneControl) {
  std::set<std::string> roles;
  for (const layout::ControlRow& row : layout::kControls) {
    EXPECT_TRUE(roles.insert(row.role).second) << "two controls are the " << row.role;
    EXPECT_EQ(&layout::ControlWithRole(row.role), &row) << row.role;
  }
  static_assert(&layout::ControlWithRole("exit button") == &layout::Control("Image9"));
}

TEST(LayoutTable, AnUnknownRoleIsAnErrorThatNamesIt) {
  const std::string role = "eject button";
  try {
    layout::ControlWithRole(role);
    FAIL() << "no error for the role " << role;
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "The layout table has no control with the role \"eject button\"");
  }
  // Roles are whole names, in their own letter case.
  EXPECT_THROW(layout::ControlWithRole("stop"), std::logic_error);
  EXPECT_THROW(layout::ControlWithRole("Stop button"), std::logic_error);
}

}  // namespace
