// The main window's picker button: the picker window, put off until the
// first idle moment, is made when the button asks for it.
#include "GuiTest.h"
#include "MainFixture.h"
#include "ScreenPicker/ScreenPicker.h"
#include "ui/Application.h"
#include "ui/Form.h"

namespace gui {
namespace {

class TFirst : public ui::Form {
 public:
  TFirst() : ui::Form("TEST") { CreateFromText("Form TFirst\n  ClientBounds = 10, 10, 120, 80\n"); }
};

// The main window's picker button, pressed before the picker window is made.
TEST_F(MainWindowTest, PickerButtonMakesAPutOffPickerWindow) {
  ui::Application& app = *ui::Application::Instance();
  TFirst* first = nullptr;  // the application's main form, as in the program
  app.CreateForm(first);
  app.CreateFormLater(frmDT, [this] { return std::make_unique<TfrmDT>(*form); });
  ASSERT_EQ(frmDT, nullptr);
  form->Button1Click(*form->Button1);
  Pump();
  ASSERT_NE(frmDT, nullptr);
  EXPECT_TRUE(IsWindowVisible(frmDT->Handle()));
  EXPECT_TRUE(form->PickerMode);
  frmDT->mnuExit1Click(*frmDT);
  Pump();
  app.DestroyForms();
  EXPECT_EQ(frmDT, nullptr);
}

}  // namespace
}  // namespace gui
