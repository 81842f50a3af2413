#pragma once
// A fresh, shown main window for each test.
#include <memory>

#include "GuiTest.h"
#include "Main/MainForm.h"
#include "ui/Screen.h"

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

// A main window made at dpi as if the system had it, and the one Form1.
inline std::unique_ptr<TForm1, DestroyForm> MainFormAt(int dpi) {
  const LayoutAtDpi at(dpi);
  std::unique_ptr<TForm1, DestroyForm> form(new TForm1());
  Form1 = form.get();
  return form;
}

}  // namespace gui
