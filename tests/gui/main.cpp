// All GUI tests run in one process with one application object; every
// modal window is the scripted fake.
#include <gtest/gtest.h>

#include "GuiTest.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new gui::ResetFakesEachTest);
  ui::Application app;
  ui::SetDialogs(&gui::Fakes());
  int result = RUN_ALL_TESTS();
  ui::SetDialogs(nullptr);
  return result;
}
