// A form shown modally gives the other windows back on every way out of its
// showing: closed, unwound by an exception, or ended by WM_QUIT, which then
// still reaches the loop that runs the program.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "GuiTest.h"
#include "ui/Application.h"
#include "ui/Form.h"
#include "ui/ModalScope.h"

namespace gui {
namespace {

class PlainForm : public ui::Form {
 public:
  explicit PlainForm(int left) : ui::Form("PlainForm") {
    CreateFromText("Form PlainForm\n  ClientBounds = " + std::to_string(left) + ", 40, 160, 90\n");
  }
};

class ModalScopeTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    other.reset(new PlainForm(40));
    other->Show();
    dialog.reset(new PlainForm(260));
    Pump();
  }
  std::unique_ptr<PlainForm, DestroyForm> other, dialog;
};

// What a test throws: the kind the program raises, and any other.
struct Thrown {
  const char* what;
  void (*raise)();
};
const Thrown kThrown[] = {
    {"a std::exception", [] { throw std::runtime_error("Fehler beim Anzeigen"); }},
    {"anything else", [] { throw 5; }},
};

TEST_F(ModalScopeTest, TheScopeUnwoundByAnExceptionGivesTheWindowsBack) {
  // A window disabled before stays so: only those that took input are given back.
  PlainForm disabledBefore(480);
  disabledBefore.Show();
  EnableWindow(disabledBefore.Handle(), FALSE);
  for (const Thrown& t : kThrown) {
    try {
      ui::ModalScope scope(*dialog);
      EXPECT_FALSE(IsWindowEnabled(other->Handle())) << t.what;
      EXPECT_TRUE(dialog->IsModal()) << t.what;
      t.raise();
    } catch (...) {
    }
    EXPECT_TRUE(IsWindowEnabled(other->Handle())) << t.what;
    EXPECT_FALSE(IsWindowEnabled(disabledBefore.Handle())) << t.what;
    EXPECT_FALSE(dialog->IsModal()) << t.what;
  }
  disabledBefore.Destroy();
}

TEST_F(ModalScopeTest, AThrowOutOfTheShowingGivesTheWindowsBack) {
  for (const Thrown& t : kThrown) {
    dialog->OnShow = [&t](ui::Component&) { t.raise(); };
    other->FocusForm();
    EXPECT_ANY_THROW(dialog->ShowModal()) << t.what;
    EXPECT_TRUE(IsWindowEnabled(other->Handle())) << t.what;
    EXPECT_FALSE(dialog->IsModal()) << t.what;
    EXPECT_FALSE(IsWindowVisible(dialog->Handle())) << t.what;
    EXPECT_EQ(GetActiveWindow(), other->Handle()) << t.what;
  }
}

// Takes the messages waiting until WM_QUIT; its exit code, or -1 if none came.
int QuitWaiting() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) return static_cast<int>(msg.wParam);
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return -1;
}

TEST_F(ModalScopeTest, AQuitEndsTheShowingAndIsLeftForTheLoopThatRunsTheProgram) {
  dialog->OnShow = [](ui::Component&) { PostQuitMessage(7); };
  other->FocusForm();
  EXPECT_EQ(dialog->ShowModal(), ui::mrNone);
  EXPECT_EQ(QuitWaiting(), 7);
  EXPECT_TRUE(IsWindowEnabled(other->Handle()));
  EXPECT_FALSE(IsWindowVisible(dialog->Handle()));
  EXPECT_EQ(GetActiveWindow(), other->Handle());
}

// The program's own loop: a quit during a modal showing that a timer opens
// ends Application::Run too. Should the quit be lost, the second timer ends
// the loop after 15 seconds and the test fails.
std::vector<std::string> steps;
ui::Form* shownModally = nullptr;

void CALLBACK ShowModalOnce(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  steps.push_back("modal " + std::to_string(shownModally->ShowModal()));
}

void CALLBACK LoopHangs(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  steps.push_back("quit lost");
  PostQuitMessage(0);
}

TEST_F(ModalScopeTest, TheProgramsLoopSeesAQuitPostedDuringAModalShowing) {
  steps.clear();
  ui::Application& app = *ui::Application::Instance();
  PlainForm* main = nullptr;
  app.CreateForm(main, 40);
  shownModally = dialog.get();
  dialog->OnShow = [](ui::Component&) { PostQuitMessage(0); };
  SetTimer(nullptr, 0, 50, &ShowModalOnce);
  const UINT_PTR hang = SetTimer(nullptr, 0, 15000, &LoopHangs);
  app.Run();
  KillTimer(nullptr, hang);
  EXPECT_EQ(steps, std::vector<std::string>{"modal 0"});
  EXPECT_EQ(main, nullptr);
  shownModally = nullptr;
}

}  // namespace
}  // namespace gui
