#pragma once
// A fresh, shown main window for each test.
#include "GuiTest.h"
#include "Main/MainForm.h"

namespace gui {

class MainWindowTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    Form1 = new TForm1();
    form = Form1;
    form->Show();
    Pump();
  }
  void TearDown() override {
    form->Destroy();
    delete form;
    Form1 = nullptr;
    Pump();
    GuiTest::TearDown();
  }
  // Sets the color as the commands do and refreshes everything.
  void Apply(TColor color) { form->ApplyColor(color); }
  TForm1* form = nullptr;
};

}  // namespace gui
