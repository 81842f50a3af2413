// No exception crosses from our code into the system's: whatever a handler
// throws at any of the places the system calls us (a window procedure below
// a system control's own, a timer, the loop's key handling, a form's
// creation) ends that handler only and shows the error box, the kind the
// program raises and any other alike.
#include <functional>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "GuiTest.h"
#include "core/Errors.h"
#include "ui/Button.h"
#include "ui/Form.h"
#include "ui/Timer.h"

namespace gui {
namespace {

const char kLayout[] = R"(Form GuardedForm
  ClientBounds = 40, 40, 200, 100
  OnCreate = Raise
  Button btnRaise
    Bounds = 10, 10, 80, 24
    Caption = "Los"
    OnClick = Raise
  Timer tmrRaise
    Interval = 10
    Enabled = false
    OnTimer = Raise
)";

std::function<void()> raise;

class GuardedForm : public ui::Form {
 public:
  GuardedForm() : ui::Form("GuardedForm") {
    Field("btnRaise", btnRaise);
    Field("tmrRaise", tmrRaise);
    Handler("Raise", &GuardedForm::Raise);
    CreateFromText(kLayout);
  }
  void Raise(ui::Component&) {
    ++raised;
    if (raise) raise();
  }
  bool ShortcutKey(WPARAM key, ui::ShiftState) override {
    if (key != VK_F5) return false;
    Raise(*this);
    return true;
  }
  ui::Button* btnRaise;
  ui::Timer* tmrRaise;
  int raised = 0;
};

struct Thrown {
  const char* what;
  std::function<void()> raise;
  std::string shown;  // the error box's text
};

// Where the system calls us: each runs the handler once, through that way.
struct Callback {
  const char* what;
  std::function<void(std::unique_ptr<GuardedForm, DestroyForm>&)> run;
};

TEST(Guarded, NothingAHandlerThrowsCrossesIntoTheSystem) {
  const Thrown thrown[] = {
      {"the program's error", [] { throw ui::EConvertError("'x' ist kein gültiger Integerwert"); },
       "'x' ist kein gültiger Integerwert."},
      {"std::bad_alloc", [] { throw std::bad_alloc(); }, "Zu wenig Arbeitsspeicher."},
      {"an int", [] { throw 42; }, "Unbekannter Fehler."},
  };
  const Callback callbacks[] = {
      {"the form's creation", [](auto& form) { form.reset(new GuardedForm); }},
      {"a click below the system button's procedure",
       [](auto& form) { SendMessageW(form->btnRaise->Handle(), BM_CLICK, 0, 0); }},
      {"a timer",
       [](auto& form) {
         form->tmrRaise->SetEnabled(true);
         for (int i = 0; i < 200 && form->raised == 0; ++i) {
           MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
           Pump();
         }
         form->tmrRaise->SetEnabled(false);
       }},
      {"the loop's key handling", [](auto& form) { PressKey(form->Handle(), VK_F5); }},
  };
  Fakes().ExpectBoxes();
  for (const Callback& c : callbacks) {
    for (const Thrown& t : thrown) {
      std::unique_ptr<GuardedForm, DestroyForm> form;
      if (&c != &callbacks[0]) {
        raise = nullptr;
        form.reset(new GuardedForm);
        form->Show();
        Pump();
        form->raised = 0;
      }
      raise = t.raise;
      Fakes().errors.clear();
      c.run(form);
      raise = nullptr;
      ASSERT_NE(form, nullptr) << c.what << ", " << t.what;
      EXPECT_EQ(form->raised, 1) << c.what << ", " << t.what;
      EXPECT_EQ(Fakes().errors, std::vector<std::string>{t.shown}) << c.what << ", " << t.what;
    }
  }
}

}  // namespace
}  // namespace gui
