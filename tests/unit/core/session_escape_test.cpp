// What the end of the session does in the place of the boxes open then:
// each open box's Escape once, the innermost first, and nothing for a box
// that has closed.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "core/SessionEscape.h"

namespace {

TEST(SessionEscape, TheOpenBoxesEscapeInnermostFirstEachOnce) {
  std::string done;
  {
    ui::SessionEscape closed([&] { done += "closed "; });
  }
  ui::SessionEscape outer([&] { done += "outer "; });
  {
    ui::SessionEscape failing([&] {
      done += "failing ";
      throw std::runtime_error("full");
    });
    ui::SessionEscape inner([&] { done += "inner "; });
    std::string errors;
    ui::RunSessionEscapes([&](const std::exception& e) { errors += e.what(); });
    EXPECT_EQ(done, "inner failing outer ");
    EXPECT_EQ(errors, "full");
    ui::RunSessionEscapes();
    EXPECT_EQ(done, "inner failing outer ") << "once";
  }
  ui::SessionEscape later([&] { done += "later "; });
  ui::RunSessionEscapes();
  EXPECT_EQ(done, "inner failing outer later ");
}

}  // namespace
