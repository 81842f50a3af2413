// All GUI tests run in one process with one application object; every
// modal window is the scripted fake.
#include <gtest/gtest.h>

#include "GuiTest.h"
#include "core/Seam.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new gui::ResetFakesEachTest);
  ui::Application app;
  const seam::Install<ui::Dialogs> fakes(gui::Fakes());
  return RUN_ALL_TESTS();
}
